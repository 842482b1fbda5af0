// The leagues panel's data: one LeagueEntryViewData per league card, the scene's single
// LeaguesPanelModel holding them in display order, and LeaguesPanelPresenter, which turns the
// leagues the show-leagues use case hands out into cards and answers the cards' buttons.
//
//   auto model = std::make_shared<LeaguesPanelModel>();
//   auto presenter = std::make_shared<LeaguesPanelPresenter>(model, [] { return ServerNow(); });
//   presenter->ShowLeagues(leagues);   // the panel ("leagues"/"LeaguePanel") opens
//
// A card's values are fixed when it is made. Its countdown runs on the engine clock; when it
// ends, an enrolled league moves to the finished tab and any other league leaves the panel.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/time.h"
#include "economy/leagues/uc_show_leagues_panel.h"
#include "frame/telemetry/store_telemetry_types.h"
#include "records/shared_values.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class LeaguesPanelViewParams final : public AUiPresenterParams {
 public:
  LeaguesPanelViewParams() : AUiPresenterParams("leagues", "LeaguePanel", ELayers::UPPER_PANEL) {}
};

struct LeagueEntryRequirementViewData {
  Server::EMetalType MinMetalRequirement = Server::EMetalType::BRONZE;
  int32_t MinStarsRequirement = 0;
  Server::EMetalType MaxMetalRequirement = Server::EMetalType::BRONZE;
  int32_t MaxStarsRequirement = 0;
};

struct LeaguesPendingToClaimPopupViewData {
  std::string TitleText;
  std::string DescriptionText;
  std::string ButtonText;
};

// One reward of the milestone the carousel shows, and how long it stays before the next.
struct MilestoneCarouselConfiguration {
  float timeVisible = 5.f;
  std::optional<Server::Unit> Unit;
  std::optional<Server::Currency> Currency;
};

struct LeagueEntryViewData {
  std::string LeagueId;
  bool IsUserEnrolled = false;
  bool IsFinished = false;
  std::string MilestoneProgress;
  // None when every milestone is reached.
  std::optional<std::vector<MilestoneCarouselConfiguration>> MilestoneRewards;
  std::string MilestoneStatusText;
  // None when the league asks nothing of its cards.
  std::optional<LeagueEntryRequirementViewData> Requirements;
  base::TimePoint StartTime{};
  int64_t DurationInSeconds = 0;
  // The application's real-time clock when the card was made: its countdown runs from there,
  // whenever the card is drawn again.
  double StartRealtime = 0;
  std::string LeagueName;
  std::string PanelImageName;
  std::string Streak;
  std::string FansMultiplier;
  std::string UserFans;
  std::string DescriptionText;
  bool IsDescriptionOpened = false;
};

enum class LeagueEntryCommand {
  Header,
  Leaderboard,
  ViewRewards,
  Continue,
  Enter,
  Finished,
  Collect,
};

class LeaguesPanelModel {
 public:
  using Entries = std::vector<std::shared_ptr<LeagueEntryViewData>>;

  const Entries& LeagueEntriesViewData() const { return _leagueEntriesViewData; }
  void SetData(Entries entries) { _leagueEntriesViewData = std::move(entries); }
  void SetLeaguesPendingToClaimData(std::optional<LeaguesPendingToClaimPopupViewData> data) {
    LeaguesPendingToClaim = std::move(data);
  }
  void SetIsOpen(bool open) {
    IsOpen = open;
    if (!open && Closed) Closed();
  }

  // Raised by the panel and its cards, answered by the presenter.
  std::function<void()> BackButtonPressed;
  std::function<void(ETabNames)> TabSelected;
  std::function<void(LeagueEntryCommand, const std::shared_ptr<LeagueEntryViewData>&)> EntryCommand;
  // Raised by the presenter, answered by the open panel.
  std::function<void()> LeaguesUpdated;
  std::function<void()> Closed;

  bool IsOpen = false;
  std::optional<LeaguesPendingToClaimPopupViewData> LeaguesPendingToClaim;
  const std::map<ETabNames, std::string> ScreenTrackerTabNameMap = {
      {ETabNames::Leagues_Current, "LigaActual"}, {ETabNames::Leagues_Finished, "LigaFinalizada"}};

 private:
  Entries _leagueEntriesViewData;
};

class LeaguesPanelPresenter final : public IShowLeaguesPanelOutput,
                                    public std::enable_shared_from_this<LeaguesPanelPresenter> {
 public:
  static constexpr float kMilestoneRewardSeconds = 5.f;

  LeaguesPanelPresenter(std::shared_ptr<LeaguesPanelModel> model,
                        std::function<base::TimePoint()> now);

  void ShowLeagues(const std::vector<std::shared_ptr<LeagueEntity>>& leagues) override;

  // The card of one league as the panel shows it at `now`.
  static std::shared_ptr<LeagueEntryViewData> MakeEntry(const LeagueEntity& league,
                                                        base::TimePoint now);
  // The notice of the first finished league of the list, none without one.
  static std::optional<LeaguesPendingToClaimPopupViewData> PendingNotice(
      const std::vector<std::shared_ptr<LeagueEntity>>& leagues, base::TimePoint now);

  void OnEntryCommand(LeagueEntryCommand command,
                      const std::shared_ptr<LeagueEntryViewData>& entry);
  void OnBack();
  void OnTabSelected(ETabNames tab);
  bool TabSoundEnabled() const { return tabSound_; }

 private:
  void FinishLeague(const std::shared_ptr<LeagueEntryViewData>& entry);
  void Subscribe();

  std::shared_ptr<LeaguesPanelModel> model_;
  std::function<base::TimePoint()> now_;
  bool tabSound_ = false;
  bool subscribed_ = false;
};

}  // namespace zq
