// The boxed gacha panel on its shipped template: which navigation buttons show, fresh and
// resumed boxes (earlier picks in their own slots), picks and their registrations, the prices of
// the hard-currency pick and the balance check, the video pick once and its failure, leaving,
// and boxes the panel refuses. The server side is a recording stand-in that answers when told.
#include "screens/gacha/p_boxed_gacha_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "frame/localization/localization_manager.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/ui/canvas.h"
#include "screens/gacha/boxed_gacha_picks.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/match_boxed_gacha_opener.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

using Nav = BoxedGachaNavigation;
using EPhase = BoxedGachaShuffle::EPhase;

// The server side: registrations answered at once or held, extra picks answered from a queue.
class FakePicks final : public IBoxedGachaPicks {
 public:
  // The slot is noted at once in both modes; only the answer waits when registrations are held.
  void Register(int32_t slot, std::function<void()> onRegistered) override {
    registered.push_back(slot);
    if (holdRegistrations) {
      held.push_back(std::move(onRegistered));
    } else if (onRegistered) {
      onRegistered();
    }
  }
  // Paying succeeds whatever the balance, and the answer comes before this returns. A refusal for
  // too few gems therefore has to come from the panel before it calls this.
  void PayHardCurrency(int32_t price, OnResult onResult) override {
    paid.push_back(price);
    onResult(Next());
  }
  // The placement is noted even when the video fails, and exactly one of the two callbacks runs.
  void WatchVideo(const std::string& placement, OnResult onResult, OnFail onFail) override {
    watched.push_back(placement);
    if (videoFails) {
      onFail(ZqError(ZqErrorCode::Unknown, "no pick"));
      return;
    }
    onResult(Next());
  }
  // Counts the calls, so leaving twice would show as 2.
  void End(std::function<void()> onEnded) override {
    ++ends;
    if (onEnded) onEnded();
  }
  // Adds one new card to a copy of the preset result. The ids run X0, X1 and so on for the whole
  // test and are not reset between the rounds of a loop.
  ExtraBoxedGachaResult Next() {
    ExtraBoxedGachaResult r = result;
    r.ExtraUnits = {testing::MakeUnit("X" + std::to_string(extraCount++), "1001",
                                      EUnitType::FORWARD, 50, 50, 50)};
    return r;
  }
  void ReleaseRegistrations() {
    // The list is moved out before the callbacks run, because a callback may register again and
    // add to held. Such a registration waits for the next release and does not disturb this loop.
    std::vector<std::function<void()>> now = std::move(held);
    held.clear();
    for (auto& f : now) f();
  }

  bool holdRegistrations = false;
  bool videoFails = false;
  ExtraBoxedGachaResult result{{}, true, true, false};
  std::vector<int32_t> registered;
  std::vector<std::function<void()>> held;
  std::vector<int32_t> paid;
  std::vector<std::string> watched;
  int ends = 0;
  int extraCount = 0;
};

class FakeSurroundings final : public IBoxedGachaPanelSurroundings {
 public:
  // Keeps each call in order, so a test sees both the state of the header and how often it was
  // switched.
  void SetHeaderButtonsInteractable(bool interactable) { header.push_back(interactable); }
  // Leaves the caller's flag as it was and notes only the price that could not be paid.
  void ShowAdHocOffer(bool&, int32_t price) override { offers.push_back(price); }
  std::vector<bool> header;
  std::vector<int32_t> offers;
};

class BoxedGachaPanelTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    RegisterGachaScreenComponents();
    ShippedUiFixture::SetUp();
    Server::ClientBalancing balancing = testing::LoadBalancingFixture();
    // Set over the loaded balancing, so the prices expected below do not move with that data: 20
    // for the first extra pick, then 10 more for each one already bought.
    balancing.boxedGacha.extraSpinHCBase = 20;
    balancing.boxedGacha.extraSpinHCExtra = 10;
    FormulasManager::SetTables(balancing);
    for (const char* bundle : {"units", "libraries", "unit_pictures", "ui_flags", "ui_crests"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      // Only waits for each request to settle; whether the asset was found is not checked.
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    // The texts come from the project's own English file, so the tests compare whole sentences as
    // shown, and rewording one there means changing its expectation here.
    std::ifstream file(std::string(ZQ_SOURCE_DIR) +
                       "/content/bundles/localization/LocalizatedTexts.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto texts = LocalizationTexts::FromJson(text.str(), &error);
    ASSERT_TRUE(texts) << error;
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->Init(*texts,
                                                                            EGameLanguages::en_GB);
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    // Needs the currencies builder registered just above, as it fetches that class at once.
    SetGems(100);
    Containers::Project()->Bind<IBoxedGachaPicks>().FromInstance(picks);
    Containers::Project()->Bind<IBoxedGachaPanelSurroundings>().FromInstance(around);
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_BoxedGachaPanel>(
        "ui", "BoxedGachaPanel", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    layer_ = engine::CreateUiObject("Layer");
    layer_->GetGameObject().AddComponent<engine::Canvas>()->SetReferenceResolution({1080, 1920});
  }
  void TearDown() override {
    // Let go while the engine is still up. As a member it would otherwise live until the fixture
    // is destroyed, after the base TearDown has run.
    template_.reset();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
    // The builders and the balancing tables are static and would otherwise carry over into the
    // next test.
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    FormulasManager::ClearTables();
  }
  // Puts in a new dictionary with this one currency, so the amount replaces the old balance and
  // does not add to it. A failed ASSERT in here leaves only this helper; the test is marked failed
  // but goes on.
  static void SetGems(int32_t amount) {
    auto gems = std::make_shared<PlayerDataCurrency>();
    gems->name = "HC";
    gems->amount = amount;
    auto dictionary = std::make_shared<IDS_Cache_PlayerCurrencies::CurrencyDictionary>();
    (*dictionary)["HC"] = gems;
    ASSERT_TRUE(UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()
                    ->SetCurrencies(dictionary, {"HC"})
                    .IsSuccess());
  }
  // The ids are the prefix and a running number, B0, B1 and so on, by which the tests tell which
  // card lies in a slot.
  static std::vector<std::shared_ptr<Unit>> Units(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<Unit>> units;
    for (int i = 0; i < count; ++i) {
      units.push_back(testing::MakeUnit(prefix + std::to_string(i), "1001", EUnitType::MIDFIELDER,
                                        40 + i, 50, 60));
    }
    return units;
  }
  // A box of `cards` cards, the first `awarded` of them awarded in order.
  std::shared_ptr<BoxedGachaPanelParams> Box(int cards, int awarded,
                                             std::vector<int32_t> earlier = {}) {
    auto params = std::make_shared<BoxedGachaPanelParams>();
    params->BoxContent = Units("B", cards);
    // The awarded cards are the same objects as the first cards of the box, so the k-th award,
    // counted from 0, has the id "B" + k. Asking for more awards than cards gives just the cards
    // there are.
    for (int i = 0; i < awarded && i < cards; ++i)
      params->AwardedUnits.push_back(params->BoxContent[i]);
    params->AwardedUnitsUiIndexes = std::move(earlier);
    // A video is allowed unless a test turns it off. That matters because a video that is ready
    // hides the hard-currency pick.
    params->CanWatchVideo = true;
    params->AdPlacementIdToShow = "rv_box";
    params->OnClose = [this] { ++closes; };
    return params;
  }
  // Returns as soon as the panel is shown, while its cards are still popping in, and also when the
  // panel refuses the box.
  P_BoxedGachaPanel* Show(std::shared_ptr<BoxedGachaPanelParams> box) {
    P_BoxedGachaPanel* panel = ObjectPool::Get(*template_, &layer_->GetGameObject());
    auto shown = ObjectPool::Get<BoxedGachaPanelPresenterParams>();
    shown->Panel = std::move(box);
    panel->Show(shown);
    return panel;
  }
  // Shown, popped in, started and skipped: the picks begin.
  P_BoxedGachaPanel* ShowAndShuffle(std::shared_ptr<BoxedGachaPanelParams> box) {
    P_BoxedGachaPanel* panel = Show(std::move(box));
    EXPECT_TRUE(
        engine_.RunUntil([&] { return panel->Shuffle().Phase() == EPhase::WaitingForStart; }, 5.0));
    // The first press starts the shuffle and the second skips it, so the phase is Over without
    // waiting for the animation. Pressing before WaitingForStart would not be the same, hence the
    // wait above.
    panel->OnContinuePressed();
    panel->OnContinuePressed();
    EXPECT_EQ(panel->Shuffle().Phase(), EPhase::Over);
    engine_.RunFor(1.5);  // earlier picks flip face up
    return panel;
  }
  // Calls the panel directly and not through the card's button, so it can also try a slot that is
  // not clickable, to show that nothing happens.
  void Pick(P_BoxedGachaPanel* panel, int32_t slot) {
    panel->OnCardSelected(slot);
    engine_.RunFor(1.5);  // the post-roll (none here) and the flip
  }
  // Lists the slots in the order of Cards(), leaving out empty places, hidden cards and cards
  // whose button is off.
  static std::vector<int32_t> Clickable(const P_BoxedGachaPanel* panel) {
    std::vector<int32_t> slots;
    for (const auto& card : panel->Cards()) {
      if (card && card->GetGameObject().ActiveSelf() && card->ButtonEnabled()) {
        slots.push_back(card->slotPosition());
      }
    }
    return slots;
  }
  // Gives an empty string for a card that has no unit yet. The slot must hold a card, as the
  // pointer is followed unchecked.
  static std::string UnitAt(const P_BoxedGachaPanel* panel, int32_t slot) {
    const auto& unit = panel->Cards()[static_cast<size_t>(slot)]->GetUnit();
    return unit ? unit->instanceId : "";
  }

  // Also bound in the container, so a test flips the switches and reads the logs on the very
  // objects the panel talks to.
  std::shared_ptr<FakePicks> picks = std::make_shared<FakePicks>();
  std::shared_ptr<FakeSurroundings> around = std::make_shared<FakeSurroundings>();
  std::shared_ptr<P_BoxedGachaPanel> template_;
  engine::RectTransform* layer_ = nullptr;
  int closes = 0;
};

TEST(BoxedGachaNavigationTest, TheButtonsFollowWhatIsLeftRegisteredAndAllowed) {
  struct Case {
    const char* name;
    // As the rows show, in order: picks left, all registered, box empty, video allowed, video
    // ready, pick is free, gems can be used.
    Nav::State state;
    // In order: the wait for registrations, the free or video pick, the hard-currency pick, the
    // way back.
    Nav shown;
  };
  // Picks still left hide all four. After that a free pick, or a video both allowed and ready,
  // comes before gems, and gems show only when neither is there. An empty box offers no pick at
  // all, whatever else is allowed. A registration still out holds back the way out but not the
  // video pick.
  const Case cases[] = {
      {"picks left", {2, true, false, true, true, true, true}, {false, false, false, false}},
      {"none left, a registration out",
       {0, false, false, true, true, false, true},
       {true, true, false, false}},
      {"none left, video allowed and ready",
       {0, true, false, true, true, false, true},
       {false, true, false, true}},
      {"video allowed, none ready",
       {0, true, false, true, false, false, true},
       {false, false, true, true}},
      {"video ready, not allowed",
       {0, true, false, false, true, false, true},
       {false, false, true, true}},
      {"free", {0, true, false, false, false, true, true}, {false, true, false, true}},
      {"cannot pay", {0, true, false, false, false, false, false}, {false, false, false, true}},
      {"box empty", {0, true, true, true, true, true, true}, {false, false, false, true}},
      {"box empty, a registration out",
       {0, false, true, true, true, true, true},
       {true, false, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Nav::Decide(c.state), c.shown) << c.name;
  }
}

TEST_F(BoxedGachaPanelTest, AFreshBoxOfThreeAwardedCardsIsPickedAndLeft) {
  P_BoxedGachaPanel* panel = Show(Box(9, 3));
  // The header is locked as soon as the panel shows, before any card can be picked.
  EXPECT_EQ(around->header, std::vector<bool>{false});
  EXPECT_TRUE(Clickable(panel).empty());  // popping in
  panel->OnCardSelected(4);               // a pick before the shuffle reveals nothing
  EXPECT_TRUE(picks->registered.empty());
  ASSERT_TRUE(
      engine_.RunUntil([&] { return panel->Shuffle().Phase() == EPhase::WaitingForStart; }, 5.0));
  EXPECT_TRUE(panel->ContinueShown());
  EXPECT_EQ(panel->MessageText(), "Touch to start");
  // Pressed once only, so this test sits through the whole shuffle that ShowAndShuffle skips.
  panel->OnContinuePressed();
  ASSERT_TRUE(engine_.RunUntil([&] { return panel->Shuffle().Phase() == EPhase::Over; }, 10.0));
  EXPECT_FALSE(panel->ContinueShown());
  EXPECT_EQ(Clickable(panel), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(panel->MessageText(), "Picks left: 3");
  EXPECT_FALSE(panel->BackShown());
  // Whatever slot is picked, the next awarded card shows there.
  Pick(panel, 7);
  EXPECT_EQ(UnitAt(panel, 7), "B0");
  Pick(panel, 0);
  Pick(panel, 4);
  EXPECT_EQ(UnitAt(panel, 0), "B1");
  EXPECT_EQ(UnitAt(panel, 4), "B2");
  // Registered in the order of the picks, not of the slots. The awards B0, B1 and B2 follow that
  // same order.
  EXPECT_EQ(picks->registered, (std::vector<int32_t>{7, 0, 4}));
  EXPECT_EQ(panel->MessageText(), "Picks left: 0");
  EXPECT_TRUE(Clickable(panel).empty());
  // All three awards are out, so this tap must neither register slot 8 nor put a card there.
  Pick(panel, 8);  // nothing left to reveal
  EXPECT_EQ(picks->registered.size(), 3u);
  EXPECT_EQ(UnitAt(panel, 8), "");
  EXPECT_TRUE(panel->BackShown());
  // The video pick is offered (allowed, and ready on a machine without an ad manager).
  EXPECT_TRUE(panel->FreePullShown());
  EXPECT_FALSE(panel->HardCurrencyShown());
  panel->OnBackButtonClicked();
  // A second press must change nothing: the box is ended once, closed once, and the header
  // released once.
  panel->OnBackButtonClicked();
  EXPECT_EQ(picks->ends, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(around->header, (std::vector<bool>{false, true}));
}

TEST_F(BoxedGachaPanelTest, AResumedBoxShowsEarlierPicksInTheirSlots) {
  struct Case {
    std::vector<int32_t> earlier;
  };
  // The same two slots in both orders. With {5, 2} slot 5 has to show B0 and slot 2 B1, so the
  // place in the list decides and not the slot number.
  for (const Case& c : {Case{{2, 5}}, Case{{5, 2}}}) {
    SCOPED_TRACE(c.earlier[0]);
    picks->registered.clear();
    P_BoxedGachaPanel* panel = ShowAndShuffle(Box(9, 3, c.earlier));
    // The k-th earlier slot holds the k-th awarded card, face up and not clickable.
    EXPECT_EQ(UnitAt(panel, c.earlier[0]), "B0");
    EXPECT_EQ(UnitAt(panel, c.earlier[1]), "B1");
    for (int32_t slot : c.earlier) {
      EXPECT_FLOAT_EQ(panel->Cards()[static_cast<size_t>(slot)]->FaceAlpha(), 1.f);
    }
    // Nine slots less the two earlier ones stay clickable, while three awards less two leave a
    // single pick.
    EXPECT_EQ(Clickable(panel), (std::vector<int32_t>{0, 1, 3, 4, 6, 7, 8}));
    EXPECT_EQ(panel->MessageText(), "Picks left: 1");
    EXPECT_EQ(panel->CardsPicked(), 2);
    Pick(panel, 8);
    EXPECT_EQ(UnitAt(panel, 8), "B2");
    // Only the new pick is sent. The earlier ones must not be registered a second time.
    EXPECT_EQ(picks->registered, std::vector<int32_t>{8});
    EXPECT_TRUE(Clickable(panel).empty());
    EXPECT_TRUE(panel->BackShown());
    // Recycled and stepped, so the next round may run on this same panel and must find nothing
    // left over from this one.
    panel->ForceRecycle();
    engine_.Step();
  }
}

TEST_F(BoxedGachaPanelTest, TheBackButtonWaitsForTheLastRegistration) {
  picks->holdRegistrations = true;
  P_BoxedGachaPanel* panel = ShowAndShuffle(Box(9, 2));
  Pick(panel, 1);
  Pick(panel, 2);
  // The count drops when a card is picked, without waiting for the answer, so no picks left does
  // not yet mean that all are registered.
  EXPECT_EQ(panel->UnitsLeft(), 0);
  EXPECT_TRUE(panel->WaitingForRegistrations());
  EXPECT_FALSE(panel->BackShown());
  // The hidden button is pressed by call, so the panel itself has to refuse to leave while
  // registrations are out.
  panel->OnBackButtonClicked();
  EXPECT_EQ(picks->ends, 0);
  // Runs both held callbacks before it returns, so the new state is read without an engine step.
  picks->ReleaseRegistrations();
  EXPECT_FALSE(panel->WaitingForRegistrations());
  EXPECT_TRUE(panel->BackShown());
  EXPECT_EQ(panel->UnitsGrantedByServer(), 2);
}

TEST_F(BoxedGachaPanelTest, TheHardCurrencyPickCostsMoreEachTimeAndChecksTheBalance) {
  struct Case {
    // 40 is exactly the price and must be enough; 39 is one short.
    int32_t gems;
    bool pays;
  };
  // With two picks bought before, the next costs 20 + 2 x 10.
  for (const Case c : {Case{40, true}, Case{39, false}}) {
    SCOPED_TRACE(c.gems);
    picks->paid.clear();
    around->offers.clear();
    SetGems(c.gems);
    auto box = Box(9, 1);
    // With a video on offer the gems button would not show.
    box->CanWatchVideo = false;
    box->HardCurrencyPurchaseCount = 2;
    P_BoxedGachaPanel* panel = ShowAndShuffle(box);
    Pick(panel, 0);
    ASSERT_TRUE(panel->HardCurrencyShown());
    EXPECT_EQ(panel->HardCurrencyText(), "One more pick: 40 gems");
    panel->RequestPayment();
    if (c.pays) {
      EXPECT_EQ(picks->paid, std::vector<int32_t>{40});
      EXPECT_TRUE(around->offers.empty());
      // The purchase counts at once: three bought by now, so the next costs 20 + 3 x 10.
      EXPECT_EQ(panel->SpinPrice(), 50);
      EXPECT_EQ(panel->MessageText(), "Picks left: 1");
      // The paid pick opens all cards not yet turned, that is all but slot 0.
      EXPECT_EQ(Clickable(panel), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
      Pick(panel, 3);
      // The first extra card of this test, as only the round that pays asks for one.
      EXPECT_EQ(UnitAt(panel, 3), "X0");
      EXPECT_EQ(panel->HardCurrencyText(), "One more pick: 50 gems");
    } else {
      EXPECT_TRUE(picks->paid.empty());
      // The offer gets the full price of 40, not the one gem missing, and nothing is asked of the
      // server.
      EXPECT_EQ(around->offers, std::vector<int32_t>{40});
      EXPECT_EQ(panel->UnitsLeft(), 0);
    }
    panel->ForceRecycle();
    engine_.Step();
  }
}

TEST_F(BoxedGachaPanelTest, AnEmptiedBoxOffersNoExtraPick) {
  // All three cards are awarded and picked, so none is left to draw. That outweighs the video
  // Box() allows and the 100 gems from SetUp.
  P_BoxedGachaPanel* panel = ShowAndShuffle(Box(3, 3));
  for (int32_t slot : {0, 1, 2}) Pick(panel, slot);
  EXPECT_EQ(panel->CardsPicked(), 3);
  EXPECT_FALSE(panel->FreePullShown());
  EXPECT_FALSE(panel->HardCurrencyShown());
  EXPECT_TRUE(panel->BackShown());
}

TEST_F(BoxedGachaPanelTest, TheVideoPickIsOfferedOnceAndItsFailureOffersTheHardCurrencyPick) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails);
    picks->videoFails = fails;
    picks->watched.clear();
    P_BoxedGachaPanel* panel = ShowAndShuffle(Box(9, 1));
    // Uses up the only award, since an extra pick is offered only once no picks are left.
    Pick(panel, 0);
    ASSERT_TRUE(panel->FreePullShown());
    EXPECT_EQ(panel->FreePullText(), "Video: one more pick");
    panel->ShowVideo();
    EXPECT_EQ(picks->watched, std::vector<std::string>{"rv_box"});
    if (!fails) {
      EXPECT_EQ(panel->UnitsLeft(), 1);
      Pick(panel, 1);
      // Next() has already counted on, so the card just given carries the number before: X0 in
      // this round.
      EXPECT_EQ(UnitAt(panel, 1), "X" + std::to_string(picks->extraCount - 1));
    } else {
      // A failed video grants nothing, so the count stays at 0.
      EXPECT_EQ(panel->MessageText(), "Picks left: 0");
    }
    // The server would allow another video; the panel offers gems instead.
    EXPECT_FALSE(panel->FreePullShown());
    EXPECT_TRUE(panel->HardCurrencyShown());
    EXPECT_TRUE(panel->BackShown());
    panel->ForceRecycle();
    engine_.Step();
  }
}

TEST_F(BoxedGachaPanelTest, BoxesThePanelCannotShowAreRefusedAndEarlierPicksOutsideSkipped) {
  struct Case {
    const char* name;
    int cards, awarded;
    std::vector<int32_t> earlier;
    bool refused;
    // The earlier slots that survive the check. Their number is what the panel counts as already
    // picked.
    std::vector<int32_t> kept;
  };
  // The panel has nine slots, so ten cards are refused outright, while bad earlier picks are just
  // dropped. {3, 3} keeps one 3. In a box of five only slots 0 to 4 exist, so {7, -1, 1} keeps 1.
  // With a single award {0, 1} keeps the first.
  const Case cases[] = {
      {"no card", 0, 0, {}, true, {}},
      {"more cards than slots", 10, 1, {}, true, {}},
      {"a slot twice", 9, 3, {3, 3}, false, {3}},
      {"a slot outside the box", 5, 3, {7, -1, 1}, false, {1}},
      {"more earlier picks than awarded cards", 9, 1, {0, 1}, false, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    closes = 0;
    picks->ends = 0;
    // Shown without the shuffle, since the earlier picks are already counted when the box is
    // shown.
    P_BoxedGachaPanel* panel = Show(Box(c.cards, c.awarded, c.earlier));
    EXPECT_EQ(panel->Refused(), c.refused);
    if (c.refused) {
      // The panel reports its closing by itself and at once, so whoever opened the box is not left
      // waiting.
      EXPECT_EQ(closes, 1);
      EXPECT_EQ(picks->ends, 0);  // the box stays on the server
      engine_.RunFor(1.0);
      continue;
    }
    EXPECT_EQ(panel->CardsPicked(), static_cast<int32_t>(c.kept.size()));
    // Earlier picks count as granted from the start, with no new registration.
    EXPECT_EQ(panel->UnitsGrantedByServer(), static_cast<int32_t>(c.kept.size()));
    panel->ForceRecycle();
    engine_.Step();
  }
  // A box naming a card the catalog does not know, and a match's box that cannot be read.
  int matchBoxClosed = 0;
  Server::RewardInfo unreadable;
  unreadable.type = Server::ERewardType::BOXED_GACHA;
  unreadable.data = "{not a box";
  // The opener is a temporary, gone before the engine runs on. Even with a box it cannot read it
  // must call back exactly once, or the caller would wait for good.
  MatchBoxedGachaOpener().Open(unreadable, [&] { ++matchBoxClosed; });
  engine_.RunFor(0.5);
  EXPECT_EQ(matchBoxClosed, 1);
  auto box = Box(3, 1);
  // One null among the three cards refuses the whole box, even though the awarded card, B0, is
  // there.
  box->BoxContent[2] = nullptr;
  EXPECT_TRUE(Show(box)->Refused());
}

}  // namespace
}  // namespace zq
