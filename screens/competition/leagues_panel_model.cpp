/*
 * Turns leagues into the display data of the leagues panel and answers what the panel and its
 * cards send back. ShowLeagues builds one entry per league, stores the list and the notice of
 * finished leagues in the shared model, then asks for the window, which reads the model. Button
 * presses, tab changes and ended countdowns return through callbacks that Subscribe places on that
 * model. A command that changes the list stores a new one with SetData and then raises
 * LeaguesUpdated, so the open panel redraws from data already in place. Closing goes through
 * SetIsOpen(false), which raises Closed.
 */
#include "screens/competition/leagues_panel_model.h"

#include <cmath>
#include <cstdio>

#include "economy/leagues/uc_collect_league_rewards.h"
#include "economy/leagues/uc_line_up_builder.h"
#include "economy/leagues/uc_show_league_rewards_panel.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/time.h"
#include "screens/competition/competition_ui.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/competition_panel_params.h"

namespace zq {

namespace {

// One known metal at either end is enough to count as a requirement. MakeEntry then copies both
// ends, so the other may still hold a metal outside the three, and code that draws it has to cope
// with that.
bool HasRequirements(const Server::LeagueRequirements& requirements) {
  const auto known = [](Server::EMetalType metal) {
    return metal == Server::EMetalType::BRONZE || metal == Server::EMetalType::SILVER ||
           metal == Server::EMetalType::GOLD;
  };
  return known(requirements.minUnit.metal) || known(requirements.maxUnit.metal);
}

std::string MetalName(Server::EMetalType metal) {
  return competition::Text("frame_name_" + std::to_string(static_cast<int32_t>(metal)));
}

// Two digits are kept after the point, so 1.5 gives 1.50 and 2 gives 2.00. The buffer bounds the
// text: a longer number is cut at 31 characters instead of overrunning it.
std::string TwoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// Rewards that cannot be read are left out, so the result can be shorter than the milestone's list
// or even empty. Empty is not the same as absent: MakeEntry leaves MilestoneRewards unset only
// when there is no current milestone.
std::vector<MilestoneCarouselConfiguration> CarouselOf(const Server::LeagueMilestone& milestone) {
  std::vector<MilestoneCarouselConfiguration> items;
  for (const Server::RewardInfo& reward : milestone.rewards) {
    MilestoneCarouselConfiguration item;
    item.timeVisible = LeaguesPanelPresenter::kMilestoneRewardSeconds;
    Server::Currency currency;
    if (reward.type == Server::ERewardType::UNIT) {
      // A card still to be won: it has a catalog id and no instance of the player's yet.
      Server::Result<Server::Unit> unit = reward.ReadDataAs<Server::Unit>();
      if (!unit || unit->unitId.empty()) {
        LoggerUtil::LogError(LoggerTags::Default, "A milestone card that does not read is skipped");
        continue;
      }
      item.Unit = *unit;
    } else if (RewardInfoParser::ReadCurrency(reward, currency).IsSuccess()) {
      item.Currency = currency;
    } else {
      LoggerUtil::LogError(LoggerTags::Default, "A milestone reward that does not read is skipped");
      continue;
    }
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

LeaguesPanelPresenter::LeaguesPanelPresenter(std::shared_ptr<LeaguesPanelModel> model,
                                             std::function<base::TimePoint()> now)
    : model_(std::move(model)), now_(std::move(now)) {}

// weak_from_this gives an empty pointer until a shared_ptr owns the presenter, so this runs from
// ShowLeagues and not from the constructor. A presenter that no shared_ptr owns would leave the
// callbacks with nothing to lock.
void LeaguesPanelPresenter::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  // The model lives in the same scene container as the presenter: a weak reference keeps the
  // pair from holding each other.
  std::weak_ptr<LeaguesPanelPresenter> weak = weak_from_this();
  model_->BackButtonPressed = [weak] {
    if (auto self = weak.lock()) self->OnBack();
  };
  model_->TabSelected = [weak](ETabNames tab) {
    if (auto self = weak.lock()) self->OnTabSelected(tab);
  };
  model_->EntryCommand = [weak](LeagueEntryCommand command,
                                const std::shared_ptr<LeagueEntryViewData>& entry) {
    if (auto self = weak.lock()) self->OnEntryCommand(command, entry);
  };
}

std::shared_ptr<LeagueEntryViewData> LeaguesPanelPresenter::MakeEntry(const LeagueEntity& league,
                                                                      base::TimePoint now) {
  auto entry = std::make_shared<LeagueEntryViewData>();
  entry->LeagueId = league.LeagueId();
  entry->StartTime = now;
  const int64_t nowMillis = base::ToUnixMillis(now);
  // Milliseconds are rounded to whole seconds, with halves going to the even second in the default
  // rounding mode: 90,500 ms left gives 90 and 91,500 gives 92. A league well past its end gets a
  // negative duration.
  entry->DurationInSeconds = static_cast<int64_t>(
      std::nearbyint(static_cast<double>(league.LeagueTime().end - nowMillis) / 1000.0));

  Server::LeagueMilestone milestone;
  const bool hasMilestone = league.GetCurrentMilestone(milestone);
  if (hasMilestone) entry->MilestoneRewards = CarouselOf(milestone);
  entry->MilestoneStatusText = competition::Text(hasMilestone ? "league_text_milestones_next"
                                                              : "league_text_milestones_completed");
  entry->MilestoneProgress =
      hasMilestone
          ? competition::Text("league_text_milestone_counter_value",
                              {{"fans", std::to_string(league.CurrentFans())},
                               {"milestoneFans", std::to_string(milestone.accumulatedFansNeeded)}})
          : competition::Text("league_text_milestone_counter_max");

  const Server::LeagueRequirements& requirements = league.GetRequirements();
  if (HasRequirements(requirements)) {
    entry->Requirements =
        LeagueEntryRequirementViewData{requirements.minUnit.metal, requirements.minUnit.star,
                                       requirements.maxUnit.metal, requirements.maxUnit.star};
    entry->DescriptionText = competition::Text(
        "league_description_main", {{"minRank", std::to_string(requirements.minUnit.star)},
                                    {"minMetal", MetalName(requirements.minUnit.metal)},
                                    {"maxRank", std::to_string(requirements.maxUnit.star)},
                                    {"maxMetal", MetalName(requirements.maxUnit.metal)}});
  }
  entry->IsFinished = league.IsFinished(now);
  entry->IsUserEnrolled = league.IsUserEnrolled();
  entry->LeagueName = competition::Text(league.LeagueUiConfiguration().nameKey);
  entry->PanelImageName = league.LeagueUiConfiguration().panelImage;
  entry->Streak = std::to_string(league.LeagueState().winStreak);
  entry->FansMultiplier =
      competition::Text("league_text_multiplier_value",
                        {{"multiplier", TwoDecimals(league.LeagueState().fansMultiplier)}});
  entry->UserFans = std::to_string(league.CurrentFans());
  return entry;
}

std::optional<LeaguesPendingToClaimPopupViewData> LeaguesPanelPresenter::PendingNotice(
    const std::vector<std::shared_ptr<LeagueEntity>>& leagues, base::TimePoint now) {
  // The search stops at the first finished league because the texts name no league: one finished
  // league or five give the same notice. Null items are passed over.
  for (const auto& league : leagues) {
    if (!league || !league->IsFinished(now)) continue;
    return LeaguesPendingToClaimPopupViewData{
        competition::Text("league_popup_finished_league_title"),
        competition::Text("league_popup_finished_league_description"),
        competition::Text("league_popup_finished_league_button")};
  }
  return std::nullopt;
}

void LeaguesPanelPresenter::ShowLeagues(const std::vector<std::shared_ptr<LeagueEntity>>& leagues) {
  Subscribe();
  model_->IsOpen = true;
  // Both clocks are read once for the whole list, so cards made together agree on what has
  // finished and count down from the same instant. An empty now_ falls back to base::UtcNow.
  const base::TimePoint now = now_ ? now_() : base::UtcNow();
  const double realtime = engine::Time::RealtimeSinceStartupAsDouble();
  LeaguesPanelModel::Entries entries;
  entries.reserve(leagues.size());
  for (const auto& league : leagues) {
    if (!league) continue;
    entries.push_back(MakeEntry(*league, now));
    entries.back()->StartRealtime = realtime;
  }
  // Cards and notice go into the model before the window is asked for, since the panel's Show
  // builds from them and opens the popup when the notice is set.
  model_->SetData(std::move(entries));
  model_->SetLeaguesPendingToClaimData(PendingNotice(leagues, now));
  LoggerUtil::Log(LoggerTags::Default, "Leagues listed: {0}",
                  model_->LeagueEntriesViewData().size());
  competition::ShowWindow(ObjectPool::Get<LeaguesPanelViewParams>());
  // Raised after ShowWindow, so on a first opening a tab selected during that call makes no button
  // sound.
  tabSound_ = true;
}

void LeaguesPanelPresenter::OnEntryCommand(LeagueEntryCommand command,
                                           const std::shared_ptr<LeagueEntryViewData>& entry) {
  if (!entry) return;
  switch (command) {
    case LeagueEntryCommand::Enter:
    case LeagueEntryCommand::Continue: {
      competition::Play(Sound::Button);
      model_->SetIsOpen(false);
      if (auto builder = Containers::TryResolve<IShowLineUpBuilder>()) {
        builder->Show(entry->LeagueId);
      } else {
        LoggerUtil::LogWarning(LoggerTags::Default, "No league line-up is bound in this scene");
      }
      return;
    }
    case LeagueEntryCommand::Collect: {
      competition::Play(Sound::Button);
      // The command works on a copy of the list and matches the entry by pointer, so an entry no
      // longer listed erases nothing. The removal and redraw come before the rewards are asked for
      // and do not wait for an answer.
      LeaguesPanelModel::Entries entries = model_->LeagueEntriesViewData();
      std::erase(entries, entry);
      model_->SetData(std::move(entries));
      if (model_->LeaguesUpdated) model_->LeaguesUpdated();
      LoggerUtil::Log(LoggerTags::Default, "League {0} collected", entry->LeagueId);
      if (auto collect = Containers::TryResolve<ICollectLeagueRewards>()) {
        collect->Collect(entry->LeagueId);
      }
      return;
    }
    case LeagueEntryCommand::Finished:
      FinishLeague(entry);
      return;
    case LeagueEntryCommand::Header:
      competition::Play(Sound::Button);
      // Only the flag changes here. P_LeagueEntry::Raise compares it before and after the call and
      // opens or folds the text itself, so no rebuild is needed.
      entry->IsDescriptionOpened = !entry->IsDescriptionOpened;
      return;
    case LeagueEntryCommand::Leaderboard:
    case LeagueEntryCommand::ViewRewards: {
      competition::Play(Sound::Button);
      const LeagueRewardTabs tab = command == LeagueEntryCommand::Leaderboard
                                       ? LeagueRewardTabs::Leaderboard
                                       : LeagueRewardTabs::Milestones;
      if (auto rewards = Containers::TryResolve<IShowLeagueReward>()) {
        rewards->Show(entry->LeagueId, tab);
      } else {
        LoggerUtil::LogWarning(LoggerTags::Default, "No league rewards panel is bound here");
      }
      return;
    }
  }
}

// The ended card is replaced, not edited: a finished copy goes to the end of the list if the
// player is enrolled. With A and B running and C finished, the end of A gives B, C, A when
// enrolled and B, C when not.
void LeaguesPanelPresenter::FinishLeague(const std::shared_ptr<LeagueEntryViewData>& entry) {
  LeaguesPanelModel::Entries entries = model_->LeagueEntriesViewData();
  const auto at = std::find(entries.begin(), entries.end(), entry);
  // A card already gone (collected, or finished once) is not counted again.
  if (at == entries.end() || entry->IsFinished) return;
  entries.erase(at);
  if (entry->IsUserEnrolled) {
    auto finished = std::make_shared<LeagueEntryViewData>(*entry);
    finished->IsUserEnrolled = true;
    finished->IsFinished = true;
    finished->IsDescriptionOpened = false;
    entries.push_back(std::move(finished));
  }
  LoggerUtil::Log(LoggerTags::Default, "League {0} ended on the panel", entry->LeagueId);
  model_->SetData(std::move(entries));
  if (model_->LeaguesUpdated) model_->LeaguesUpdated();
}

void LeaguesPanelPresenter::OnBack() {
  competition::Play(Sound::CancelExit);
  model_->SetIsOpen(false);
  competition::ShowWindow(ObjectPool::Get<CompetitionPanelParams>());
  // Switched off again so the tab the panel selects while it next opens is silent.
  tabSound_ = false;
}

void LeaguesPanelPresenter::OnTabSelected(ETabNames tab) {
  if (tabSound_) competition::Play(Sound::Button);
  const auto name = model_->ScreenTrackerTabNameMap.find(tab);
  if (name != model_->ScreenTrackerTabNameMap.end()) competition::TrackScreen(name->second);
}

}  // namespace zq
