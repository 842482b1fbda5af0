// The league rewards panel (template "LeagueRewards_LeaderBoardPanel" of bundle "leagues"): for
// one league, the milestones (fans targets with their rewards and the player's progress), the
// classification rewards (the top ranks, then the percentage tiers, the player's own marked) and
// the leaderboard around the player with the player's current classification reward.
//
// LeagueRewardsPanelPresenter turns the show-league-reward use case's answer into the scene's
// LeagueRewardsPanelModel and opens the panel; a leaderboard asked for a league whose
// classification is no longer available shows a notice instead. Names are cut to 9 characters
// (8 and "..." when longer); the server's positions count from 0 and are shown from 1. The
// template holds a fixed number of leaderboard rows: more users show the first rows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/leagues/uc_show_league_rewards_panel.h"
#include "economy/rewards/reward_layouts_loader.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/slider.h"
#include "screens/competition/p_leagues_panel.h"
#include "screens/home/p_main.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class LeagueRewardsPanelParams final : public AUiPresenterParams {
 public:
  LeagueRewardsPanelParams()
      : AUiPresenterParams("leagues", "LeagueRewards_LeaderBoardPanel", ELayers::UPPER_PANEL) {}
};

struct RankRewardEntryData {
  std::string Name;
  bool Claimed = false;
  bool Actual = false;
  bool ActiveYourPositionText = false;
  std::vector<Server::RewardInfo> Rewards;
};

struct MilestoneRewardEntryData {
  std::string Number;
  std::string Fans;
  std::string Percentage;
  float Progress = 0.f;
  std::string State;
  bool Claimed = false;
  std::vector<Server::RewardInfo> Rewards;
};

class LeagueRewardsPanelModel {
 public:
  void SetIsOpen(bool open) {
    IsOpen = open;
    if (!open && Closed) Closed();
  }

  std::function<void()> OnBackButtonPressed;
  std::function<void(int32_t tabId, ETabNames type)> OnTabSelected;
  std::function<void()> Closed;

  bool IsOpen = false;
  int32_t ActiveTab = 0;
  bool IsUserEnrolled = false;
  std::string UserTierText;
  std::string LeagueName;
  std::string FansValue;
  std::vector<RankRewardEntryData> RankRewards;
  std::optional<RankRewardEntryData> CurrentRankRewards;
  std::vector<MilestoneRewardEntryData> MilestoneRewards;
  std::vector<Server::UserLeagueLeaderboard> LeaderboardUsers;
  const std::map<ETabNames, std::string> ScreenTrackerTabNameMap = {
      {ETabNames::Leagues_Leaderboards, "Clasificacion"},
      {ETabNames::Leagues_RankRewards, "RankingRecompensas"},
      {ETabNames::Leagues_MilestoneRewards, "RankingHitos"}};
};

class LeagueRewardsPanelPresenter final
    : public IShowLeagueRewardsOutput,
      public std::enable_shared_from_this<LeagueRewardsPanelPresenter> {
 public:
  static constexpr size_t kNameLength = 9;
  // The most leaderboard rows kept from a reply: the panel draws the first of them, and a reply
  // of thousands is cut here rather than copied and renamed row by row.
  static constexpr size_t kMaxLeaderboardUsers = 50;

  explicit LeagueRewardsPanelPresenter(std::shared_ptr<LeagueRewardsPanelModel> model)
      : model_(std::move(model)) {}

  void Show(const LeagueRewardsOutputData& data) override;
  void OnBack();
  void OnTabSelected(int32_t tabId, ETabNames type);

  // A name of at most 9 characters as it is; a longer one as its first 8 and "...".
  static std::string ClampName(const std::string& name);
  static std::string RankText(int32_t index);
  // Empty for a negative index or one beyond the tiers.
  static std::string TierText(const Server::ClassificationRewardsData& rewards, int32_t index);
  static std::vector<RankRewardEntryData> RankEntries(const LeagueRewardsOutputData& data,
                                                      std::optional<RankRewardEntryData>& current);
  static std::vector<MilestoneRewardEntryData> MilestoneEntries(const LeagueEntity& league);

 private:
  void Subscribe();

  std::shared_ptr<LeagueRewardsPanelModel> model_;
  std::string leagueId_;
  std::string tier_;
  int32_t rewardIndex_ = 0;
  bool isUserOnTopRewards_ = false;
  bool tabSound_ = false;
  bool subscribed_ = false;
};

class P_LeaderboardEntry : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_LeaderboardEntry>& f) {
    f.Add("position", &P_LeaderboardEntry::position)
        .Add("name", &P_LeaderboardEntry::name)
        .Add("fans", &P_LeaderboardEntry::fans)
        .Add("background", &P_LeaderboardEntry::background)
        .Add("bestUnit", &P_LeaderboardEntry::bestUnit)
        .Add("avatarBackground", &P_LeaderboardEntry::avatarBackground);
  }
  // The avatar frame of the player's own row and of the others' (bundle "leagues").
  static constexpr const char* kLocalAvatar = "leagues/avatar_local.svg";
  static constexpr const char* kRemoteAvatar = "leagues/avatar_remote.svg";

  // The row's texts, the portrait of the user's best card (the placeholder without one) and the
  // player's own looks or the others'.
  void Configure(const Server::UserLeagueLeaderboard& user);

  engine::Ref<engine::Label> position;
  engine::Ref<engine::Label> name;
  engine::Ref<engine::Label> fans;
  engine::Ref<engine::Image> background;
  engine::Ref<P_BestUnit> bestUnit;
  engine::Ref<engine::Image> avatarBackground;
};

class P_RankRewardEntry : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_RankRewardEntry>& f) {
    f.Add("tier", &P_RankRewardEntry::tier)
        .Add("yourPosition", &P_RankRewardEntry::yourPosition)
        .Add("outlineGlow", &P_RankRewardEntry::outlineGlow)
        .Add("rewardsContainer", &P_RankRewardEntry::rewardsContainer);
  }
  void Configure(const RankRewardEntryData& data);
  void OnRecycled() override;

  engine::Ref<engine::Label> tier;
  engine::Ref<engine::GameObject> yourPosition;
  engine::Ref<engine::GameObject> outlineGlow;
  engine::Ref<engine::GameObject> rewardsContainer;

 private:
  std::unique_ptr<RewardLayoutsLoader> loader_;
};

class P_MilestoneRewardEntry : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_MilestoneRewardEntry>& f) {
    f.Add("state", &P_MilestoneRewardEntry::state)
        .Add("fans", &P_MilestoneRewardEntry::fans)
        .Add("progress", &P_MilestoneRewardEntry::progress)
        .Add("number", &P_MilestoneRewardEntry::number)
        .Add("claimed", &P_MilestoneRewardEntry::claimed)
        .Add("progressBarContainer", &P_MilestoneRewardEntry::progressBarContainer)
        .Add("progressBar", &P_MilestoneRewardEntry::progressBar)
        .Add("rewardsContainer", &P_MilestoneRewardEntry::rewardsContainer);
  }
  void Configure(const MilestoneRewardEntryData& data);
  void OnRecycled() override;

  engine::Ref<engine::Label> state;
  engine::Ref<engine::Label> fans;
  engine::Ref<engine::Label> progress;
  engine::Ref<engine::Label> number;
  engine::Ref<engine::GameObject> claimed;
  engine::Ref<engine::GameObject> progressBarContainer;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::GameObject> rewardsContainer;

 private:
  std::unique_ptr<RewardLayoutsLoader> loader_;
};

class P_LeagueRewardsPanel : public AUiPresenter<LeagueRewardsPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_LeagueRewardsPanel>& f) {
    f.Add("tabSelector", &P_LeagueRewardsPanel::tabSelector)
        .Add("backButton", &P_LeagueRewardsPanel::backButton)
        .Add("leaderboardRows", &P_LeagueRewardsPanel::leaderboardRows)
        .Add("leaderboardTier", &P_LeagueRewardsPanel::leaderboardTier)
        .Add("leaderboardContainer", &P_LeagueRewardsPanel::leaderboardContainer)
        .Add("notEnabledText", &P_LeagueRewardsPanel::notEnabledText)
        .Add("currentRewardContainer", &P_LeagueRewardsPanel::currentRewardContainer)
        .Add("noCurrentRewardText", &P_LeagueRewardsPanel::noCurrentRewardText)
        .Add("rankLeagueName", &P_LeagueRewardsPanel::rankLeagueName)
        .Add("rankTier", &P_LeagueRewardsPanel::rankTier)
        .Add("rankContainer", &P_LeagueRewardsPanel::rankContainer)
        .Add("milestoneLeagueName", &P_LeagueRewardsPanel::milestoneLeagueName)
        .Add("currentFansGroup", &P_LeagueRewardsPanel::currentFansGroup)
        .Add("currentFans", &P_LeagueRewardsPanel::currentFans)
        .Add("milestonesContainer", &P_LeagueRewardsPanel::milestonesContainer);
  }

  CommonButton* defaultBackButton() override { return backButton.Get(); }
  void Show(std::shared_ptr<LeagueRewardsPanelParams> parameters) override;
  void OnRecycled() override;
  void OnBackClicked();

  const std::vector<engine::Ref<P_RankRewardEntry>>& RankEntries() const;
  const std::vector<engine::Ref<P_MilestoneRewardEntry>>& MilestoneEntries() const;
  P_RankRewardEntry* CurrentReward() const { return current_.Get(); }

  engine::Ref<P_LeaguesTabSelector> tabSelector;
  engine::Ref<CommonButton> backButton;
  std::vector<engine::Ref<P_LeaderboardEntry>> leaderboardRows;
  engine::Ref<engine::Label> leaderboardTier;
  engine::Ref<engine::GameObject> leaderboardContainer;
  engine::Ref<engine::Label> notEnabledText;
  engine::Ref<engine::GameObject> currentRewardContainer;
  engine::Ref<engine::Label> noCurrentRewardText;
  engine::Ref<engine::Label> rankLeagueName;
  engine::Ref<engine::Label> rankTier;
  engine::Ref<engine::GameObject> rankContainer;
  engine::Ref<engine::Label> milestoneLeagueName;
  engine::Ref<engine::CanvasGroup> currentFansGroup;
  engine::Ref<engine::Label> currentFans;
  engine::Ref<engine::GameObject> milestonesContainer;

 protected:
  void Awake() override;

 private:
  void ShowLeaderboard();
  void ShowRankRewards();
  void ShowMilestones();
  void Recycle();

  std::shared_ptr<LeagueRewardsPanelModel> model_;
  std::shared_ptr<PrefabPoolHelper<P_RankRewardEntry>> rankEntries_;
  std::shared_ptr<PrefabPoolHelper<P_MilestoneRewardEntry>> milestoneEntries_;
  engine::Ref<P_RankRewardEntry> current_;
  int32_t activeTabId_ = -1;
  uint64_t showing_ = 0;
};

}  // namespace zq
