/*
 * Turns one league's data into display-ready texts and reward entries, and fills a panel with its
 * leaderboard, classification rewards and milestones. The presenter and the panel don't call each
 * other: they share a LeagueRewardsPanelModel, which carries the data one way and the back, tab
 * and close callbacks between them. The presenter has to fill the model before it opens the
 * window, because the panel reads the model while it is being shown. Reward cards come from prefab
 * pools and go back to them when the panel is recycled. A showing counter lets callbacks left from
 * an earlier showing recognise that they are stale.
 */
#include "screens/competition/league_rewards_panel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "backend/assets/uc_load_asset.h"
#include "economy/rewards/reward_info_parser.h"
#include "economy/rewards/reward_layouts_instantiator.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "match/engine/league/league_entity.h"
#include "screens/competition/competition_ui.h"
#include "screens/competition/p_leagues_panel.h"
#include "ui/cards/card_pictures.h"
#include "ui/manager/general_utils.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

using ClickListener = base::Callback<void()>;

// Turns a fraction into a whole percentage without the sign, with halves rounded away from zero:
// 0.25 gives "25" and 0.125 gives "13".
std::string Percent(float fraction) {
  return std::to_string(static_cast<int>(std::lround(100.0 * static_cast<double>(fraction))));
}

// Each reward entry makes its own loader through this on its first Configure and keeps it
// afterwards.
std::unique_ptr<RewardLayoutsLoader> NewLoader() {
  return std::make_unique<RewardLayoutsLoader>(std::make_shared<RewardInfoParser>(),
                                               std::make_shared<LeagueRewardLayoutsInstatiator>());
}

}  // namespace

// --- LeagueRewardsPanelPresenter

std::string LeagueRewardsPanelPresenter::ClampName(const std::string& name) {
  // Counted in characters, not bytes, so that a name in any script is cut between characters.
  std::vector<size_t> starts;
  for (size_t i = 0; i < name.size(); ++i) {
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so the bytes that
    // fail this test are the ones where a character starts.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  if (starts.size() <= kNameLength) return name;
  // starts[8] is the byte offset of the ninth character, so the cut keeps the eight before it.
  // "Alexandria" has 10 characters and becomes "Alexandr..."; for ten two-byte letters the cut
  // falls at byte 16.
  return name.substr(0, starts[kNameLength - 1]) + "...";
}

// Indexes count from 0 and ranks from 1, so index 0 reads as rank 1.
std::string LeagueRewardsPanelPresenter::RankText(int32_t index) {
  return competition::Text("league_rewards_classification_text_tier_rank",
                           {{"rank", std::to_string(index + 1)}});
}

// A tier stores only its upper bound, so the lower one is taken from the tier before it. With
// bounds 0.1 and 0.25, index 0 gives 1 to 10 and index 1 gives 10 to 25.
std::string LeagueRewardsPanelPresenter::TierText(const Server::ClassificationRewardsData& rewards,
                                                  int32_t index) {
  const auto& tiers = rewards.insideTheRangeRewards;
  // The sign is tested before the cast, because a negative index would turn into a huge size_t.
  if (index < 0 || static_cast<size_t>(index) >= tiers.size()) return "";
  const std::string min = index == 0 ? "1" : Percent(tiers[index - 1].withinRange);
  return competition::Text("league_rewards_classification_text_tier_percentage",
                           {{"valueMin", min}, {"valueMax", Percent(tiers[index].withinRange)}});
}

// Lists the top ranks first and the percentage tiers after them, and hands the player's own entry
// back through current. That is reset first, so it stays empty without a league, for a player who
// is not enrolled, or when the index matches no entry.
std::vector<RankRewardEntryData> LeagueRewardsPanelPresenter::RankEntries(
    const LeagueRewardsOutputData& data, std::optional<RankRewardEntryData>& current) {
  current.reset();
  std::vector<RankRewardEntryData> entries;
  if (!data.LeagueEntity) return entries;
  const Server::ClassificationRewardsData& rewards = data.LeagueEntity->ClassificationRewards();
  const bool enrolled = data.LeagueEntity->IsUserEnrolled();
  const auto add = [&](std::string name, const std::vector<Server::RewardInfo>& list, bool mine) {
    RankRewardEntryData entry;
    entry.Name = std::move(name);
    entry.Actual = mine;
    entry.ActiveYourPositionText = mine;
    entry.Rewards = list;
    if (mine) {
      // The copy has to be taken before entry is moved into the list below. It drops the position
      // marker but keeps Actual, so the separate card of the player's reward still glows.
      current = entry;
      current->ActiveYourPositionText = false;
    }
    entries.push_back(std::move(entry));
  };
  for (size_t k = 0; k < rewards.topRewards.size(); ++k) {
    // RewardIndex counts within one of the two lists, and IsUserOnTopRewards says which. Index 2
    // marks the third top rank when the flag is set and the third percentage tier when it is not,
    // so at most one entry is ever marked.
    add(RankText(static_cast<int32_t>(k)), rewards.topRewards[k].rewards,
        enrolled && data.IsUserOnTopRewards && static_cast<int32_t>(k) == data.RewardIndex);
  }
  for (size_t k = 0; k < rewards.insideTheRangeRewards.size(); ++k) {
    add(TierText(rewards, static_cast<int32_t>(k)), rewards.insideTheRangeRewards[k].rewards,
        enrolled && !data.IsUserOnTopRewards && static_cast<int32_t>(k) == data.RewardIndex);
  }
  return entries;
}

std::vector<MilestoneRewardEntryData> LeagueRewardsPanelPresenter::MilestoneEntries(
    const LeagueEntity& league) {
  std::vector<MilestoneRewardEntryData> entries;
  const auto& milestones = league.Milestones();
  for (size_t i = 0; i < milestones.size(); ++i) {
    // The player's fans in the league (none when not enrolled) over the target; a target of no
    // fans is reached.
    const int32_t needed = milestones[i].accumulatedFansNeeded;
    // The test on the target also keeps zero out of the divisor. 50 fans of 200 give 0.25, and 300
    // of 200 are capped at 1.
    const float progress =
        needed <= 0
            ? 1.f
            : std::min(1.f, static_cast<float>(league.CurrentFans()) / static_cast<float>(needed));
    MilestoneRewardEntryData entry;
    entry.Claimed = progress >= 1.f;
    entry.Number = std::to_string(i + 1);
    entry.Progress = progress;
    const std::string target = std::to_string(milestones[i].accumulatedFansNeeded);
    // A reached milestone shows the target alone; one still open shows the player's fans together
    // with the target.
    entry.Fans = entry.Claimed
                     ? target
                     : competition::Text("league_rewards_milestones_text_milestone_counter_value",
                                         {{"fans", std::to_string(league.CurrentFans())},
                                          {"milestoneFans", target}});
    entry.Percentage = competition::Text("league_rewards_milestones_text_progress_bar",
                                         {{"percentage", Percent(progress)}});
    // State stays empty for a player who is not enrolled, which leaves the entry's status label
    // blank.
    if (league.IsUserEnrolled()) {
      entry.State =
          competition::Text(entry.Claimed ? "league_rewards_milestones_text_status_completed"
                                          : "league_rewards_milestones_text_status_in_progress");
    }
    entry.Rewards = milestones[i].rewards;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Connects the model's callbacks once per presenter, however often Show runs. It can't move to the
// constructor, where weak_from_this() is still empty, and the presenter must be owned by a
// shared_ptr for the callbacks to reach it.
void LeagueRewardsPanelPresenter::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  // The presenter owns the model and the model stores these callbacks, so capturing a shared_ptr
  // here would form a cycle that keeps both alive.
  std::weak_ptr<LeagueRewardsPanelPresenter> weak = weak_from_this();
  model_->OnBackButtonPressed = [weak] {
    if (auto self = weak.lock()) self->OnBack();
  };
  model_->OnTabSelected = [weak](int32_t id, ETabNames type) {
    if (auto self = weak.lock()) self->OnTabSelected(id, type);
  };
}

// Both early returns come before any of the model's data is written, so a refused request leaves
// the values of the previous league in place and does not open the panel.
void LeagueRewardsPanelPresenter::Show(const LeagueRewardsOutputData& data) {
  Subscribe();
  if (data.LeagueRewardTab == LeagueRewardTabs::Leaderboard && !data.IsLeaderboardDataAvailable) {
    auto popup = ObjectPool::Get<Generic1ButtonPopupParams>();
    popup->Title = competition::Text("league_popup_expired_classification_title");
    popup->Message = competition::Text("league_popup_expired_classification_description");
    popup->ButtonText = competition::Text("league_popup_expired_classification_button_accept");
    popup->ButtonCallback = [] {};
    popup->ButtonCloseCallback = [] {};
    competition::ShowWindow(popup);
    return;
  }
  if (!data.LeagueEntity) {
    LoggerUtil::LogError(LoggerTags::Default, "League rewards without their league");
    return;
  }
  const LeagueEntity& league = *data.LeagueEntity;
  // These four values are kept because the tab telemetry is sent later, when data is no longer at
  // hand.
  leagueId_ = league.LeagueId();
  tier_ = league.Tier();
  rewardIndex_ = data.RewardIndex;
  isUserOnTopRewards_ = data.IsUserOnTopRewards;
  // With RewardIndex 0 this is the text of rank 1 for a top player, and otherwise that of the
  // first percentage tier. It is filled in for players who are not enrolled too, so the panel
  // decides whether to show it.
  model_->UserTierText = data.IsUserOnTopRewards
                             ? RankText(data.RewardIndex)
                             : TierText(league.ClassificationRewards(), data.RewardIndex);
  const size_t tiers = league.ClassificationRewards().insideTheRangeRewards.size();
  // This only logs: TierText has already answered such an index with an empty text. The sign is
  // checked before the cast here as well.
  if (league.IsUserEnrolled() && !data.IsUserOnTopRewards && data.RewardIndex >= 0 &&
      static_cast<size_t>(data.RewardIndex) >= tiers) {
    LoggerUtil::LogWarning(LoggerTags::Default,
                           "League {0}: reward index {1} is beyond its {2} tiers; no tier shown",
                           leagueId_, data.RewardIndex, tiers);
  }
  model_->IsOpen = true;
  model_->LeagueName = competition::Text(league.LeagueUiConfiguration().nameKey);
  model_->FansValue = std::to_string(league.CurrentFans());
  model_->IsUserEnrolled = league.IsUserEnrolled();
  // The tab travels as a plain number and OnTabSelected casts it back, so the selector's tab ids
  // must match the values of LeagueRewardTabs.
  model_->ActiveTab = static_cast<int32_t>(data.LeagueRewardTab);
  const std::vector<Server::UserLeagueLeaderboard>& users = data.LeaderboardUsers;
  const size_t kept = std::min(users.size(), kMaxLeaderboardUsers);
  if (kept < users.size()) {
    LoggerUtil::LogWarning(LoggerTags::Default,
                           "League {0}: a leaderboard of {1} rows, the first {2} kept", leagueId_,
                           users.size(), kept);
  }
  // The rows are copied into the model first, so the renumbering and name cutting below leave the
  // caller's data untouched.
  model_->LeaderboardUsers.assign(users.begin(), users.begin() + static_cast<std::ptrdiff_t>(kept));
  for (Server::UserLeagueLeaderboard& user : model_->LeaderboardUsers) {
    user.position += 1;
    user.name = ClampName(user.name);
  }
  // The second argument is an output: this call also sets or clears the player's current reward in
  // the model.
  model_->RankRewards = RankEntries(data, model_->CurrentRankRewards);
  model_->MilestoneRewards = MilestoneEntries(league);
  LoggerUtil::Log(LoggerTags::Default, "League rewards of {0}: {1} rows, tab {2}", leagueId_,
                  model_->LeaderboardUsers.size(), model_->ActiveTab);
  // The model must be complete by this point, since the panel draws from it and gets nothing
  // through the parameters.
  competition::ShowWindow(ObjectPool::Get<LeagueRewardsPanelParams>());
  // Set only after the window call, so on a first opening the initial tab selection, if reported
  // during that call, makes no button sound.
  tabSound_ = true;
}

// SetIsOpen(false) runs the model's Closed callback, and that is what closes the panel. Turning
// the tab sound off makes the next opening start silent again.
void LeagueRewardsPanelPresenter::OnBack() {
  competition::Play(Sound::CancelExit);
  model_->SetIsOpen(false);
  tabSound_ = false;
}

// Reached both by a tap and by the panel's own initial selection, so the opening tab is reported
// to telemetry and screen tracking as well.
void LeagueRewardsPanelPresenter::OnTabSelected(int32_t tabId, ETabNames type) {
  if (tabSound_) competition::Play(Sound::Button);
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(PlayerLeagueRewardsSectionTelemetryEvent(
        leagueId_, tier_, rewardIndex_, rewardIndex_, static_cast<LeagueRewardTabs>(tabId),
        isUserOnTopRewards_));
  }
  // Only tabs listed in the model's map are tracked as screens; any other type is passed over.
  const auto name = model_->ScreenTrackerTabNameMap.find(type);
  if (name != model_->ScreenTrackerTabNameMap.end()) competition::TrackScreen(name->second);
}

// --- Entries

void P_LeaderboardEntry::Configure(const Server::UserLeagueLeaderboard& user) {
  competition::SetText(position, std::to_string(user.position));
  competition::SetText(name, user.name);
  competition::SetText(fans, std::to_string(user.fans));
  // The player's own row stands out in green.
  if (background) {
    // Rows are reused between showings, so both colours are set explicitly; otherwise a row that
    // once held the player would stay green for someone else. The avatar frame below follows the
    // same rule.
    background->SetColor(user.isLocalPlayer ? engine::Color(0.18f, 0.62f, 0.36f)
                                            : engine::Color(0.15f, 0.2f, 0.42f));
  }
  if (avatarBackground) {
    engine::Sprite frame;
    frame.name = user.isLocalPlayer ? kLocalAvatar : kRemoteAvatar;
    frame.size = {80.f, 80.f};
    avatarBackground->SetSprite(frame);
  }
  if (bestUnit) {
    bestUnit->Setup(user.bestUnit.empty() ? CardPictures::kPortraitPlaceholder : user.bestUnit);
  }
}

// Sets every visual state on each call, off as well as on, because a pooled entry still carries
// the look of its previous use.
void P_RankRewardEntry::Configure(const RankRewardEntryData& data) {
  competition::SetText(tier, data.Name);
  if (outlineGlow) outlineGlow->SetActive(data.Actual);
  if (yourPosition) yourPosition->SetActive(data.ActiveYourPositionText);
  // The loader outlives recycling, so an entry taken from the pool again reuses the one it has.
  if (!loader_) loader_ = NewLoader();
  loader_->LoadRewards(data.Rewards, rewardsContainer.Get(), nullptr);
}

// The rewards are recycled before the base class handles the entry, so they don't remain under a
// card that is later reused with other data.
void P_RankRewardEntry::OnRecycled() {
  if (loader_) loader_->RecycleRewards();
  PoolableComponent::OnRecycled();
}

void P_MilestoneRewardEntry::Configure(const MilestoneRewardEntryData& data) {
  competition::SetText(number, data.Number);
  competition::SetText(fans, data.Fans);
  competition::SetText(progress, data.Percentage);
  competition::SetText(state, data.State);
  if (claimed) claimed->SetActive(data.Claimed);
  // The claimed mark and the progress bar exclude each other: a reached milestone shows the first,
  // an open one the second.
  if (progressBarContainer) progressBarContainer->SetActive(!data.Claimed);
  if (progressBar) progressBar->SetValue(data.Progress);
  if (!loader_) loader_ = NewLoader();
  loader_->LoadRewards(data.Rewards, rewardsContainer.Get(), nullptr);
}

void P_MilestoneRewardEntry::OnRecycled() {
  if (loader_) loader_->RecycleRewards();
  PoolableComponent::OnRecycled();
}

// --- P_LeagueRewardsPanel

void P_LeagueRewardsPanel::Awake() {
  AUiPresenter::Awake();
  if (backButton) {
    backButton->AddListener(ClickListener::Bind(this, &P_LeagueRewardsPanel::OnBackClicked));
  }
  if (tabSelector) {
    engine::Ref<P_LeagueRewardsPanel> self(this);
    tabSelector->Setup("league_rewards_tab_", [self](ETabNames type) {
      if (!self || !self->model_ || !self->tabSelector) return;
      P_TypeSelectorTab* tab = self->tabSelector->SelectedTab();
      // Choosing the tab that is already active goes no further, so it causes no second sound,
      // telemetry event or screen record.
      if (!tab || tab->TabId() == self->activeTabId_) return;
      self->activeTabId_ = tab->TabId();
      if (self->model_->OnTabSelected) self->model_->OnTabSelected(tab->TabId(), type);
    });
  }
}

// Resolves the model, connects its close callback, selects the opening tab and fills all three
// sections at once, so changing tabs later needs no new data.
void P_LeagueRewardsPanel::Show(std::shared_ptr<LeagueRewardsPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // Each showing gets its own number. The callbacks below capture it and do nothing once it has
  // changed.
  ++showing_;
  model_ = Containers::TryResolve<LeagueRewardsPanelModel>();
  if (!model_) {
    LoggerUtil::LogError(LoggerTags::Default, "The league rewards have no model in this scene");
    Close();
    return;
  }
  engine::Ref<P_LeagueRewardsPanel> self(this);
  const uint64_t showing = showing_;
  // The model is shared and may outlast this showing. The number check stops an old callback from
  // closing a panel that has since been shown again.
  model_->Closed = [self, showing] {
    if (self && self->IsShown() && self->showing_ == showing) self->Close();
  };
  // No tab has been reported yet in this showing. Without the reset, reopening on the tab used
  // last would look like a repeat and go unreported.
  activeTabId_ = -1;
  if (tabSelector) tabSelector->OnTabSelected(model_->ActiveTab);
  ShowLeaderboard();
  ShowRankRewards();
  ShowMilestones();
  AnimateOnDataLoaded();
}

void P_LeagueRewardsPanel::ShowLeaderboard() {
  const auto& users = model_->LeaderboardUsers;
  for (size_t j = 0; j < leaderboardRows.size(); ++j) {
    if (!leaderboardRows[j]) continue;
    // With 10 rows and 4 users, rows 0 to 3 are filled and 4 to 9 hidden. Hiding matters because
    // the rows belong to the template and keep the users of an earlier showing.
    const bool shown = j < users.size();
    leaderboardRows[j]->GetGameObject().SetActive(shown);
    if (shown) leaderboardRows[j]->Configure(users[j]);
  }
  competition::SetText(leaderboardTier, model_->UserTierText);
  if (leaderboardContainer) leaderboardContainer->SetActive(model_->IsUserEnrolled);
  if (notEnabledText) notEnabledText->GetGameObject().SetActive(!model_->IsUserEnrolled);
  // Enrolment alone is not enough: an enrolled player whose index matches no entry has no current
  // reward and sees the notice instead.
  const bool hasReward = model_->IsUserEnrolled && model_->CurrentRankRewards.has_value();
  if (noCurrentRewardText) noCurrentRewardText->GetGameObject().SetActive(!hasReward);
  if (!hasReward) return;
  // The player's card and the list in ShowRankRewards draw on this one pool, so whichever method
  // runs first creates it and Recycle clears both together.
  if (!rankEntries_) rankEntries_ = ObjectPool::Get<PrefabPoolHelper<P_RankRewardEntry>>();
  std::shared_ptr<PrefabPoolHelper<P_RankRewardEntry>> pool = rankEntries_;
  engine::Ref<P_LeagueRewardsPanel> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_RankRewardEntry>(competition::kLeaguesBundle, "RankRewardEntry",
                                     LoadingAssetType::Synchronous)
      .OnSuccess([self, showing, pool](const std::shared_ptr<P_RankRewardEntry>& prefab) {
        // The panel may be gone, recycled or shown again by the time a load answers; a stale
        // answer must not add cards to it.
        if (!self || self->showing_ != showing || !self->model_) return;
        pool->RegisterPrefab(prefab.get());
        P_RankRewardEntry* entry = pool->GetNewInstance(self->currentRewardContainer.Get(), false);
        if (!entry || !self->model_->CurrentRankRewards) return;
        entry->Configure(*self->model_->CurrentRankRewards);
        self->current_ = entry;
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_LeagueRewardsPanel::ShowRankRewards() {
  competition::SetText(rankLeagueName, model_->LeagueName);
  // UserTierText can hold a text for a player who is not enrolled, so it is blanked here.
  competition::SetText(rankTier, model_->IsUserEnrolled ? model_->UserTierText : "");
  if (!rankEntries_) rankEntries_ = ObjectPool::Get<PrefabPoolHelper<P_RankRewardEntry>>();
  // The callback holds its own reference to the pool, which keeps it alive until the load has
  // answered.
  std::shared_ptr<PrefabPoolHelper<P_RankRewardEntry>> pool = rankEntries_;
  engine::Ref<P_LeagueRewardsPanel> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_RankRewardEntry>(competition::kLeaguesBundle, "RankRewardEntry",
                                     LoadingAssetType::Synchronous)
      .OnSuccess([self, showing, pool](const std::shared_ptr<P_RankRewardEntry>& prefab) {
        if (!self || self->showing_ != showing || !self->model_) return;
        pool->RegisterPrefab(prefab.get());
        // Cards are created in model order, top ranks before percentage tiers, and one that can't
        // be created is skipped without stopping the rest.
        for (const RankRewardEntryData& data : self->model_->RankRewards) {
          P_RankRewardEntry* entry = pool->GetNewInstance(self->rankContainer.Get(), false);
          if (entry) entry->Configure(data);
        }
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Works like ShowRankRewards but with its own pool, since the milestone cards are a different
// prefab. The milestones are listed for everyone, while the player's fan count is visible only
// when enrolled.
void P_LeagueRewardsPanel::ShowMilestones() {
  competition::SetGroupVisible(currentFansGroup, model_->IsUserEnrolled);
  competition::SetText(currentFans, model_->FansValue);
  competition::SetText(milestoneLeagueName, model_->LeagueName);
  if (!milestoneEntries_) {
    milestoneEntries_ = ObjectPool::Get<PrefabPoolHelper<P_MilestoneRewardEntry>>();
  }
  std::shared_ptr<PrefabPoolHelper<P_MilestoneRewardEntry>> pool = milestoneEntries_;
  engine::Ref<P_LeagueRewardsPanel> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_MilestoneRewardEntry>(competition::kLeaguesBundle, "MilestonRewardEntry",
                                          LoadingAssetType::Synchronous)
      .OnSuccess([self, showing, pool](const std::shared_ptr<P_MilestoneRewardEntry>& prefab) {
        if (!self || self->showing_ != showing || !self->model_) return;
        pool->RegisterPrefab(prefab.get());
        for (const MilestoneRewardEntryData& data : self->model_->MilestoneRewards) {
          P_MilestoneRewardEntry* entry =
              pool->GetNewInstance(self->milestonesContainer.Get(), false);
          if (entry) entry->Configure(data);
        }
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

const std::vector<engine::Ref<P_RankRewardEntry>>& P_LeagueRewardsPanel::RankEntries() const {
  // The method returns a reference, so before the pool exists it needs an empty list that outlives
  // the call.
  static const std::vector<engine::Ref<P_RankRewardEntry>> none;
  return rankEntries_ ? rankEntries_->GetAllInstances() : none;
}

const std::vector<engine::Ref<P_MilestoneRewardEntry>>& P_LeagueRewardsPanel::MilestoneEntries()
    const {
  static const std::vector<engine::Ref<P_MilestoneRewardEntry>> none;
  return milestoneEntries_ ? milestoneEntries_->GetAllInstances() : none;
}

// The panel doesn't close itself here. It passes the press to the presenter, which plays the sound
// and closes it through the model's Closed callback.
void P_LeagueRewardsPanel::OnBackClicked() {
  if (IsShown() && model_ && model_->OnBackButtonPressed) model_->OnBackButtonPressed();
}

// Returns the cards but keeps the pools for the next showing. current_ points at one of the
// recycled cards, so it is cleared too.
void P_LeagueRewardsPanel::Recycle() {
  if (rankEntries_) rankEntries_->RecycleAllInstances();
  if (milestoneEntries_) milestoneEntries_->RecycleAllInstances();
  current_ = nullptr;
}

void P_LeagueRewardsPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Raising the number makes every callback of the ended showing stale, even before the panel is
  // shown again.
  ++showing_;
  Recycle();
  // Closed is removed before the reference is dropped, because the model can live on with other
  // owners and would keep a callback to a recycled panel.
  if (model_) model_->Closed = nullptr;
  model_.reset();
}

}  // namespace zq
