// The match rewards panel and its experience block on the shipped templates: the bar's fills
// level by level (a gain reaching a level's maximum exactly levels up, two levels one popup, the
// maximum level full without one), the skip in each state finishing once, the level-up rewards'
// screen events, the panel's next presses through currencies and pages of extras to the closing
// step (a league milestone's popup first when it has rewards), the close signal before the
// opener's callback, the currency cache's focus synchronisation off while open, and the panel's
// picture.
#include "match/scene/p_match_rewards_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/competitions/r_tours.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/di/signal_bus.h"
#include "tests/match/scene/host_scene.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/libraries/frame_library.h"

namespace zq {
namespace {

// Stands in for the rewards popup: it stores what it was asked to show and keeps the close
// callback without running it. The popup therefore stays open until a test calls the closer, which
// makes it possible to check what waits for it. The three lists grow together, so one index
// describes one popup.
class RecordingListRewards final : public IShowListRewardsPopup {
 public:
  void ShowRewards(const ListRewardsPopupOutputData& popupData,
                   const std::vector<Server::RewardInfo>& rewards,
                   std::function<void()> onPopupClosedCallback) override {
    shown.push_back(popupData);
    shownRewards.push_back(rewards);
    closers.push_back(std::move(onPopupClosedCallback));
  }
  std::vector<ListRewardsPopupOutputData> shown;
  std::vector<std::vector<Server::RewardInfo>> shownRewards;
  std::vector<std::function<void()>> closers;
};

// Keeps the screen names in the order they were sent and drops the second argument.
class RecordingRewardScreens final : public ISendScreenTrackingEventCommand {
 public:
  void Execute(const std::string& screenName, const std::string&) override {
    screens.push_back(screenName);
  }
  std::vector<std::string> screens;
};

// Prepares what the rewards panel and its experience block reach for outside themselves: balancing
// tables, a currency cache, a popup service, a tracking command and a signal bus. The services are
// recorders held by the fixture, so tests can look at them after the panel has used them. The
// close signal and the opener's callback write to one list, events_, which is how their order is
// checked. Tests set the progression first, then lend a panel and show it.
class MatchRewardsTest : public testing::HostScene {
 protected:
  void SetUp() override {
    HostScene::SetUp();
    root_->SetActive(false);  // the field stays out of the panel's pictures
    Server::ClientBalancing balancing;
    balancing.userProgression.Constants.maxLevel = 40;
    // 100 experience for level 3, 120 for level 4, 140 for level 5.
    balancing.userProgression.Constants.M = 1.0f;
    // With these constants the sizes rise by 20 a level, and the three named above fit 20 * level
    // + 40: 100, 120 and 140.
    balancing.userProgression.Constants.N = 20.0f;
    balancing.userProgression.Constants.extraXP = 40.0f;
    FormulasManager::SetTables(balancing);
    // The currency flights add to the cached balances.
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
    di::Container* project = Containers::Project();
    // The instances are bound before a panel is lent, so code that resolves these interfaces from
    // the project container gets the recorders.
    project->Bind<IShowListRewardsPopup>().FromInstance(popups_);
    project->Bind<ISendScreenTrackingEventCommand>().FromInstance(screens_);
    // The bus has to be installed before it can be resolved on the next line, and the signal
    // declared before it is subscribed to.
    di::InstallSignalBus(*project);
    auto bus = project->Resolve<di::SignalBus>();
    bus->DeclareSignalOptional<MatchRewardsClosedSignal>();
    subscription_ = bus->Subscribe<MatchRewardsClosedSignal>(
        [this](const MatchRewardsClosedSignal&) { events_.push_back("signal"); });
  }
  void TearDown() override {
    FormulasManager::ClearTables();
    // The flag is static and an open panel turns it off. A test that stops early on a failed
    // ASSERT would leave it off for the tests after it, so it is put back here.
    DS_Cache_PlayerCurrencies::CanSync = true;
    HostScene::TearDown();
    // The builder was registered with a static locator, not with this scene, so it has to be
    // removed by hand.
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
  }

  // Changes the cached progression in place. The level's size comes from the balancing tables, so
  // this may be called only once SetUp has filled them.
  void SetProgression(int32_t level, int32_t xp) {
    auto cache = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>();
    cache->level = level;
    cache->currentXP = xp;
    cache->maxXP = FormulasManager::UserMaxXp(level);
  }

  // Works like a load followed by a pool request, for whichever component type the asset carries.
  // It returns null after a failed load, with the failure already reported, so callers assert on
  // the pointer.
  template <class T>
  T* Lend(const char* bundle, const char* asset) {
    auto& load =
        ObjectPool::Get<UC_LoadAsset>()->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    EXPECT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    if (load.State() != IBasePromise::EPromiseState::Fulfilled) return nullptr;
    std::shared_ptr<T> t = load.Value();
    // Kept as a pointer to void so that templates of different types can share one list. A
    // shared_ptr still destroys the real type.
    templates_.push_back(t);
    return ObjectPool::Get(*t, root_->Parent());
  }

  // Show needs little more than the callback, so a test fills in just the data it is about. What
  // is left alone keeps its default, such as the league block's visibility.
  std::shared_ptr<P_MatchRewardsPanelParams> Params() {
    auto params = ObjectPool::Get<P_MatchRewardsPanelParams>();
    params->Data.OnClose = [this] { events_.push_back("onClose"); };
    return params;
  }

  // The recorders are created with the fixture object, before SetUp runs, because SetUp binds
  // them.
  std::shared_ptr<RecordingListRewards> popups_ = std::make_shared<RecordingListRewards>();
  std::shared_ptr<RecordingRewardScreens> screens_ = std::make_shared<RecordingRewardScreens>();
  std::vector<std::shared_ptr<void>> templates_;
  std::vector<std::string> events_;
  di::SignalSubscription subscription_;
};

TEST_F(MatchRewardsTest, TheBarFillsLevelByLevelAndOnePopupCoversTheLevelsGained) {
  const int32_t size3 = FormulasManager::UserMaxXp(3);
  const int32_t size4 = FormulasManager::UserMaxXp(4);
  const int32_t max = FormulasManager::UserMaxLevel();
  struct Case {
    const char* name;
    int32_t level;
    int32_t xp;
    float gain;
    int32_t endLevel;
    float left;  // experience still to give when the bar ends
    bool popup;
    float fill;   // the fill when done
    float extra;  // the extra segment when done
  };
  // With sizes of 100, 120 and 140: from 10, a gain of 20 leaves the fill at 0.1 with an extra
  // segment of 0.2. A gain of 90 ends at exactly 100, so the level becomes 4 with nothing left. A
  // gain of 225 uses up 100 and 120 and leaves 5, an extra segment of 5 / 140 on level 5. At the
  // maximum level the bar is full and the 500 stay ungiven.
  const Case cases[] = {
      {"within the level", 3, 10, 20.0f, 3, 20.0f, false, 10.0f / size3, 20.0f / size3},
      {"exactly the level's maximum", 3, 10, static_cast<float>(size3 - 10), 4, 0.0f, true, 0.0f,
       0.0f},
      {"two levels", 3, 0, static_cast<float>(size3 + size4 + 5), 5, 5.0f, true, 0.0f,
       5.0f / FormulasManager::UserMaxXp(5)},
      {"the maximum level", max, 0, 500.0f, max, 500.0f, false, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by all the cases, so it is emptied before each one, or the popup
    // count would include earlier cases.
    popups_->shown.clear();
    popups_->closers.clear();
    SetProgression(c.level, c.xp);
    P_PlayerProfileXp* xp = Lend<P_PlayerProfileXp>("ui", "PlayerProfileXp");
    ASSERT_NE(xp, nullptr);
    int done = 0;
    // The second argument is the callback for the end of the block. It counts its calls, so both a
    // missing and a repeated call show up.
    xp->SetInfo(c.gain, [&done] { ++done; }, {});
    // The bar shows the old experience first.
    if (c.level < max) {
      EXPECT_FLOAT_EQ(xp->xpProgressBar->FillFinalValue(),
                      static_cast<float>(c.xp) / FormulasManager::UserMaxXp(c.level));
    }
    engine_.RunFor(10.0);
    EXPECT_EQ(xp->CurrentLevel(), c.endLevel);
    EXPECT_FLOAT_EQ(xp->XpExtraToGive(), c.left);
    EXPECT_FLOAT_EQ(xp->xpProgressBar->FillFinalValue(), c.fill);
    EXPECT_NEAR(xp->xpProgressBar->ExtraFillValue(), c.extra, 1e-4);
    // ASSERT and not EXPECT, as the lines below index into the list.
    ASSERT_EQ(popups_->shown.size(), c.popup ? 1u : 0u);
    if (c.popup) {
      EXPECT_EQ(popups_->shown[0].RewardsType, RewardsType::LevelUp);
      EXPECT_EQ(popups_->shown[0].TitleKey, "levelup_popup_title");
      // The description carries the level reached, not the number of levels gained: two levels up
      // from 3 give one popup that says 5. std::get throws if the description is of another kind,
      // which also fails the test.
      EXPECT_EQ(std::get<TextDescriptionData>(popups_->shown[0].DescriptionData).DescriptionKey,
                std::to_string(c.endLevel));
      // Done waits for the popup.
      EXPECT_EQ(done, 0);
      // Plays the part of the user closing the popup. No frame runs between this call and the
      // check of the count, so the callback has to come directly from it.
      popups_->closers[0]();
    }
    EXPECT_EQ(done, 1);
    // At the maximum level the gain can't be used, so its caption is blank.
    if (c.level >= max) EXPECT_EQ(xp->xpGainText->Text(), "");
    // Handed back so that the next case can be given a used block, which then has to start from
    // clean values.
    ObjectPool::Recycle(xp);
  }
}

TEST_F(MatchRewardsTest, ASkipFinishesTheBlockOnceInEachState) {
  const int32_t size3 = FormulasManager::UserMaxXp(3);
  struct Case {
    const char* name;
    double skipAfter;  // seconds after SetInfo
    float gain;
    int32_t endLevel;
  };
  // From an empty level 3, a gain of 30 stays in the level, 110 passes the first 100 and ends at
  // level 4, and 100 + 120 + 3 = 223 ends at level 5. The times place the skip before the fill,
  // inside it, or after everything has finished.
  const Case cases[] = {
      {"in the pause before the fill", 0.05, 30.0f, 3},
      {"in the pause, a level gained", 0.05, static_cast<float>(size3 + 10), 4},
      {"during the first fill", 0.5, 30.0f, 3},
      {"during the first fill, two levels", 0.5,
       static_cast<float>(size3 + FormulasManager::UserMaxXp(4) + 3), 5},
      {"after the end", 8.0, 30.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popups_->shown.clear();
    popups_->closers.clear();
    SetProgression(3, 0);
    P_PlayerProfileXp* xp = Lend<P_PlayerProfileXp>("ui", "PlayerProfileXp");
    ASSERT_NE(xp, nullptr);
    int done = 0;
    xp->SetInfo(c.gain, [&done] { ++done; }, {});
    engine_.RunFor(c.skipAfter);
    xp->SkipAnimation();
    // The whole gain is shown at once after a skip: no fill is left running.
    if (c.skipAfter < 8.0) {
      // Checked before another frame runs, so the skip itself has to set the final level. The late
      // case is left out because its block has already ended by itself.
      EXPECT_EQ(xp->CurrentLevel(), c.endLevel);
    }
    engine_.RunFor(10.0);
    EXPECT_EQ(xp->CurrentLevel(), c.endLevel);
    // Checked after ten more seconds, so a fill that went on after the skip and opened a second
    // popup would be noticed.
    EXPECT_EQ(popups_->shown.size(), c.endLevel > 3 ? 1u : 0u);
    // Does nothing in the cases without a level gained, as their list is empty. In the others the
    // end callback waits for this.
    for (auto& close : popups_->closers) close();
    engine_.RunFor(1.0);
    EXPECT_EQ(done, 1);
    ObjectPool::Recycle(xp);
  }
}

TEST_F(MatchRewardsTest, LevelUpRewardsWithoutALocalEffectSendTheirScreenEventsOnly) {
  P_PlayerProfileXp::SetRewards({{Server::ERewardType::SQUAD_LIMIT_INCREASE, "5"},
                                 {Server::ERewardType::CURRENCY, R"({"Id":"CR","Amount":5})"},
                                 {Server::ERewardType::ENERGY_MAX, "12"}});
  // The whole list is compared, so the currency and energy rewards must add no event of their own.
  EXPECT_EQ(screens_->screens, std::vector<std::string>{"Recompensa_ExtraEspacio"});
}

TEST_F(MatchRewardsTest, NextGoesThroughTheCurrenciesAndThePagesOfExtrasToTheClose) {
  auto unit = std::make_shared<Unit>();
  unit->name = "Ana";
  unit->surname = "Ruiz";
  // The presses are one more than the pages of extras. With three on a page, four extras make two
  // pages and need three presses, and seven make pages of 3, 3 and 1 and need four. Extra
  // experience alone still takes one page. Ordinary currencies add no page, however many there
  // are.
  struct Case {
    const char* name;
    int currencies;
    int extraUnits;
    int extraCurrencies;
    int32_t extraXp;
    int pressesToClose;
  };
  // The template shows three extras a page.
  const Case cases[] = {
      {"no currency", 0, 0, 0, 0, 1},
      {"three currencies", 3, 0, 0, 0, 1},
      {"extra experience only: a title page", 2, 0, 0, 15, 2},
      {"four extras over two pages", 1, 2, 2, 0, 3},
      {"seven extras over three pages", 2, 3, 4, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    SetProgression(3, 0);
    P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
    ASSERT_NE(panel, nullptr);
    auto params = Params();
    for (int i = 0; i < c.currencies; ++i) params->Data.Currencies.push_back({"CR", 10 + i});
    for (int i = 0; i < c.extraUnits; ++i) params->Data.ExtraUnits.push_back(unit);
    for (int i = 0; i < c.extraCurrencies; ++i) {
      params->Data.ExtraCurrencies.push_back({"HC", 1 + i});
    }
    params->Data.Xp = 10;
    params->Data.ExtraXp = c.extraXp;
    // The progression as it stands after the match: the ordinary 10 and the extra experience
    // together, in a level 3 of 100. The cache still says 0 at this point, which lets the later
    // check tell that the panel stored the new value.
    params->Data.UserProgression = {3, 10 + c.extraXp, FormulasManager::UserMaxXp(3), 1.0f};
    panel->Show(params);
    // Switched off by Show itself, before a frame has run. A synchronisation while the panel is
    // open could overwrite the balances that the currency flights are adding to.
    EXPECT_FALSE(DS_Cache_PlayerCurrencies::CanSync);
    engine_.RunFor(0.1);
    EXPECT_EQ(panel->CurrencyContainers().size(), static_cast<size_t>(c.currencies));
    // Next waits for the experience block.
    EXPECT_FALSE(panel->NextInteractable());
    // The method is called directly, which gets round the button's own state. The press must still
    // be ignored, so nothing may have closed.
    panel->OnNextPressed();
    EXPECT_TRUE(events_.empty());
    engine_.RunFor(10.0);
    ASSERT_TRUE(panel->NextInteractable());
    // The progression of the answer is stored once the bar is done.
    EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->currentXP,
              10 + c.extraXp);
    int presses = 0;
    // The limit of ten keeps a panel that never closes from looping for ever. The press count then
    // fails the comparison below.
    while (panel->IsShown() && presses < 10) {
      ASSERT_TRUE(panel->NextInteractable()) << "press " << presses;
      panel->OnNextPressed();
      ++presses;
      engine_.RunFor(10.0);
      // A panel that is still open after a press must be on a page of extras. Its units and
      // currencies are counted together against the three places, so containers from the step
      // before must have been removed.
      if (panel->IsShown()) {
        EXPECT_TRUE(panel->ShowsExtras());
        EXPECT_LE(panel->UnitContainerCount() + panel->CurrencyContainers().size(), 3u);
      }
    }
    EXPECT_EQ(presses, c.pressesToClose);
    // Comparing the whole list checks the order and also that neither entry came twice.
    EXPECT_EQ(events_, (std::vector<std::string>{"signal", "onClose"}));
    engine_.RunFor(6.0);
    // Read six seconds after the close was seen, so the test doesn't demand that the flag returns
    // at the same moment as the callback.
    EXPECT_TRUE(DS_Cache_PlayerCurrencies::CanSync);
  }
}

TEST_F(MatchRewardsTest, ACompletedLeagueMilestoneShowsItsRewardsBeforeTheCloseOnlyWhenItHasSome) {
  for (bool withRewards : {true, false}) {
    SCOPED_TRACE(withRewards);
    events_.clear();
    popups_->shown.clear();
    popups_->closers.clear();
    SetProgression(3, 0);
    P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
    ASSERT_NE(panel, nullptr);
    auto params = Params();
    params->Data.LeagueRewardViewData.IsVisible = true;
    // The milestone is given its target in both rounds and its rewards in just one, so the rewards
    // alone decide whether a popup comes.
    params->Data.LeagueRewardViewData.MilestoneCompleted.accumulatedFansNeeded = 300;
    if (withRewards) {
      params->Data.LeagueRewardViewData.MilestoneCompleted.rewards = {
          {Server::ERewardType::CURRENCY, R"({"Id":"CR","Amount":50})"}};
    }
    panel->Show(params);
    engine_.RunFor(10.0);
    panel->OnNextPressed();
    engine_.RunFor(1.0);
    if (withRewards) {
      ASSERT_EQ(popups_->shown.size(), 1u);
      EXPECT_EQ(popups_->shown[0].RewardsType, RewardsType::LeagueMilestone);
      EXPECT_EQ(popups_->shown[0].TitleKey, "league_popup_milestone_rewards_title");
      // The popup's fans are the milestone's target of 300, not a total held by the player.
      EXPECT_EQ(std::get<LeagueDescriptionData>(popups_->shown[0].DescriptionData).Fans, 300);
      // One second has passed since the press and the popup is still open, so both the signal and
      // the callback must be waiting for it.
      EXPECT_TRUE(events_.empty());
      popups_->closers[0]();
    } else {
      EXPECT_TRUE(popups_->shown.empty());
    }
    // In the round with rewards no frame runs after the closer, so the whole closing step has to
    // happen inside that call.
    EXPECT_EQ(events_, (std::vector<std::string>{"signal", "onClose"}));
    engine_.RunFor(6.0);
  }
}

TEST_F(MatchRewardsTest, ThePanelMatchesItsGoldenPicture) {
  SetProgression(3, 20);
  P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
  ASSERT_NE(panel, nullptr);
  auto params = Params();
  params->Data.Currencies = {{"CR", 250}, {"HC", 5}};
  params->Data.Xp = 30;
  panel->Show(params);
  // Ten seconds let the experience bar finish, so the picture doesn't depend on a moment in the
  // middle of the fill.
  engine_.RunFor(10.0);
  engine::testing_render::ExpectMatchesGolden(
      Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/match_rewards_panel.png");
  panel->Close();
  engine_.RunFor(6.0);
}

// Unit rewards show their medium cards beside the currencies; a recycled container gives its
// card back, so the panel shown again holds only the new units' cards.
TEST_F(MatchRewardsTest, UnitRewardsShowTheirCards) {
  SetProgression(3, 20);
  // The card frames' library is loaded at start-up in the game.
  auto& frames = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<FrameLibrary>(
      "libraries", "FrameLibrary", LoadingAssetType::Synchronous);
  // The library has to be there before the panel is shown, since the cards take their frames from
  // it.
  engine_.RunUntil([&] { return frames.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
  P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
  ASSERT_NE(panel, nullptr);
  // The second round checks reuse: a container that kept its old card would hold two and raise the
  // count of cards above the count of units.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    auto params = Params();
    params->Data.Currencies = {{"CR", 120}};
    auto first = testing::MakeUnit("u1", "1001", EUnitType::FORWARD, 60, 30, 40);
    first->name = "Ana";
    first->surname = "Ruiz";
    first->metal = Rarity::GOLD;
    first->frame = Rarity::GOLD;
    auto second = testing::MakeUnit("u2", "1002", EUnitType::DEFENDER, 20, 70, 30);
    second->name = "Leo";
    second->surname = "Sand";
    second->metal = Rarity::SILVER;
    // The second unit's frame differs from its metal, so a card that took one for the other would
    // look different in the picture.
    second->frame = Rarity::BRONZE;
    params->Data.Units = {first, second};
    params->Data.Xp = 30;
    panel->Show(params);
    engine_.RunFor(10.0);
    ASSERT_EQ(panel->UnitContainerCount(), 2u);
    std::vector<std::string> described;
    int cards = 0;
    for (size_t i = 0; i < panel->rewardContainer->ChildCount(); ++i) {
      engine::GameObject* child = panel->rewardContainer->Child(i);
      auto* unit = child->GetComponent<P_MatchRewardUnitContainer>();
      // Currency containers share this parent and have no unit component, and recycled containers
      // may remain as inactive children. Both are passed over, so only the units on show are
      // counted.
      if (unit == nullptr || !child->ActiveInHierarchy()) continue;
      described.push_back(unit->description->Text());
      ASSERT_NE(unit->Card(), nullptr);
      EXPECT_TRUE(unit->Card()->GetGameObject().ActiveInHierarchy());
      // Counts the children of the container, not the containers, so a total of 2 for two units
      // means that no card was left over.
      cards += static_cast<int>(unit->container->ChildCount());
    }
    EXPECT_EQ(described, (std::vector<std::string>{"Ana Ruiz", "Leo Sand"}));
    EXPECT_EQ(cards, 2);
    // The picture is compared in the first round alone. The second is judged by its texts and its
    // number of cards.
    if (showing == 0) {
      engine::testing_render::ExpectMatchesGolden(
          Draw(),
          std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/match_rewards_panel_units.png");
    }
    panel->Close();
    engine_.RunFor(6.0);
    // Lent again after the close has had time to finish, so that the pool can hand out the panel
    // that was just used.
    panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
    ASSERT_NE(panel, nullptr);
  }
}

// The league block after a league match: the fans bar fills from the fans before the match to
// those after it (stopping at a completed milestone's target, then on towards the next one), the
// gain caption turns to the fans won, and a close during the fill stops it without the end. The
// block stays hidden after other matches. The coins bar shows the three gacha coins.
class LeagueBlockTest : public MatchRewardsTest {
 protected:
  // A league store that holds one league. An unknown id gives null, and the comparison reads
  // entity, so League must have filled it before anything asks. The setters do nothing, which
  // keeps the state as the test wrote it.
  class Leagues final : public IR_Leagues {
   public:
    void SetLeaguesData(const std::vector<Server::LeagueData>&, bool) override {}
    DS_Cache_Leagues::Leagues GetLeagues() override { return {}; }
    std::shared_ptr<LeagueEntity> GetLeagueEntity(const std::string& id) override {
      return id == entity->LeagueId() ? entity : nullptr;
    }
    void UpdateLeagueEntity(std::shared_ptr<LeagueEntity>) override {}
    void FinishLeague(const std::string&) override {}
    bool ShowFirstTimePopUp() override { return false; }
    void SetShowFirstTimePopUp(bool) override {}
    std::shared_ptr<LeagueEntity> entity;
  };

  void SetUp() override {
    MatchRewardsTest::SetUp();
    // Bound once with no league inside. League later sets the entity through the same pointer, so
    // the binding doesn't have to be renewed.
    Containers::Project()->Bind<IR_Leagues>().FromInstance(leagues_);
  }

  // A league match from `before` to `after` fans; `completed` marks the milestone of 100 done.
  std::shared_ptr<P_MatchRewardsPanelParams> League(int32_t before, int32_t after, bool completed) {
    auto params = Params();
    params->Data.Xp = 10;
    LeagueMatchRewardViewData& league = params->Data.LeagueRewardViewData;
    league.IsVisible = true;
    // The middle value is half the gain, in keeping with the x2.0 multiplier below: from 80 to 130
    // it is 25, and 25 * 2 = 50. The last value is the target the bar starts with.
    league.PreviousLeagueData = {before, (after - before) / 2, 100};
    // The same state is copied into the entity below, so the id the panel asks for matches the one
    // the store answers to.
    league.LeagueState.id = "L1";
    league.LeagueState.fans = after;
    league.WinStreak = "3";
    league.FansMultiplier = "x2.0";
    league.FansGain = static_cast<float>(after - before);
    league.FansGainText = "+ " + std::to_string(after - before);
    if (completed) {
      league.MilestoneCompleted = {100,
                                   {{Server::ERewardType::CURRENCY, R"({"Id":"CR","Amount":50})"}}};
    }
    // The league's state after the match, with milestones of 100 and 250 fans.
    Server::LeagueData data;
    data.LeagueState = league.LeagueState;
    // Neither milestone has rewards here. The completed one's rewards are in the view data above,
    // and the 250 gives the bar its next target once 100 is passed.
    data.LeagueConfiguration.milestones = {{100, {}}, {250, {}}};
    leagues_->entity = std::make_shared<LeagueEntity>(data);
    return params;
  }

  // The gacha coins the coins bar reads.
  class Coins final : public IUC_GetPlayerCurrency {
   public:
    // Asking for a single currency always fails, so the values a test sees on the coins bar must
    // have come through GetAllCurrencies.
    Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(const std::string&) override {
      one_.Reset();
      one_.ReportFail(ZqError(ZqErrorCode::CurrencyDoesNotExistOnDictionary, "one"));
      return one_;
    }
    Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(CurrencyType) override {
      return GetCurrency(std::string());
    }
    Promise<Currencies>& GetAllCurrencies() override {
      // The promise is a member that is returned by reference, so it must outlive the call, and it
      // is reset here before it is fulfilled again on a later request.
      all_.Reset();
      Currencies held;
      // CR is held beside the three gacha coins, so the bar has to find its coins by name and
      // can't take the first three.
      for (auto [name, amount] : {std::pair{"CR", 900}, {"AGC", 12}, {"PGC", 7}, {"DGC", 3}}) {
        auto c = std::make_shared<PlayerDataCurrency>();
        c->name = name;
        c->amount = amount;
        held.push_back(c);
      }
      all_.Fulfill(held);
      return all_;
    }

   private:
    Promise<std::shared_ptr<PlayerDataCurrency>> one_;
    Promise<Currencies> all_;
  };

  std::shared_ptr<Leagues> leagues_ = std::make_shared<Leagues>();
};

TEST_F(LeagueBlockTest, TheFansBarFillsToTheFansAfterTheMatch) {
  SetProgression(3, 20);
  struct Case {
    const char* name;
    int32_t before, after;
    bool completed;
    std::vector<std::string> maxTexts;  // the max text of each level as it plays
    float fill;
  };
  // From 80 the bar runs to 100 of 100, then changes its maximum to 250 and stops at 130 / 250 =
  // 0.52. From 40 it stays within one level and ends at 70 / 100 = 0.7.
  const Case cases[] = {
      {"a completed milestone: to 100 of 100, then to 130 of 250",
       80,
       130,
       true,
       {"100", "250"},
       130.f / 250.f},
      {"within the milestone: 40 to 70 of 100", 40, 70, false, {"100"}, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->_leagueView);
    ProgressBarView* bar = panel->_leagueView->_progressBarView.Get();
    ASSERT_NE(bar, nullptr);
    panel->Show(League(c.before, c.after, c.completed));
    EXPECT_TRUE(panel->_leagueView->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(panel->_leagueView->_winStreakValueText->Text(), "3");
    EXPECT_EQ(panel->_leagueView->_multiplierValueText->Text(), "x2.0");
    // The first maximum is noted right after Show. The loop then looks at the text after each
    // frame for ten seconds and adds it when it has changed, so the list holds the levels in the
    // order they were played.
    std::vector<std::string> seen{bar->_maxValueText->Text()};
    for (int frame = 0; frame < 600; ++frame) {
      engine_.RunFor(1 / 60.0);
      if (bar->_maxValueText->Text() != seen.back()) seen.push_back(bar->_maxValueText->Text());
    }
    EXPECT_EQ(seen, c.maxTexts);
    // The run must have ended by itself: the values below would also be right for a moment if the
    // bar were about to move on.
    EXPECT_FALSE(bar->Run().Running());
    EXPECT_EQ(bar->_currentValueText->Text(), std::to_string(c.after));
    EXPECT_NEAR(bar->_fillImage->FillAmount(), c.fill, 1e-4);
    EXPECT_EQ(bar->_gainValueText->Text(), "+ " + std::to_string(c.after - c.before));
    panel->Close();
    engine_.RunFor(6.0);
  }
}

TEST_F(LeagueBlockTest, AClosingPanelStopsTheBarAndOtherMatchesHideTheBlock) {
  SetProgression(3, 20);
  P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
  ASSERT_NE(panel, nullptr);
  ProgressBarView* bar = panel->_leagueView->_progressBarView.Get();
  panel->Show(League(40, 70, false));
  engine_.RunFor(0.5);
  // Makes sure the close really falls inside the fill, as the checks after it would prove little
  // on a bar that had already stopped.
  ASSERT_TRUE(bar->Run().Running());
  panel->Close();
  // No frame has run since Close, so the bar has to be stopped by that call and not by the end of
  // a closing animation.
  EXPECT_FALSE(bar->Run().Running());
  const std::string stopped = bar->_currentValueText->Text();
  engine_.RunFor(6.0);
  EXPECT_EQ(bar->_currentValueText->Text(), stopped);
  // 70 is the value at the end of the fill. Its absence shows that stopping did not jump the bar
  // to its end.
  EXPECT_NE(stopped, "70");

  // An exhibition after it: the block is hidden.
  panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
  ASSERT_NE(panel, nullptr);
  // These parameters leave the league data at its defaults. The panel may be the one used above,
  // so Show has to hide a block that was visible before.
  panel->Show(Params());
  engine_.RunFor(1.0);
  EXPECT_FALSE(panel->_leagueView->GetGameObject().ActiveInHierarchy());
  panel->Close();
  engine_.RunFor(6.0);
}

TEST_F(LeagueBlockTest, TheCoinsBarShowsTheGachaCoinsAndThePanelMatchesItsGoldenPicture) {
  SetProgression(3, 20);
  P_MatchRewardsPanel* panel = Lend<P_MatchRewardsPanel>("ui", "MatchRewardsPanel");
  ASSERT_NE(panel, nullptr);
  // Bound before Show, so the coins bar can find it when the panel opens. The other tests of this
  // fixture leave this interface without the fake.
  Containers::Project()->Bind<IUC_GetPlayerCurrency>().FromInstance(std::make_shared<Coins>());
  auto params = League(80, 130, true);
  params->Data.Currencies = {{"CR", 250}};
  panel->Show(params);
  engine_.RunFor(10.0);
  ASSERT_TRUE(panel->gachaCoinsBar);
  // Each text shows the amount of one coin: AGC 12 under attack, PGC 7 under pass and DGC 3 under
  // defense. The three amounts differ, so two swapped coins would be noticed.
  EXPECT_EQ(panel->gachaCoinsBar->attackCurrency->Text(), "12");
  EXPECT_EQ(panel->gachaCoinsBar->passCurrency->Text(), "7");
  EXPECT_EQ(panel->gachaCoinsBar->defenseCurrency->Text(), "3");
  engine::testing_render::ExpectMatchesGolden(
      Draw(), std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/match/match_rewards_panel_league.png");
  panel->Close();
  engine_.RunFor(6.0);
}

}  // namespace
}  // namespace zq
