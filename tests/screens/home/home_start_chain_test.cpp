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

#include "backend/match/ds_cache_match.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/r_user_data.h"
#include "economy/match_rewards/uc_open_league_match_rewards.h"
#include "economy/navigation/ds_cache_navigation.h"
#include "economy/rewards/uc_consume_pending_rewards.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "screens/home/announcements.h"
#include "screens/home/home_popups.h"
#include "screens/home/p_home_scene.h"
#include "tests/economy/economy_flow_fixture.h"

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

}  // namespace
}  // namespace zq
