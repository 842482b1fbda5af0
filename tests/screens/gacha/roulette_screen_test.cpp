// The prize-wheel screen given wheels it cannot show: no items, 200 items, a stop outside the
// items, a body that is not JSON. Nothing is read past the items, a stop outside them goes to the
// fatal error handler, and the screen closes with its close callback.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/catalog/r_catalog.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/localization_manager.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/ui/canvas_group.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/p_roulette_screen.h"
#include "screens/gacha/p_roulette_summary.h"
#include "screens/gacha/p_roulette_timelines.h"
#include "screens/home/home_bindings.h"
#include "tests/ui/shipped_ui_fixture.h"
#include "ui/navigation/bar_signals.h"

namespace zq {
namespace {

// The data is stored as raw text without being parsed, so tests can also pass broken JSON through
// it.
Server::RewardInfo Currency(const std::string& data) {
  Server::RewardInfo r;
  r.type = Server::ERewardType::CURRENCY;
  r.data = data;
  return r;
}

// The wheel's server calls, answered at once; the collection says what the next spin costs.
class InstantWheelCalls final : public IUC_StopRoulette,
                                public IUC_CollectGachaItem,
                                public IUC_RefillGacha {
 public:
  // Answering inside the call lets the screen move from the stop to the post-roll without waiting
  // for a frame. Several tests check the step right after OnSkip and rely on this.
  void Stop(const std::string& gachaId,
            std::function<void(Server::ERouletteState)> onCompleted) override {
    calls.push_back("StopRoulette " + gachaId);
    onCompleted(Server::ERouletteState::WaitingToCollectItem);
  }
  void Collect(const std::string& gachaId,
               std::function<void(const Server::CollectGachaItemResponse&)> onCompleted) override {
    calls.push_back("CollectGachaItem " + gachaId);
    onCompleted(collected);
  }
  // The refill is recorded but never answered, so tests can see that it was asked for, and nothing
  // that depends on its reply takes place.
  void Refill(const std::string& gachaId,
              std::function<void(const Server::RouletteGachaInfo&)>) override {
    calls.push_back("RefillGacha " + gachaId);
  }
  // The test fills this in before the collection. Its next cost and currency are what the screen
  // should offer for another spin.
  Server::CollectGachaItemResponse collected;
  // One list serves all three calls, so comparing it checks their order as well as their number.
  std::vector<std::string> calls;
};

// Loads the shipped wheel screen once per test and shows pooled instances of it. A test usually
// binds its server calls, calls Show, then drives the screen through last with the handlers that
// the buttons would call, ticking the engine between steps. Bindings go into the project
// container, so each test that adds some removes them again.
class RouletteScreenTest : public testing::ShippedUiFixture {
 public:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    // The components are registered before the bundles are read, so that the loaded objects can be
    // built with them.
    RegisterGachaScreenComponents();
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    // Fatal errors are collected instead of handled, so a test can count them and carry on.
    EconomyFatalError::SetHandler([this](const ZqError& e) { fatal.push_back(e); });
    for (const char* bundle : {"units", "libraries", "ui_shared", "currencies", "ui_roulette"}) {
      // Only the end of the load is awaited, not its success: the request serves to bring the
      // bundle in, and the asset's name does not matter.
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_RouletteScreen>(
        "ui_roulette", "RouletteScreen", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    // Without the template no test can go on, so a failed load stops here and prints its error.
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    template_ = load.Value();
    root_ = engine_.CreateGameObject("Canvas");
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    EconomyFatalError::SetHandler(nullptr);
    // The template is let go before the base class takes down the environment it was loaded in.
    template_.reset();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ShippedUiFixture::TearDown();
  }
  // Shows the wheel; answers whether the screen closed itself.
  bool Show(const Server::RouletteGachaInfo& info) {
    // The instance comes from the pool and belongs to it. last only points at it, and stays
    // readable after the screen has closed, when tests check for Step::Closed.
    P_RouletteScreen* screen = ObjectPool::Get(*template_, root_);
    EXPECT_NE(screen, nullptr);
    if (!screen) return false;
    auto params = ObjectPool::Get<RouletteScreenPresenterParams>();
    params->Screen = std::make_shared<RouletteScreenParams>();
    params->Screen->RouletteGachaInfo = info;
    // The screen may close long after Show: the flag is the fixture's.
    closed_ = false;
    params->Screen->OnClose = [this] { closed_ = true; };
    screen->Show(params);
    // One frame passes before the answer, so a screen that closes during its first tick is counted
    // as closed too.
    engine_.Tick(1 / 60.f);
    last = screen;
    return closed_;
  }

  // Wheel calls answered at once and bound (the stop, the collection and, with `refills`, the
  // refill): the collection hands over `prize` and offers the next spin for `nextCost` of
  // `nextCostId`.
  static std::shared_ptr<InstantWheelCalls> BindRefillingCalls(const Server::RewardInfo& prize,
                                                               int32_t nextCost,
                                                               const std::string& nextCostId,
                                                               bool refills) {
    // One object stands behind all the bound interfaces, which puts their calls in a single
    // ordered list. The caller must unbind the same interfaces at the end, the refill only if it
    // was asked for.
    auto calls = std::make_shared<InstantWheelCalls>();
    calls->collected.rewardInfo = prize;
    calls->collected.canRefill = true;
    calls->collected.nextCost = nextCost;
    calls->collected.nextCostId = nextCostId;
    calls->collected.rouletteState = Server::ERouletteState::WaitingToRefill;
    Containers::Project()->Bind<IUC_StopRoulette>().FromInstance(calls);
    Containers::Project()->Bind<IUC_CollectGachaItem>().FromInstance(calls);
    if (refills) Containers::Project()->Bind<IUC_RefillGacha>().FromInstance(calls);
    return calls;
  }

  // The player's balances, as the currency cache holds them.
  void Hold(const std::vector<std::pair<std::string, int32_t>>& balances) {
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    auto dictionary = std::make_shared<IDS_Cache_PlayerCurrencies::CurrencyDictionary>();
    std::vector<std::string> names;
    for (const auto& [name, amount] : balances) {
      auto held = std::make_shared<PlayerDataCurrency>();
      held->name = name;
      held->amount = amount;
      (*dictionary)[name] = held;
      names.push_back(name);
    }
    // A cache that refuses the balances is reported here, although the assertion leaves only this
    // helper and the test runs on.
    ASSERT_TRUE(UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()
                    ->SetCurrencies(dictionary, names)
                    .IsSuccess());
  }

  std::shared_ptr<P_RouletteScreen> template_;
  engine::GameObject* root_ = nullptr;
  P_RouletteScreen* last = nullptr;
  bool closed_ = false;
  std::vector<ZqError> fatal;
};

// All four wheels close the screen, but only the wrong stops count as fatal, and each of them
// exactly once. A wheel that is empty or too large is simply turned away.
TEST_F(RouletteScreenTest, WheelsItCannotShowCloseItAndAStopOutsideIsFatal) {
  struct Case {
    const char* name;
    size_t items;
    int32_t stop;
    bool fatal;
  };
  const Case cases[] = {
      {"no items", 0, 0, false},
      {"200 items", 200, 3, false},
      {"a stop past the items", 8, 8, true},
      {"a negative stop", 8, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fatal.clear();
    Server::RouletteGachaInfo info;
    info.gachaId = "premium_s3";
    info.items.assign(c.items, Currency(R"({"Id":"CR","Amount":5})"));
    info.resultItemIndex = c.stop;
    EXPECT_TRUE(Show(info));
    EXPECT_EQ(fatal.size(), c.fatal ? 1u : 0u);
    // The step is read from the closed instance, which shows that the screen knows it ended and
    // did not merely fire its callback.
    EXPECT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Closed);
  }
}

// Three of the four items cannot give a currency card: broken JSON, an unknown currency id and a
// kind of reward without data. The won item is the good one, so the wheel remains playable and no
// fatal error is raised.
TEST_F(RouletteScreenTest, BadItemsStayEmptySlotsAndTheWheelStillTurns) {
  Server::RouletteGachaInfo info;
  info.gachaId = "premium_s3";
  info.items = {Currency("not json"), Currency(R"({"Id":"ZZZ","Amount":5})"),
                Currency(R"({"Id":"HC","Amount":20})"), Server::RewardInfo{}};
  info.items[3].type = Server::ERewardType::FANS;
  info.resultItemIndex = 2;
  EXPECT_FALSE(Show(info));
  EXPECT_TRUE(fatal.empty());
  ASSERT_EQ(last->Slots().size(), 4u);
  int cards = 0;
  for (const auto& slot : last->Slots()) {
    ASSERT_TRUE(slot);
    cards += slot->GetGameObject().GetComponentInChildren<P_CurrencyLayout>() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(cards, 1);
  EXPECT_EQ(last->CurrentStep(), P_RouletteScreen::Step::SlowSpin);
  // Slots stand at 90-degree steps round the pivot.
  EXPECT_FLOAT_EQ(last->SlotYaw(1) - last->SlotYaw(0), 90.f);
}

// Each stage of a spin plays its own timeline, one at a time: the initial one at the set-up,
// start, the start-ready one at cruise speed, the stop run to its end by skip, the currency
// reveal (showing the glow), and the refill whose target brings the final buttons.
TEST_F(RouletteScreenTest, EachStageOfASpinPlaysItsTimelineAndTheRefillsTargetBringsTheButtons) {
  // The cache has to know "HC", in which the next spin is priced, and "CR", in which the prize is
  // paid.
  Hold({{"HC", 50}, {"CR", 0}});
  auto calls = BindRefillingCalls(Currency(R"({"Id":"CR","Amount":5})"), 10, "HC", false);
  Server::RouletteGachaInfo info;
  info.gachaId = "premium_s3";
  info.items.assign(8, Currency(R"({"Id":"CR","Amount":5})"));
  // The stop index is also the slot whose card is replaced later. All eight items start as 5 "CR",
  // so finding 20 "HC" in slot 1 can only come from the refill.
  info.resultItemIndex = 1;
  info.nextItem = Currency(R"({"Id":"HC","Amount":20})");
  info.cost = {"HC", 10};
  info.canRefill = true;
  info.maxPayments = 3;
  ASSERT_FALSE(Show(info));
  P_RouletteTimelines* timelines = last->timelines.Get();
  ASSERT_NE(timelines, nullptr);
  engine::GameObject* glow = last->GetGameObject().Find("PostRoll/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(timelines->Current(), timelines->_initialTimeline.Get());
  std::vector<std::string> played;
  // The initial timeline is missing from this list because it has already started during Show. The
  // unit reveal is included although it must not play, so a wrong choice of reveal would appear in
  // the recorded names.
  for (engine::Timeline* timeline :
       {timelines->_startTimeline.Get(), timelines->_startReadyTimeline.Get(),
        timelines->_stopTimeline.Get(), timelines->_unitRevealTimeline.Get(),
        timelines->_currencyRevealTimeline.Get(), timelines->_refillTimeline.Get()}) {
    ASSERT_NE(timeline, nullptr);
    timeline->Played().Add(
        [&played](engine::Timeline& t) { played.push_back(t.GetGameObject().Name()); });
  }

  last->OnStart();
  engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::Cruising; }, 10.0);
  EXPECT_EQ(timelines->Current(), timelines->_startReadyTimeline.Get());
  // Skip at cruise speed sends the stop, gets its answer and reaches the post-roll within this one
  // call, so the next checks need no tick.
  last->OnSkip();
  EXPECT_EQ(calls->calls, std::vector<std::string>{"StopRoulette premium_s3"});
  ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::PostRoll);
  EXPECT_EQ(timelines->Current(), timelines->_currencyRevealTimeline.Get());
  // The stop timeline is no longer playing, yet "Stop" is expected in the recorded names. It was
  // therefore started and carried to its end rather than passed over.
  EXPECT_FALSE(timelines->_stopTimeline->IsPlaying());
  // The reveal shows the glow as it advances, so one frame has to pass before the check.
  engine_.Tick(1 / 60.f);
  EXPECT_TRUE(glow->ActiveSelf());

  last->OnContinue();
  // The buttons wait for the refill's target, half a second in, and the next item is in place.
  EXPECT_EQ(timelines->Current(), timelines->_refillTimeline.Get());
  // Meanwhile the post-roll is gone, so its continue cannot collect twice, and the next item's
  // card shows on a panel of its own.
  ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Refilling);
  // A second tap during the refill must have no effect. The call list is compared right after it
  // and still holds a single collection.
  last->OnContinue();
  EXPECT_EQ(calls->calls,
            (std::vector<std::string>{"StopRoulette premium_s3", "CollectGachaItem premium_s3"}));
  ASSERT_TRUE(last->nextCardPanel && last->postRoll);
  EXPECT_TRUE(last->nextCardPanel->GetGameObject().ActiveSelf());
  EXPECT_FALSE(last->postRoll->GetGameObject().ActiveSelf());
  auto* next = last->nextCardParent->GetGameObject().GetComponentInChildren<P_CurrencyLayout>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Currency().Id, "HC");
  EXPECT_EQ(next->Currency().Amount, 20);
  // The final step arrives with the refill timeline's target, so it has to be waited for. By then
  // the next-item panel is hidden, its card is gone from it and the glow is off.
  engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::Final; }, 5.0);
  EXPECT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Final);
  EXPECT_FALSE(last->nextCardPanel->GetGameObject().ActiveSelf());
  EXPECT_EQ(last->nextCardParent->GetGameObject().GetComponentInChildren<P_CurrencyLayout>(),
            nullptr);
  EXPECT_FALSE(glow->ActiveSelf());
  const auto& slot = last->Slots()[1];
  ASSERT_TRUE(slot);
  // The card in the won slot now shows the next item, so the wheel on screen matches what another
  // spin could win.
  auto* card = slot->GetGameObject().GetComponentInChildren<P_CurrencyLayout>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Currency().Id, "HC");
  EXPECT_EQ(card->Currency().Amount, 20);
  // The names are in playing order. "UnitReveal" is absent because the prize is a currency.
  EXPECT_EQ(played,
            (std::vector<std::string>{"Start", "StartReady", "Stop", "CurrencyReveal", "Refill"}));
  Containers::Project()->Unbind<IUC_StopRoulette>();
  Containers::Project()->Unbind<IUC_CollectGachaItem>();
}

// The market's pre-warm finds every template the wheel, its post-rolls, effects and summary show.
TEST_F(RouletteScreenTest, ThePreWarmFindsEveryTemplateTheWheelShows) {
  RegisterHomeComponents();  // the unit post-roll's, as the home scene registers them
  std::optional<std::vector<std::string>> missing;
  RouletteScreenOutput::PreWarm([&](const std::vector<std::string>& m) { missing = m; });
  engine_.RunUntil([&] { return missing.has_value(); }, 5.0);
  ASSERT_TRUE(missing.has_value());
  // Comparing the whole list, not just its size, prints the names of the missing templates when
  // this fails.
  EXPECT_EQ(*missing, std::vector<std::string>{});
}

// Every metal's two reveal effects ship in the cards' bundle, as effects the pool can lend.
TEST_F(RouletteScreenTest, EveryMetalsRevealEffectsShip) {
  for (Rarity metal : {Rarity::BRONZE, Rarity::SILVER, Rarity::GOLD}) {
    const auto names = RouletteRules::RevealEffects(metal);
    ASSERT_TRUE(names);
    for (const std::string& name : {names->cardReveal, names->mainCard}) {
      SCOPED_TRACE(name);
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_FxPoolable>(
          RevealEffectNames::kBundle, name, LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
      // An expectation rather than an assertion, so one missing effect does not hide the others.
      EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    }
  }
}

// A free card's wheel is opened by a pull that charged "ADS" 0, but it respins for gems: the
// first spin again is priced, captioned and checked in the currency the collection names.
TEST_F(RouletteScreenTest, TheFirstSpinAgainAfterAPullIsInTheCurrencyTheCollectionNames) {
  struct Case {
    const char* name;
    int32_t gems;
    bool refilled;
  };
  const Case cases[] = {{"enough gems", 50, true}, {"short of gems", 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The balances change from case to case, so they are set before the wheel is shown.
    Hold({{"HC", c.gems}, {"CR", 0}});
    auto calls = BindRefillingCalls(Currency(R"({"Id":"CR","Amount":5})"), 10, "HC", true);

    Server::RouletteGachaInfo info;
    info.gachaId = "timed_free";
    info.items.assign(8, Currency(R"({"Id":"CR","Amount":5})"));
    info.resultItemIndex = 3;
    info.cost = {"ADS", 0};  // what the pull charged
    info.canRefill = true;
    info.maxPayments = 2;
    ASSERT_FALSE(Show(info));
    last->OnStart();
    // The skip comes straight after the start, before cruise speed, and must still lead to the
    // post-roll.
    last->OnSkip();
    engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::PostRoll; }, 5.0);
    last->OnContinue();
    engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::Final; }, 5.0);
    ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Final);
    EXPECT_EQ(last->NextCost().Id, "HC");
    EXPECT_EQ(last->NextCost().Amount, 10);
    ASSERT_TRUE(last->spinAgainLabel);
    // Only the price part of the caption is looked for. Its full wording is covered by the test of
    // the rules.
    EXPECT_NE(last->spinAgainLabel->Text().find("<sprite name=HC> 10"), std::string::npos)
        << last->spinAgainLabel->Text();
    last->OnSpinAgain();
    // A frame passes before the calls are compared, so a refill sent on the next tick is noticed
    // in both cases.
    engine_.Tick(1 / 60.f);
    const std::vector<std::string> refilled{
        "StopRoulette timed_free", "CollectGachaItem timed_free", "RefillGacha timed_free"};
    const std::vector<std::string> held{"StopRoulette timed_free", "CollectGachaItem timed_free"};
    EXPECT_EQ(calls->calls, c.refilled ? refilled : held);
    // The next case binds a new recorder, so this one's bindings must be gone by then.
    Containers::Project()->Unbind<IUC_StopRoulette>();
    Containers::Project()->Unbind<IUC_CollectGachaItem>();
    Containers::Project()->Unbind<IUC_RefillGacha>();
  }
}

// What the wheel does to Home around it: the bottom bar and the music go when it opens, the
// header's currencies hide while it turns and come back with the buy buttons off once a card is
// collected (a currency's post-roll shows them itself), and closing puts everything back.
struct HomeAround final : IAudio, IUC_CompleteGacha {
  void PlaySound(Sound) override {}
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  // Of the audio calls, only stopping and changing the playlist are recorded. The others do
  // nothing, so they cannot disturb the expected list.
  void StopPlaylist() override { events.push_back("music stopped"); }
  void ChangePlayList(PlayList list) override {
    // The playlist is written down as its number, which is where "music 0" in the expected events
    // comes from.
    events.push_back("music " + std::to_string(static_cast<int>(list)));
  }
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
  // Completes at once with no rewards, so the screen can go on to close without anything further
  // to show.
  void Complete(const std::string&,
                std::function<void(const std::vector<Server::RewardInfo>&)> done) override {
    events.push_back("complete");
    done({});
  }
  // The audio calls, the completion and the bar signals all write to this list, which lets the
  // test check their order relative to each other.
  std::vector<std::string> events;
};

// Every run opens and closes with the same events, and only the middle depends on the prize. For a
// unit the currencies return after the collection with their buy buttons off. For a currency the
// screen sends no signal of its own there.
TEST_F(RouletteScreenTest, TheBarsAndTheMusicGoWhileTheWheelTurnsAndComeBackWhenItCloses) {
  using bars::BottomNavBarSignal;
  using bars::TopCurrenciesBarBuyButtonsSignal;
  using bars::TopCurrenciesBarSignal;
  struct Case {
    Server::ERewardType prize;
    std::vector<std::string> events;
  };
  const std::vector<std::string> opened = {"bottom hide", "music stopped", "top hide"};
  const std::vector<std::string> closed = {"complete", "music 0", "bottom show", "top show",
                                           "buy on"};
  // Builds the full expected list around the middle part, so the opening and closing sequences are
  // written only once.
  auto with = [&](std::vector<std::string> middle) {
    std::vector<std::string> all = opened;
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), closed.begin(), closed.end());
    return all;
  };
  const Case cases[] = {
      {Server::ERewardType::UNIT, with({"top show", "buy off"})},
      {Server::ERewardType::CURRENCY, with({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.prize));
    // A won currency is added to the player's balance.
    Hold({{"CR", 100}});
    auto home = std::make_shared<HomeAround>();
    // The scene container is a child of the project's, so the signal bus lives in the scene while
    // the server calls and the audio are bound in the project.
    auto scene = std::make_shared<di::Container>(Containers::Project());
    auto bus = std::make_shared<di::SignalBus>();
    bus->DeclareSignal<BottomNavBarSignal>();
    bus->DeclareSignal<TopCurrenciesBarSignal>();
    bus->DeclareSignal<TopCurrenciesBarBuyButtonsSignal>();
    bus->Subscribe<BottomNavBarSignal>([&](const BottomNavBarSignal& s) {
      home->events.push_back(
          s.Animation == BottomNavBarSignal::AnimationType::Hide ? "bottom hide" : "bottom show");
    });
    bus->Subscribe<TopCurrenciesBarSignal>([&](const TopCurrenciesBarSignal& s) {
      home->events.push_back(
          s.Animation == TopCurrenciesBarSignal::AnimationType::Hide ? "top hide" : "top show");
    });
    bus->Subscribe<TopCurrenciesBarBuyButtonsSignal>(
        [&](const TopCurrenciesBarBuyButtonsSignal& s) {
          home->events.push_back(s.AreBuyCurrencyButtonsInteractable ? "buy on" : "buy off");
        });
    scene->Bind<di::SignalBus>().FromInstance(bus);
    // The scene has to be in place before Show, because hiding the bars is among the first events
    // expected.
    Containers::SetScene(scene);
    auto calls = std::make_shared<InstantWheelCalls>();
    calls->collected.rewardInfo.type = c.prize;
    // A unit prize carries text that cannot be read as a card. The bars must follow the kind of
    // reward alone, without needing a catalog or a unit to book.
    calls->collected.rewardInfo.data = c.prize == Server::ERewardType::CURRENCY
                                           ? R"({"Id":"CR","Amount":5})"
                                           : "not a card: nothing booked";
    calls->collected.rouletteState = Server::ERouletteState::WaitingToRefill;
    Containers::Project()->Bind<IUC_StopRoulette>().FromInstance(calls);
    Containers::Project()->Bind<IUC_CollectGachaItem>().FromInstance(calls);
    Containers::Project()->Bind<IAudio>().FromInstance(home);
    Containers::Project()->Bind<IUC_CompleteGacha>().FromInstance(home);

    // canRefill is left unset, so no further spin is offered and continuing from the post-roll
    // leads on to the close.
    Server::RouletteGachaInfo info;
    info.gachaId = "premium_classic";
    info.items.assign(8, Currency(R"({"Id":"CR","Amount":5})"));
    info.resultItemIndex = 2;
    ASSERT_FALSE(Show(info));
    last->OnStart();
    last->OnSkip();
    engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::PostRoll; }, 5.0);
    last->OnContinue();
    engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::Closed; }, 5.0);
    EXPECT_TRUE(closed_);
    EXPECT_EQ(home->events, c.events);
    Containers::Project()->Unbind<IUC_StopRoulette>();
    Containers::Project()->Unbind<IUC_CollectGachaItem>();
    Containers::Project()->Unbind<IAudio>();
    Containers::Project()->Unbind<IUC_CompleteGacha>();
    // The bus's listeners refer to this round's local recorder, so the scene that holds the bus is
    // removed before the recorder goes away.
    Containers::SetScene(nullptr);
  }
}

// The wheel's pre-warm shows the summary unseen: it loads its cards, sends no tracking, takes no
// tap and closes itself two frames later; shown with rewards afterwards it is seen again.
TEST_F(RouletteScreenTest, TheSummaryPreWarmsUnseenAndClosesItselfTwoFramesLater) {
  struct Tracking final : ISendScreenTrackingEventCommand {
    void Execute(const std::string& screen, const std::string&) override {
      screens.push_back(screen);
    }
    std::vector<std::string> screens;
  };
  auto tracking = std::make_shared<Tracking>();
  Containers::Project()->Bind<ISendScreenTrackingEventCommand>().FromInstance(tracking);
  auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_RouletteSummary>(
      "ui_roulette", "RouletteSummaryPanel", LoadingAssetType::Synchronous);
  // A synchronous load must be finished when it returns, so no tick is made before this check.
  ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
  const std::shared_ptr<P_RouletteSummary> summaryTemplate = load.Value();
  P_RouletteSummary* summary = ObjectPool::Get(*summaryTemplate, root_);
  ASSERT_NE(summary, nullptr);
  auto params = ObjectPool::Get<RouletteSummaryScreenParams>();
  // This flag alone selects the unseen run, and no rewards are set for it.
  params->ToSetup = true;
  int closed = 0;
  params->OnClose = [&closed] { ++closed; };
  summary->Show(params);
  auto* group = summary->GetGameObject().GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Alpha(), 0.f);
  EXPECT_FALSE(group->BlocksRaycasts());
  engine_.Tick(1 / 60.f);
  // The close may come neither on the first frame nor more than once, so the count is checked
  // after one frame, after two, and again three frames later.
  EXPECT_EQ(closed, 0);
  engine_.Tick(1 / 60.f);
  EXPECT_EQ(closed, 1);
  engine_.RunFrames(3);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(tracking->screens.empty());

  // The pool may hand back the same instance that has just closed, which is why the group is
  // fetched and its alpha and raycasts are checked again.
  summary = ObjectPool::Get(*summaryTemplate, root_);
  ASSERT_NE(summary, nullptr);
  params = ObjectPool::Get<RouletteSummaryScreenParams>();
  // ToSetup is not touched this time, so the visible run also relies on pooled parameters coming
  // back without the earlier flag.
  params->Rewards = {Currency(R"({"Id":"CR","Amount":5})")};
  summary->Show(params);
  group = summary->GetGameObject().GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Alpha(), 1.f);
  EXPECT_TRUE(group->BlocksRaycasts());
  EXPECT_EQ(summary->Containers().size(), 1u);
  // The list holds exactly one entry, so the unseen run added nothing and the visible one reported
  // itself once.
  EXPECT_EQ(tracking->screens, (std::vector<std::string>{"Ruleta_Resumen"}));
  summary->Close();
  Containers::Project()->Unbind<ISendScreenTrackingEventCommand>();
}

// After the collection the next item takes the won item's slot, in a card of its own kind, and
// shows on the next-item panel while the refill runs.
TEST_F(RouletteScreenTest, TheNextItemTakesTheWonSlotInACardOfItsOwnKind) {
  // The shipped title data supplies a real catalog, because a unit card can only be built for a
  // unit that the catalog knows.
  std::ifstream file(std::string(ZQ_SOURCE_DIR) + "/content/server/title.json", std::ios::binary);
  nlohmann::json title = nlohmann::json::parse(file);
  Server::SmallCatalog catalog;
  ASSERT_TRUE(Server::FromJson(title["initialData"]["catalog"], catalog).Ok());
  ASSERT_FALSE(catalog.units.empty());
  ObjectPool::Get<R_Catalog>()->SetCatalogs(std::make_shared<const Server::SmallCatalog>(catalog));
  Hold({{"HC", 0}, {"CR", 0}});
  Server::RewardInfo unit;
  unit.type = Server::ERewardType::UNIT;
  // The first unit of the catalog is used whatever it is, so the test does not depend on a
  // particular id.
  unit.data =
      nlohmann::json{{"unitId", catalog.units.front().itemId}, {"level", 1}, {"star", 1}}.dump();
  const Server::RewardInfo currency = Currency(R"({"Id":"HC","Amount":20})");
  struct Case {
    const char* name;
    Server::RewardInfo won;
    Server::RewardInfo next;
  };
  const Case cases[] = {
      {"unit to unit", unit, unit},
      {"unit to currency", unit, currency},
      {"currency to unit", currency, unit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool nextIsUnit = c.next.type == Server::ERewardType::UNIT;
    // What the collection answers about the prize itself is not what this test looks at.
    auto calls = BindRefillingCalls(currency, 10, "HC", false);
    Server::RouletteGachaInfo info;
    info.gachaId = "premium_classic";
    info.items.assign(8, Currency(R"({"Id":"CR","Amount":5})"));
    info.items[1] = c.won;
    info.resultItemIndex = 1;
    info.nextItem = c.next;
    info.canRefill = true;
    info.maxPayments = 3;
    ASSERT_FALSE(Show(info));
    last->OnStart();
    last->OnSkip();
    // The stop is answered inside the skip, so the post-roll has been reached without a tick.
    ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::PostRoll);
    // A won card's continue waits for its reveal.
    engine_.RunUntil([&] { return last->continueButton->GetGameObject().ActiveSelf(); }, 3.0);
    last->OnContinue();
    ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Refilling);
    engine::GameObject& panel = last->nextCardParent->GetGameObject();
    // Each check compares presence with the expected kind, so the panel must hold the right card
    // and must not hold the other one.
    EXPECT_EQ(panel.GetComponentInChildren<P_UnitLayout>() != nullptr, nextIsUnit);
    EXPECT_EQ(panel.GetComponentInChildren<P_CurrencyLayout>() != nullptr, !nextIsUnit);
    engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::Final; }, 5.0);
    ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Final);
    engine::GameObject& slot = last->Slots()[1]->GetGameObject();
    // Counting the cards, not just finding one, shows that the won card has left the slot. In the
    // unit to unit case a leftover would give 2.
    EXPECT_EQ(slot.GetComponentsInChildren<P_UnitLayout>().size(), nextIsUnit ? 1u : 0u);
    EXPECT_EQ(slot.GetComponentsInChildren<P_CurrencyLayout>().size(), nextIsUnit ? 0u : 1u);
    EXPECT_TRUE(fatal.empty());
    // The wheel is closed by its finish handler before the calls are unbound, so the next case
    // starts with no open screen.
    last->OnFinish();
    Containers::Project()->Unbind<IUC_StopRoulette>();
    Containers::Project()->Unbind<IUC_CollectGachaItem>();
  }
}

// A spin paid by a video is bought only once the video was watched to its end; a skipped or
// failed one leaves the final buttons as they were, and a video not found waits for its popup.
TEST_F(RouletteScreenTest, ASpinPaidByVideoIsBoughtOnlyWhenTheVideoWasWatched) {
  struct Videos final : IAdvertisementManager {
    bool IsAdvertisementInitialized() const override { return true; }
    bool AdvertisementIsSupported() const override { return true; }
    void InitializeAds(bool) override {}
    // Reports the start and then the result within the call, so the outcome can be checked right
    // after OnSpinAgain.
    void ShowVideo(const std::string& placement, std::function<void()> onStarted,
                   std::function<void(AdvertisementResult)> onResult) override {
      shown.push_back(placement);
      if (onStarted) onStarted();
      onResult(result);
    }
    bool IsAdvertisementReady(const std::string&) const override { return true; }
    void LoadAdOnCache() override {}
    AdvertisementResult result = AdvertisementResult::Finished;
    std::vector<std::string> shown;
  };
  struct Case {
    AdvertisementResult result;
    bool refilled;
  };
  // Both balances are zero, so a refill in these cases cannot have been paid for with currency.
  Hold({{"HC", 0}, {"CR", 0}});
  for (const Case& c :
       {Case{AdvertisementResult::Finished, true}, Case{AdvertisementResult::Skipped, false},
        Case{AdvertisementResult::Failed, false}, Case{AdvertisementResult::AdNotFound, false}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    auto videos = std::make_shared<Videos>();
    videos->result = c.result;
    auto calls = BindRefillingCalls(Currency(R"({"Id":"CR","Amount":5})"), 0, "ADS", true);
    Containers::Project()->Bind<IAdvertisementManager>().FromInstance(videos);
    Server::RouletteGachaInfo info;
    info.gachaId = "timed_free";
    info.items.assign(8, Currency(R"({"Id":"CR","Amount":5})"));
    info.resultItemIndex = 0;
    info.cost = {"ADS", 0};
    info.canRefill = true;
    info.maxPayments = 2;
    // The placement travels from the wheel's data to the advertisement manager, and the recorded
    // list checks that it arrives unchanged.
    info.placementIdForAdsPayment = "wheel_spin";
    ASSERT_FALSE(Show(info));
    last->OnStart();
    last->OnSkip();
    last->OnContinue();
    engine_.RunUntil([&] { return last->CurrentStep() == P_RouletteScreen::Step::Final; }, 5.0);
    ASSERT_EQ(last->CurrentStep(), P_RouletteScreen::Step::Final);
    last->OnSpinAgain();
    EXPECT_EQ(videos->shown, std::vector<std::string>{"wheel_spin"});
    // The list is never empty here, because the stop and the collection have been recorded before
    // the final step. The last entry tells whether a refill followed.
    EXPECT_EQ(calls->calls.back() == "RefillGacha timed_free", c.refilled);
    // The refill is never answered, yet the screen is expected to be closed, so it must not wait
    // for the reply.
    EXPECT_EQ(last->CurrentStep(),
              c.refilled ? P_RouletteScreen::Step::Closed : P_RouletteScreen::Step::Final);
    // Closes the wheel in the cases where it stayed at the final step, before the bindings it uses
    // are removed.
    last->OnFinish();
    Containers::Project()->Unbind<IUC_StopRoulette>();
    Containers::Project()->Unbind<IUC_CollectGachaItem>();
    Containers::Project()->Unbind<IUC_RefillGacha>();
    Containers::Project()->Unbind<IAdvertisementManager>();
  }
}

// A wheel of more items than the pre-warmed pools hold (ten currency cards) still fills every slot
// with its own card.
TEST_F(RouletteScreenTest, AWheelBeyondThePreWarmedPoolsFillsEverySlot) {
  Server::RouletteGachaInfo info;
  info.gachaId = "premium_classic";
  for (int i = 0; i < 24; ++i) {
    // The amounts run from 100 to 123 and no two are alike. A card used for two slots, or placed
    // in the wrong one, would therefore show a wrong number.
    info.items.push_back(Currency(R"({"Id":"CR","Amount":)" + std::to_string(100 + i) + "}"));
  }
  info.resultItemIndex = 23;
  ASSERT_FALSE(Show(info));
  ASSERT_EQ(last->Slots().size(), 24u);
  for (size_t i = 0; i < last->Slots().size(); ++i) {
    ASSERT_TRUE(last->Slots()[i]);
    const auto cards =
        last->Slots()[i]->GetGameObject().GetComponentsInChildren<P_CurrencyLayout>();
    // Exactly one card per slot rules out both a slot left empty when the pool ran dry and a
    // second card stacked on the first.
    ASSERT_EQ(cards.size(), 1u) << i;
    EXPECT_EQ(cards[0]->Currency().Amount, 100 + static_cast<int32_t>(i));
  }
}

}  // namespace
}  // namespace zq
