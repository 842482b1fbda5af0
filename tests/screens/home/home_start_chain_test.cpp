// What Home does on arrival, on the caches of a player the embedded server started: the result
// of the match it came back from first (by its type), then a match left unfinished (a started
// one stops the chain on its resume popup; one about to start or ended does not), the pending
// reward, the way back a match left (with the rate popup, once), and the forced announcements
// last.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "backend/match/ds_cache_match.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/r_user_data.h"
#include "economy/claims/claimable.h"
#include "economy/match_rewards/uc_open_league_match_rewards.h"
#include "economy/navigation/ds_cache_navigation.h"
#include "economy/rewards/uc_consume_pending_rewards.h"
#include "frame/localization/localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/server_time_system.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/game_object.h"
#include "screens/collection/collection_bindings.h"
#include "screens/competition/competition_components.h"
#include "screens/gacha/gacha_screens_bindings.h"
#include "screens/gacha/market_bindings.h"
#include "screens/home/announcements.h"
#include "screens/home/home_bindings.h"
#include "screens/home/home_popups.h"
#include "screens/home/p_home_scene.h"
#include "screens/shop/shop_components.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "tests/economy/economy_flow_fixture.h"
#include "tutorial/tutorial_installer.h"
#include "ui/input/input_helper.h"
#include "ui/manager/i_tutorial_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {
namespace {

// Every step of the chain that reaches a port, in order.
class Recorder final : public IUC_OpenLeagueMatchRewards,
                       public IUC_ConsumePendingRewards,
                       public IShowForcedAnnouncements {
 public:
  void LoadRewards(const Server::EndMatchResponse&, std::function<void()> done) override {
    steps.push_back("league rewards");
    done();
  }
  void Consume(const Server::RewardInfo&) override { steps.push_back("pending reward"); }
  void ShowAnnouncements() override { steps.push_back("forced announcements"); }
  std::vector<std::string> steps;
};

class RecordingPopups final : public IHomePopups {
 public:
  explicit RecordingPopups(std::vector<std::string>& steps) : steps_(steps) {}
  void ShowBuyEnergy(const BuyEnergyPopupParams&) override {}
  void ShowSetName(std::function<void()>) override {}
  void ShowSettings() override {}
  void ShowCompetition() override {}
  void ShowRateMyApp() override { steps_.push_back("rate"); }
  void ShowToursPanel() override { steps_.push_back("tours"); }
  void ShowLeaguesPanel() override { steps_.push_back("leagues"); }

 private:
  std::vector<std::string>& steps_;
};

class HomeStartChainTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    Containers::Project()->Bind<IUC_OpenLeagueMatchRewards>().FromInstance(recorder_);
    Containers::Project()->Bind<IUC_ConsumePendingRewards>().FromInstance(recorder_);
    Containers::Project()->Bind<IShowForcedAnnouncements>().FromInstance(recorder_);
    Containers::Project()->Bind<IHomePopups>().FromInstance(popups_);
    home_ = engine_.CreateGameObject("Home")->AddComponent<P_HomeScene>();
  }
  void LeaveMatch(std::optional<Server::EMatchStatus> status) {
    UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo = nullptr;
    if (!status) return;
    Server::MatchInfo info;
    info.matchId = 7;
    info.matchStatus = *status;
    ObjectPool::Get<R_MatchInfo>()->SetMatchInfo(info);
  }

  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  std::shared_ptr<RecordingPopups> popups_ = std::make_shared<RecordingPopups>(recorder_->steps);
  P_HomeScene* home_ = nullptr;
};

TEST_F(HomeStartChainTest, TheResultComesFirstAStartedMatchStopsTheChainAndAnnouncementsComeLast) {
  using Steps = std::vector<std::string>;
  struct Case {
    const char* name;
    std::optional<Server::EMatchType> result;
    std::optional<Server::EMatchStatus> pending;
    bool reward;
    Steps steps;
  };
  const Case cases[] = {
      {"a first arrival", std::nullopt, std::nullopt, false, {"forced announcements"}},
      {"back from a league match",
       Server::EMatchType::LEAGUE,
       std::nullopt,
       true,
       {"league rewards", "pending reward", "forced announcements"}},
      // No result handler is bound here: the result is logged and the chain goes on.
      {"back from an exhibition",
       Server::EMatchType::EXIBITION,
       std::nullopt,
       false,
       {"forced announcements"}},
      {"a match about to start",
       std::nullopt,
       Server::EMatchStatus::PRE_MATCH,
       true,
       {"pending reward", "forced announcements"}},
      {"a match that ended",
       std::nullopt,
       Server::EMatchStatus::ENDED,
       false,
       {"forced announcements"}},
      // The resume popup is the end: the match is played before anything else.
      {"a match left while it was played", std::nullopt, Server::EMatchStatus::STARTED, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_->steps.clear();
    LeaveMatch(c.pending);
    Server::RewardInfo reward;
    reward.type = c.reward ? static_cast<Server::ERewardType>(1) : Server::ERewardType{};
    ObjectPool::Get<R_RewardInfo>()->SetRewardInfo(reward);
    std::optional<Server::EndMatchResponse> result;
    if (c.result) {
      result.emplace();
      result->matchType = *c.result;
    }
    home_->RunStartChain(result);
    Settle();
    EXPECT_EQ(recorder_->steps, c.steps);
  }
  EXPECT_TRUE(fatal_.empty());
}

// Back from a league match the way back leads to the leagues; the rate popup the server asked
// for comes with it once, and the way back is used up. (A new player holds a pending reward.)
TEST_F(HomeStartChainTest, TheWayBackOfAMatchLeadsToItsPanelAndTheRatePopupComesOnce) {
  ObjectPool::Get<R_UserData>()->SetShouldShowRateMyAppPopUp(true);
  auto navigation = UniqueInstanceLocator::GetClass<DS_Cache_Navigation>();
  // A new player holds a pending reward.
  for (const auto& expected :
       {std::vector<std::string>{"pending reward", "rate", "leagues", "forced announcements"},
        std::vector<std::string>{"pending reward", "leagues", "forced announcements"}}) {
    recorder_->steps.clear();
    navigation->AddDeepLink("P_HomeScene", {nullptr, "IShowLeaguesPanel"});
    home_->RunStartChain(std::nullopt);
    Settle();
    EXPECT_EQ(recorder_->steps, expected);
    EXPECT_FALSE(navigation->GotDeepLink());
  }
}

// A tutorial whose set-up completes when the test says so (at once, or later).
class HeldTutorial final : public ITutorialManager {
 public:
  bool IsPlayingTutorialChapter() override { return false; }
  void Setup() override {
    ++setups;
    if (completeAtOnce) OnSetupCompleted.Raise();
  }
  void StartNextPendingTutorial() override { ++starts; }
  void Complete() { OnSetupCompleted.Raise(); }
  bool completeAtOnce = false;
  int setups = 0;
  int starts = 0;
};

// Home, set up on the shipped templates, waits for its four parts (header, bar, screens,
// tutorial), the tutorial reporting before or after the other three; it is ready once, and a
// report from an earlier visit or after leaving counts for nothing.
class HomeReadyGateTest : public HomeStartChainTest {
 protected:
  void SetUp() override {
    HomeStartChainTest::SetUp();
    // Home builds its header, bar and screens from the shipped templates.
    RegisterUiComponents();
    if (!UniqueInstanceLocator::HasBuilder<IUC_UpdateSwipeNavigation>()) {
      UC_UpdateSwipeNavigation::RegisterBuilder();
    }
    RegisterHomeComponents();
    RegisterShopComponents();
    RegisterGachaScreenComponents();
    RegisterCompetitionComponents();
    RegisterMarketComponents();
    RegisterCollectionComponents();
    RegisterTutorialComponents();
    RegisterClaimComponents();
    if (!UniqueInstanceLocator::HasBuilder<InputHelper>()) InputHelper::RegisterBuilder();
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<LocalizationManager>(); });
    UniqueInstanceLocator::RegisterClassBuilder<IServerTimeSystem>(
        [] { return std::make_shared<ServerTimeSystem>(); });
    StreamingAssetsPathHelper::SetStreamingAssetsFolder(testing::ShippedBundlesFolder());
    testing::RegisterShippedBundles();
    // Every bundle is opened first, so that the screens' synchronous loads complete at once.
    for (const char* bundle : {"album",
                               "animation_params",
                               "announcements",
                               "audio",
                               "banners",
                               "currencies",
                               "font_ar",
                               "font_ja",
                               "font_ko",
                               "font_ru",
                               "font_zh_hans",
                               "fonts",
                               "gacha_images",
                               "gameplay",
                               "home_scene",
                               "leagues",
                               "libraries",
                               "local_notifications",
                               "localization",
                               "premium_gacha",
                               "shop",
                               "tour_images",
                               "tutorial",
                               "ui",
                               "ui_crests",
                               "ui_energy",
                               "ui_flags",
                               "ui_half_time",
                               "ui_lineup",
                               "ui_roulette",
                               "ui_shader_effects",
                               "ui_shared",
                               "ui_tiered_gacha",
                               "unit_pictures",
                               "units"}) {
      auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(
          bundle, "none", LoadingAssetType::Synchronous);
      engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    }
    Containers::Project()->Bind<ITutorialManager>().FromInstance(tutorial_);
  }
  void TearDown() override {
    // Home leaves while the caches it lets go of are still there.
    if (home_) engine_.Destroy(&home_->GetGameObject());
    home_ = nullptr;
    engine_.RunFrames(10);
    HomeStartChainTest::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
  }
  void Arrive() {
    home_->Initialize([this] { ++readies_; });
  }
  std::shared_ptr<HeldTutorial> tutorial_ = std::make_shared<HeldTutorial>();
  int readies_ = 0;
};

TEST_F(HomeReadyGateTest, HomeIsReadyOnceAllFourPartsReportedInAnyOrder) {
  struct Case {
    const char* name;
    bool tutorialAtOnce;  // the tutorial reports before the other three
    bool tutorialLast;    // the tutorial reports after the other three have
  };
  const Case cases[] = {
      {"the tutorial first", true, false},
      {"the tutorial last", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    readies_ = 0;
    tutorial_->completeAtOnce = c.tutorialAtOnce;
    tutorial_->starts = 0;
    Arrive();
    Settle();
    if (c.tutorialLast) {
      // Header, bar and screens are in: one report is still missing.
      EXPECT_FALSE(home_->IsReady());
      EXPECT_EQ(readies_, 0);
      EXPECT_EQ(home_->ElementsToInitialize(), 1);
      EXPECT_EQ(tutorial_->starts, 0);
      tutorial_->Complete();
    }
    EXPECT_TRUE(home_->IsReady());
    EXPECT_EQ(readies_, 1);
    // The tutorial's chapter starts once Home is ready, and only once.
    EXPECT_EQ(tutorial_->starts, 1);
    // The tutorial reporting again reaches nothing: Home is ready once.
    tutorial_->Complete();
    EXPECT_EQ(readies_, 1);
    EXPECT_NE(home_->Header(), nullptr);
    EXPECT_NE(home_->NavBar(), nullptr);
  }
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(HomeReadyGateTest, AReportFromAnEarlierVisitCountsForNothing) {
  Arrive();
  Settle();
  ASSERT_FALSE(home_->IsReady());
  // Home is entered again before the first visit's tutorial reported: that visit is over.
  tutorial_->completeAtOnce = false;
  Arrive();
  Settle();
  EXPECT_EQ(tutorial_->setups, 2);
  tutorial_->Complete();
  EXPECT_TRUE(home_->IsReady());
  EXPECT_EQ(readies_, 1);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(HomeReadyGateTest, LeavingHomeLetsGoOfItsPartsAndIgnoresLateReports) {
  Arrive();
  Settle();
  ASSERT_NE(home_->Header(), nullptr);
  EXPECT_EQ(UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>(), home_);
  engine_.Destroy(&home_->GetGameObject());
  Settle();
  home_ = nullptr;
  // The tutorial finishing its set-up after Home went away reaches nothing.
  tutorial_->Complete();
  EXPECT_EQ(readies_, 0);
  EXPECT_EQ(tutorial_->starts, 0);
  EXPECT_EQ(UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>(), nullptr);
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
