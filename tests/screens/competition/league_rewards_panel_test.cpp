// The league rewards panel's presenter: the leaderboard rows (names cut, positions from 1), the
// classification entries with the player's own marked, the tier captions, the milestones, the
// expired-classification notice in place of the panel, and the telemetry of a tab.
#include "screens/competition/league_rewards_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "match/engine/league/league_entity.h"
#include "platform/di/container.h"
#include "tests/economy/economy_fakes.h"
#include "ui/manager/uc_show_window.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

// Opens the panel on leagues built in memory and reads what the presenter wrote to its model.
// League makes the configuration and state, Data wraps them as the input of Show, and this
// recorder receives the windows and telemetry that result. The reward index in that input has two
// meanings: with the top flag set it picks an entry of the top list, otherwise a percentage tier.
// Many expected texts are localisation keys followed by their arguments, because the registered
// localisation returns them in that form.
struct RewardsRecorder final : IUC_ShowWindow, ITelemetryDispatcher {
  void ShowWith(std::shared_ptr<AUiPresenterParams> params, Shower) override {
    shown.push_back(params);
  }
  void Dispatch(const BaseTelemetryEvent& event) override {
    if (auto* section = dynamic_cast<const PlayerLeagueRewardsSectionTelemetryEvent*>(&event)) {
      sections.push_back(*section);
    }
  }
  std::vector<std::shared_ptr<AUiPresenterParams>> shown;
  std::vector<PlayerLeagueRewardsSectionTelemetryEvent> sections;
};

// The reward's data is JSON text put together by hand: 900 gives {"Id":"CR","Amount":900}.
Server::RewardInfo RewardCredits(int32_t amount) {
  Server::RewardInfo reward;
  reward.type = Server::ERewardType::CURRENCY;
  reward.data = R"({"Id":"CR","Amount":)" + std::to_string(amount) + "}";
  return reward;
}

// Two top places, tiers reaching 10% and 25%, and milestones at 250 and 600 fans; the expected
// counts and captions below follow from these. Only the state's id depends on enrolment. The fans
// are stored either way, which lets a test check that they are not counted for a player who has
// not joined.
std::shared_ptr<LeagueEntity> League(bool enrolled, int32_t fans) {
  Server::LeagueConfigurationData configuration;
  configuration.id = "gold";
  configuration.tier = "gold";
  configuration.uiConfiguration = {"league_gold", "league_name_gold"};
  configuration.classificationRewards.topRewards = {{{RewardCredits(900)}}, {{RewardCredits(500)}}};
  configuration.classificationRewards.insideTheRangeRewards = {{0.1f, {RewardCredits(150)}},
                                                               {0.25f, {RewardCredits(60)}}};
  configuration.milestones = {{250, {RewardCredits(1)}}, {600, {RewardCredits(2)}}};
  Server::LeagueState state;
  if (enrolled) state.id = "gold";
  state.fans = fans;
  return std::make_shared<LeagueEntity>(configuration, state);
}

class LeagueRewardsPanelTest : public ::testing::Test {
 protected:
  // The presenter was already built with the fixture's members, so what is bound and registered
  // here is available to it from Show onwards, not in its constructor.
  void SetUp() override {
    auto project = std::make_shared<di::Container>();
    project->Bind<IUC_ShowWindow>().FromInstance(recorder_);
    project->Bind<ITelemetryDispatcher>().FromInstance(recorder_);
    Containers::SetProject(project);
    UniqueInstanceLocator::RegisterClassBuilder<ILocalizationManager>(
        [] { return std::make_shared<testing::KeyLocalization>(); });
  }
  // The presenter is released before the services it may use. The locator, the pool and the
  // containers are shared by the whole process and are emptied so that the next test starts
  // afresh.
  void TearDown() override {
    presenter_.reset();
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<ILocalizationManager>();
    ObjectPool::Clear();
    Containers::Reset();
  }
  // The onTop flag decides how index is read: index 1 is the second top place when it is true and
  // the second tier when it is false. The leaderboard counts as available unless a test changes
  // it.
  static LeagueRewardsOutputData Data(bool enrolled, int32_t fans, bool onTop, int32_t index,
                                      LeagueRewardTabs tab = LeagueRewardTabs::Leaderboard) {
    LeagueRewardsOutputData data;
    data.LeagueRewardTab = tab;
    data.IsLeaderboardDataAvailable = true;
    data.IsUserOnTopRewards = onTop;
    data.LeagueEntity = League(enrolled, fans);
    data.RewardIndex = index;
    return data;
  }
  // Collects an entry if either of its two marks is set. Comparing the whole list therefore also
  // fails when a second entry is marked by mistake.
  static std::vector<std::string> Marked(const std::vector<RankRewardEntryData>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) {
      if (e.Actual || e.ActiveYourPositionText) names.push_back(e.Name);
    }
    return names;
  }

  std::shared_ptr<RewardsRecorder> recorder_ = std::make_shared<RewardsRecorder>();
  std::shared_ptr<LeagueRewardsPanelModel> model_ = std::make_shared<LeagueRewardsPanelModel>();
  std::shared_ptr<LeagueRewardsPanelPresenter> presenter_ =
      std::make_shared<LeagueRewardsPanelPresenter>(model_);
};

TEST_F(LeagueRewardsPanelTest, NamesAreCutToNineCharactersAndPositionsShownFromOne) {
  struct Case {
    std::string name, shown;
  };
  // Nine characters pass whole, while a longer name keeps its first eight and gets three dots. The
  // accented name shows that characters are counted, not bytes: "Ñandú Fú" is 8 characters but 11
  // bytes in UTF-8.
  for (const Case& c : std::vector<Case>{{"Rival", "Rival"},
                                         {"NineChars", "NineChars"},
                                         {"ElevenChars", "ElevenCh..."},
                                         {"Ñandú Fútbol", "Ñandú Fú..."},
                                         {"", ""}}) {
    EXPECT_EQ(LeagueRewardsPanelPresenter::ClampName(c.name), c.shown) << c.name;
  }
  LeagueRewardsOutputData data = Data(true, 300, false, 0);
  // Positions arrive counted from 0, so 0 and 1 must be shown as 1 and 2.
  data.LeaderboardUsers = {{0, 500, "ElevenChars", "", false}, {1, 300, "Me", "", true}};
  presenter_->Show(data);
  ASSERT_EQ(model_->LeaderboardUsers.size(), 2u);
  EXPECT_EQ(model_->LeaderboardUsers[0].position, 1);
  EXPECT_EQ(model_->LeaderboardUsers[0].name, "ElevenCh...");
  EXPECT_EQ(model_->LeaderboardUsers[1].position, 2);
  ASSERT_EQ(recorder_->shown.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<LeagueRewardsPanelParams>(recorder_->shown[0]), nullptr);
  // The tab was not set here, so this is the index for Data's default, the leaderboard.
  EXPECT_EQ(model_->ActiveTab, 2);
  EXPECT_EQ(model_->LeagueName, "league_name_gold");
  EXPECT_EQ(model_->FansValue, "300");
}

// Runs the same league through different reward indexes on one presenter, so each Show must also
// clear the mark and tier text left by the case before.
TEST_F(LeagueRewardsPanelTest, TheClassificationMarksThePlayersRewardByRankOrTier) {
  struct Case {
    const char* name;
    bool enrolled, onTop;
    int32_t index;
    std::vector<std::string> marked;
    std::string tierText;
  };
  const std::string rank2 = "league_rewards_classification_text_tier_rank rank=2";
  const std::string tier1 =
      "league_rewards_classification_text_tier_percentage valueMin=1 valueMax=10";
  // A tier's lower bound is the upper bound of the tier before it, here 10 from 0.1; the first
  // tier starts at 1.
  const std::string tier2 =
      "league_rewards_classification_text_tier_percentage valueMin=10 valueMax=25";
  // Index 1 appears twice, once as rank 2 and once as the second tier, told apart only by onTop.
  // The indexes -1 and 7 match neither of the two tiers and give no mark and no text. A player not
  // enrolled gets no mark either, yet the tier text is still filled from index 0.
  const std::vector<Case> cases = {
      {"second on the top list", true, true, 1, {rank2}, rank2},
      {"first tier", true, false, 0, {tier1}, tier1},
      {"second tier", true, false, 1, {tier2}, tier2},
      {"no tier", true, false, -1, {}, ""},
      {"an index beyond the tiers", true, false, 7, {}, ""},
      {"not enrolled", false, false, 0, {}, tier1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presenter_->Show(Data(c.enrolled, 300, c.onTop, c.index));
    // Two top places followed by two tiers. The size is asserted because entry 3 is read next.
    ASSERT_EQ(model_->RankRewards.size(), 4u);
    EXPECT_EQ(model_->RankRewards[0].Name, "league_rewards_classification_text_tier_rank rank=1");
    EXPECT_EQ(model_->RankRewards[3].Name, tier2);
    EXPECT_EQ(Marked(model_->RankRewards), c.marked);
    EXPECT_EQ(model_->UserTierText, c.tierText);
    // The player's own reward is present exactly when an entry in the list is marked.
    EXPECT_EQ(model_->CurrentRankRewards.has_value(), !c.marked.empty());
    if (model_->CurrentRankRewards) {
      EXPECT_EQ(model_->CurrentRankRewards->Name, c.marked.front());
      // The separate copy of the player's entry is flagged as actual but leaves out the "your
      // position" text.
      EXPECT_TRUE(model_->CurrentRankRewards->Actual);
      EXPECT_FALSE(model_->CurrentRankRewards->ActiveYourPositionText);
      EXPECT_EQ(model_->CurrentRankRewards->Rewards.size(), 1u);
    }
  }
  // A league without tiers: no entries beyond the top list, no tier text.
  auto data = Data(true, 300, false, 0);
  // A copy of the configuration is changed and a new entity made from it, with the same state.
  // Index 0 now points past an empty tier list.
  Server::LeagueConfigurationData bare = data.LeagueEntity->Configuration();
  bare.classificationRewards.insideTheRangeRewards.clear();
  data.LeagueEntity = std::make_shared<LeagueEntity>(bare, data.LeagueEntity->LeagueState());
  presenter_->Show(data);
  EXPECT_EQ(model_->RankRewards.size(), 2u);
  EXPECT_EQ(model_->UserTierText, "");
}

TEST_F(LeagueRewardsPanelTest, MilestonesReachedAtTheirTargetShowItAloneAndTheirState) {
  struct Case {
    const char* name;
    bool enrolled;
    int32_t fans;
    std::vector<bool> claimed;
    std::string firstFans, secondFans, firstState, percentage2;
  };
  // Reaching a target exactly counts: at 250 fans the first milestone is claimed and shows "250"
  // alone. Percentages are not cut down to whole numbers: 250 of 600 is 41.67 and shows 42, and
  // 100 of 600 is 16.67 and shows 17. Without enrolment the 900 stored fans count as 0 and the
  // state text is empty.
  const std::vector<Case> cases = {
      {"not enrolled",
       false,
       900,
       {false, false},
       "league_rewards_milestones_text_milestone_counter_value fans=0 milestoneFans=250",
       "league_rewards_milestones_text_milestone_counter_value fans=0 milestoneFans=600",
       "",
       "league_rewards_milestones_text_progress_bar percentage=0"},
      {"the first target exactly",
       true,
       250,
       {true, false},
       "250",
       "league_rewards_milestones_text_milestone_counter_value fans=250 milestoneFans=600",
       "league_rewards_milestones_text_status_completed",
       "league_rewards_milestones_text_progress_bar percentage=42"},
      {"below the first",
       true,
       100,
       {false, false},
       "league_rewards_milestones_text_milestone_counter_value fans=100 milestoneFans=250",
       "league_rewards_milestones_text_milestone_counter_value fans=100 milestoneFans=600",
       "league_rewards_milestones_text_status_in_progress",
       "league_rewards_milestones_text_progress_bar percentage=17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index -1 keeps the classification out of the way, as only the milestones matter here.
    presenter_->Show(Data(c.enrolled, c.fans, false, -1, LeagueRewardTabs::Milestones));
    ASSERT_EQ(model_->MilestoneRewards.size(), 2u);
    EXPECT_EQ(model_->MilestoneRewards[0].Claimed, c.claimed[0]);
    EXPECT_EQ(model_->MilestoneRewards[1].Claimed, c.claimed[1]);
    EXPECT_EQ(model_->MilestoneRewards[0].Number, "1");
    EXPECT_EQ(model_->MilestoneRewards[0].Fans, c.firstFans);
    EXPECT_EQ(model_->MilestoneRewards[1].Fans, c.secondFans);
    EXPECT_EQ(model_->MilestoneRewards[0].State, c.firstState);
    EXPECT_EQ(model_->MilestoneRewards[1].Percentage, c.percentage2);
    EXPECT_EQ(model_->IsUserEnrolled, c.enrolled);
  }
}

TEST_F(LeagueRewardsPanelTest, AnExpiredLeaderboardShowsTheNoticeInsteadOfThePanel) {
  LeagueRewardsOutputData data = Data(true, 300, true, 0);
  // Everything else in the data stays valid, so the notice can only be due to this flag.
  data.IsLeaderboardDataAvailable = false;
  presenter_->Show(data);
  ASSERT_EQ(recorder_->shown.size(), 1u);
  auto notice = std::dynamic_pointer_cast<Generic1ButtonPopupParams>(recorder_->shown[0]);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Title, "league_popup_expired_classification_title");
  EXPECT_FALSE(model_->IsOpen);
  // The milestones of the same league still open.
  data.LeagueRewardTab = LeagueRewardTabs::Milestones;
  // The flag is still false; only the tab has changed, so missing leaderboard data blocks the
  // leaderboard tab and not the milestones.
  presenter_->Show(data);
  EXPECT_TRUE(model_->IsOpen);
  EXPECT_NE(std::dynamic_pointer_cast<LeagueRewardsPanelParams>(recorder_->shown.back()), nullptr);
}

TEST_F(LeagueRewardsPanelTest, ATabSendsItsSectionWithTheLeagueAndTheRewardShown) {
  presenter_->Show(Data(true, 300, true, 1));
  // Checked first because calling an empty std::function throws.
  ASSERT_TRUE(model_->OnTabSelected);
  model_->OnTabSelected(1, ETabNames::Leagues_RankRewards);
  ASSERT_EQ(recorder_->sections.size(), 1u);
  const PlayerLeagueRewardsSectionTelemetryEvent& e = recorder_->sections[0];
  EXPECT_EQ(e.LeagueId, "gold");
  EXPECT_EQ(e.Tier, "gold");
  EXPECT_EQ(e.ClassificationTier, 1);
  // The event carries the index as it was given, 1, in both the tier and the rank field, although
  // the panel's caption for that place reads rank=2.
  EXPECT_EQ(e.ClassificationRank, 1);
  EXPECT_EQ(e.LeagueRewardTab, LeagueRewardTabs::Rewards);
  EXPECT_TRUE(e.IsUserOnTopRewards);
  // Back closes the panel.
  model_->OnBackButtonPressed();
  EXPECT_FALSE(model_->IsOpen);
}

// Replies a faulty server could send: a leaderboard of ten thousand rows keeps its first rows
// and says so; a league without tiers answering a tier index shows no tier and says so. Neither
// loses the panel's other contents.
TEST_F(LeagueRewardsPanelTest, AHugeLeaderboardOrATierListOfNoneIsLoggedAndTheRestShown) {
  std::vector<std::string> lines;
  LoggerUtil::Backend backend;
  // Takes the log lines into the local list instead of writing them out, so the test can search
  // them.
  backend.write = [&lines](ELogUtilType, const std::string& line, const void*) {
    lines.push_back(line);
  };
  // Every warning of the default tag is written.
  backend.loadResource = [](std::string_view) -> std::optional<std::string> {
    return R"({"LoggerPropertiesEntries":[{"Tag":"Default","Color":[1,1,1,1],"Error":true,)"
           R"("Warning":true,"Log":true,"Verbose":false}]})";
  };
  LoggerUtil::SetBackend(backend);
  // Looks for part of a line, so whatever the logger puts around the message does not matter.
  const auto logged = [&lines](const std::string& text) {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };

  LeagueRewardsOutputData data = Data(true, 300, false, 0);
  for (int32_t i = 0; i < 10000; ++i) {
    // Scores fall from 10000 as the positions rise, so the rows are already in order. The local
    // player sits in row 3, inside the part that is kept, so the mark can be checked after the
    // cut.
    data.LeaderboardUsers.push_back(
        {i, 10000 - i, "Rival number " + std::to_string(i), "", i == 3});
  }
  presenter_->Show(data);
  ASSERT_EQ(model_->LeaderboardUsers.size(), LeagueRewardsPanelPresenter::kMaxLeaderboardUsers);
  EXPECT_EQ(model_->LeaderboardUsers.front().position, 1);
  // The last row kept has index 49 and is shown as 50.
  EXPECT_EQ(model_->LeaderboardUsers.back().position, 50);
  EXPECT_EQ(model_->LeaderboardUsers.front().name, "Rival nu...");
  EXPECT_TRUE(model_->LeaderboardUsers[3].isLocalPlayer);
  EXPECT_TRUE(logged("a leaderboard of 10000 rows, the first 50 kept"));
  EXPECT_TRUE(model_->IsOpen);
  EXPECT_EQ(model_->MilestoneRewards.size(), 2u);

  // Emptied so that the next message searched for must come from the second Show.
  lines.clear();
  Server::LeagueConfigurationData bare = data.LeagueEntity->Configuration();
  bare.classificationRewards.insideTheRangeRewards.clear();
  data.LeagueEntity = std::make_shared<LeagueEntity>(bare, data.LeagueEntity->LeagueState());
  // Two rows are below the limit, so this time the leaderboard is shown whole and only the tier
  // index is out of range.
  data.LeaderboardUsers.resize(2);
  presenter_->Show(data);
  // With no tiers even index 0 is out of range. The two top places and both leaderboard rows must
  // still appear.
  EXPECT_TRUE(logged("reward index 0 is beyond its 0 tiers"));
  EXPECT_EQ(model_->UserTierText, "");
  EXPECT_FALSE(model_->CurrentRankRewards.has_value());
  EXPECT_EQ(model_->RankRewards.size(), 2u);
  EXPECT_EQ(model_->LeaderboardUsers.size(), 2u);
  // The logger's writer refers to the local list of lines, so the backend is replaced while that
  // list still exists.
  LoggerUtil::SetBackend({});
  LoggerUtil::ResetForTesting();
}

}  // namespace
}  // namespace zq
