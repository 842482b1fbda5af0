/*
 * Plays a new player's first match against the test backend and follows the boxed reward from the
 * match reply to the resume offer at the next start. A match runs in order: get opponents, start,
 * simulate, end, with the engine driven until each reply arrives. The box is stored on the client
 * but not offered while the first-box step is pending; after a restart it becomes the pending
 * reward, and closing the popup opens it. A second test replaces the EndMatch reply to check which
 * of two boxes is kept.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/user/ds_cache_user_data.h"
#include "economy/gacha/gacha_screen_params.h"
#include "economy/gacha/uc_resume_boxed_gacha.h"
#include "economy/match/uc_end_match.h"
#include "economy/match/uc_get_opponents.h"
#include "economy/match/uc_start_match.h"
#include "economy/rewards/consume_pending_rewards_factory.h"
#include "frame/pool/object_pool.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_initial_data_step.h"
#include "startup/init/init_login_step.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

// Stands in for the box panel and keeps the parameters of each call, so a test can count the
// openings and look at the contents.
class RecordingFirstBoxPanel final : public IShowBoxedGachaPanel {
 public:
  void ShowBoxedGacha(std::shared_ptr<BoxedGachaPanelParams> params) override {
    shown.push_back(std::move(params));
  }
  std::vector<std::shared_ptr<BoxedGachaPanelParams>> shown;
};

// A new player of the shipped title, whose first match is still to be played.
class FirstMatchBoxTest : public testing::EconomyFlowFixture {
 protected:
  // The edited title and the tutorial flag are set before the base SetUp, so that it starts from
  // them. The title is read by a relative path, so the test has to run from the folder that
  // contains content.
  void SetUp() override {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    contentFolder_ =
        std::filesystem::temp_directory_path() / ("zq_first_box_" + std::to_string(::getpid()));
    std::filesystem::create_directories(contentFolder_);
    nlohmann::json title;
    std::ifstream("content/server/title.json") >> title;
    title["initialData"]["playerInitialized"]["shouldPlayFirstMatch"] = true;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the base SetUp runs.
    std::ofstream(contentFolder_ / "title.json") << title.dump();
    newPlayersPlayTutorial_ = true;
    EconomyFlowFixture::SetUp();
  }
  void TearDown() override {
    // The base is torn down first, so the folder goes only after the fixture has finished with it.
    EconomyFlowFixture::TearDown();
    std::filesystem::remove_all(contentFolder_);
  }

  // Returns the EndMatch reply, or an empty optional if the match did not start or the end was not
  // answered in time. The waits use EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  std::optional<Server::EndMatchResponse> PlayAnExhibition() {
    std::optional<std::shared_ptr<Server::GetMatchOpponentsResponse>> opponents;
    ObjectPool::Get<UC_GetOpponents>()
        ->Get(LineUps()->GetActiveLineUpIndex(), false, Server::EMatchType::EXIBITION, "")
        .OnSuccess(
            [&](const std::shared_ptr<Server::GetMatchOpponentsResponse>& r) { opponents = r; });
    EXPECT_TRUE(engine_.RunUntil([&] { return opponents.has_value(); }, 5.0));
    std::optional<std::shared_ptr<MatchGameplayInfo>> started;
    ObjectPool::Get<UC_StartMatch>()
        ->StartMatch(Server::EMatchType::EXIBITION, "", 0)
        .OnSuccess([&](const std::shared_ptr<MatchGameplayInfo>& info) { started = info; });
    EXPECT_TRUE(engine_.RunUntil([&] { return started.has_value(); }, 5.0));
    if (!started || !*started) return std::nullopt;
    MatchGameplayInfo& info = **started;
    // MatchResult takes two runs, and both are made here from the same input with default plays.
    MatchResult result(
        ObjectPool::Get<UC_MatchRuntime>()->RunMatch(info.MatchInput, PredefinedMatchPlays()),
        ObjectPool::Get<UC_MatchRuntime>()->RunMatch(info.MatchInput, PredefinedMatchPlays()));
    // Copied over by hand, so that the result names the match that was just started.
    result.MatchId = info.MatchInput.matchId;
    std::optional<Server::EndMatchResponse> ended;
    ObjectPool::Get<UC_EndMatch>()->EndMatch(result).OnSuccess(
        [&](const Server::EndMatchResponse& r) { ended = r; });
    EXPECT_TRUE(engine_.RunUntil([&] { return ended.has_value(); }, 5.0));
    return ended;
  }
  // Answers false if no success is reported before the call returns. The reward is written only
  // when the caller passes a pointer, and then even if nothing is pending.
  bool Pending(std::shared_ptr<Server::RewardInfo>* reward = nullptr) {
    bool pending = false;
    ObjectPool::Get<R_RewardInfo>()->GetPendingReward().OnSuccess(
        [&](const bool& p, const std::shared_ptr<Server::RewardInfo>& r) {
          pending = p;
          if (reward) *reward = r;
        });
    return pending;
  }
  // Runs login, version check and initial data again, in that order. A failed ASSERT in here
  // leaves only this function, not the test that called it.
  void Restart() {
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.push_back(std::make_unique<InitLoginStep>());
    steps.push_back(std::make_unique<InitCompatibleVersionStep>());
    steps.push_back(std::make_unique<InitInitialDataStep>());
    flow_ = InitFlow::Make(std::move(steps));
    flow_->Start();
    // Waits for the flow to leave Running instead of waiting for Finished, so a failed step ends
    // the wait early and the next line prints its error.
    ASSERT_TRUE(engine_.RunUntil([&] { return flow_->State() != InitFlow::EState::Running; }, 10));
    ASSERT_EQ(flow_->State(), InitFlow::EState::Finished) << flow_->Error().ToString();
  }
};

TEST_F(FirstMatchBoxTest, TheFirstMatchsBoxWaitsAsTheResumeRewardAndIsOfferedAtTheNextStart) {
  std::optional<Server::EndMatchResponse> ended = PlayAnExhibition();
  ASSERT_TRUE(ended.has_value());
  EXPECT_TRUE(ended->playerInitialized.shouldPickFirstBoxGacha);
  EXPECT_FALSE(ended->playerInitialized.shouldPlayFirstMatch);
  // Stored on the client, but not offered while the first-box step is pending.
  std::shared_ptr<Server::RewardInfo> stored = ObjectPool::Get<R_RewardInfo>()->GetLastReward();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->type, Server::ERewardType::BOXED_GACHA);
  EXPECT_FALSE(Pending());
  EXPECT_EQ(ServerState().resumeRewardInfo.data, stored->data);

  // The first-box step takes its free pull, then the game is closed with the box open.
  std::optional<sdk::backend::ExecuteCloudScriptResult> pulled;
  backend_->ExecuteCloudScript(
      {"GetExtraBoxedGacha", sdk::backend::Json{{"type", 2}}, std::nullopt, std::nullopt,
       std::nullopt},
      [&](const sdk::backend::ExecuteCloudScriptResult& r) { pulled = r; },
      [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
  // The pull has to be answered before the restart, since it is part of the state the next start
  // picks up.
  ASSERT_TRUE(engine_.RunUntil([&] { return pulled.has_value(); }, 2.0));
  // Empties the client's copy, so a reward found after the restart must have come from the start
  // itself.
  ObjectPool::Get<R_RewardInfo>()->ClearCachedInfo();
  Restart();

  // The next start offers it; the resume popup's closing opens the box again.
  std::shared_ptr<Server::RewardInfo> pending;
  ASSERT_TRUE(Pending(&pending));
  ASSERT_EQ(pending->type, Server::ERewardType::BOXED_GACHA);
  auto panel = std::make_shared<RecordingFirstBoxPanel>();
  PendingRewardResumers resumers;
  // The panel is captured by value, so the callback shares ownership of it and the test can still
  // read what it recorded.
  resumers.boxedGacha = [panel](const Server::RewardInfo& reward) {
    UC_ResumeBoxedGacha([panel] { return panel; }).ResumeBoxedGacha(reward);
  };
  ConsumePendingRewardsFactory factory(resumers);
  ConsumePendingRewardsParameters parameters;
  // Create fills in the parameters, so the close callback may be called only once this has
  // succeeded.
  ASSERT_TRUE(factory.Create(*pending, parameters).IsSuccess());
  parameters.ButtonCloseCallback();
  Settle();
  // An ASSERT, because the next line reads the first entry. Exactly one opening is expected from
  // one closing of the popup.
  ASSERT_EQ(panel->shown.size(), 1u);
  EXPECT_EQ(panel->shown[0]->BoxContent.size(), 9u);
  // Opening the box uses up the offer, so it is no longer pending.
  EXPECT_FALSE(Pending());
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(FirstMatchBoxTest, OfTwoBoxesInTheFirstAnswerTheSecondStaysAndNoneWithoutTheFirstBoxStep) {
  // The data field is a string that itself holds JSON, hence the escaped quotes: box("box_a") has
  // the data {"gachaId":"box_a"}.
  auto box = [](const char* id) {
    return nlohmann::json{{"type", 1}, {"data", std::string("{\"gachaId\":\"") + id + "\"}"}};
  };
  for (bool firstBox : {true, false}) {
    SCOPED_TRACE(firstBox);
    // The first pass leaves box_b stored, and without this the second pass would find it where it
    // expects nothing.
    ObjectPool::Get<R_RewardInfo>()->ClearCachedInfo();
    // Replaces the backend's answer to EndMatch. The handler refers to the firstBox of the current
    // pass, so it is registered again each time before the match is played.
    backend_->RegisterFunction("EndMatch", [&](const sdk::backend::CloudScriptContext&) {
      return sdk::backend::CloudScriptOutcome::Ok(
          {{"errorCode", 0},
           {"matchType", 0},
           {"rewards", {box("box_a"), {{"type", 2}, {"data", "{\"xp\":5}"}}, box("box_b")}},
           {"playerInitialized", {{"shouldPickFirstBoxGacha", firstBox}}}});
    });
    std::optional<Server::EndMatchResponse> ended = PlayAnExhibition();
    ASSERT_TRUE(ended.has_value());
    std::shared_ptr<Server::RewardInfo> stored = ObjectPool::Get<R_RewardInfo>()->GetLastReward();
    // With the first-box step on, box_a belongs to that step, the xp reward is passed over and
    // box_b is stored. With it off, the same three rewards leave nothing stored.
    if (firstBox) {
      ASSERT_NE(stored, nullptr);
      EXPECT_NE(stored->data.find("box_b"), std::string::npos);
    } else {
      EXPECT_EQ(stored, nullptr);
    }
  }
}

}  // namespace
}  // namespace zq
