/*
 * Picks or builds the line-up for the league panel and broadcasts it to the outputs. Show reads
 * the stored line-up for an enrolled player and otherwise has NewLeagueLineUp derive one from the
 * active line-up; a null result ends the call before an output is told. The line-up cache is the
 * shared state: RemoveLeagueLineUp clears what NewLeagueLineUp stored there.
 */
#include "economy/leagues/uc_line_up_builder.h"

#include "frame/logging/logger_util.h"
#include "match/engine/formations/formation.h"

namespace zq {

void UC_LineUpBuilder::Show(const std::string& leagueId) {
  std::shared_ptr<LeagueEntity> league = leagues_->GetLeagueEntity(leagueId);
  // Read before it is cleared, or firstTime would be false on the first showing too.
  const bool firstTime = leagues_->ShowFirstTimePopUp();
  leagues_->SetShowFirstTimePopUp(false);

  ShowLineUpBuilderOutputData data;
  data.LeagueId = leagueId;
  data.IsUserEnrolled = league->IsUserEnrolled();
  data.EnrollCost = league->Price().EntryFee;
  data.LeagueEntity = league;
  data.ShowFirstTimePopUp = firstTime;
  data.LineUp = data.IsUserEnrolled ? lineUps_->GetLeagueLineUp(leagueId) : NewLeagueLineUp(league);
  if (!data.LineUp) {
    LoggerUtil::LogError(LoggerTags::Default, "No line-up to show for league {0}", leagueId);
    return;
  }
  if (!outputs_) return;
  for (const auto& output : outputs_()) {
    if (output) output->ShowLineUp(data);
  }
}

std::shared_ptr<LineUp> UC_LineUpBuilder::NewLeagueLineUp(
    const std::shared_ptr<LeagueEntity>& league) {
  std::shared_ptr<LineUp> active;
  if (ZqError missing = lineUps_->GetLineUp(lineUps_->GetActiveLineUpIndex(), active);
      !missing.IsSuccess() || !active || !active->formation()) {
    return nullptr;
  }
  auto formation = std::make_shared<Formation>();
  // A separate Formation is filled, so the league's line-up does not share the active one's
  // object.
  formation->CopyFrom(*active->formation());
  formation->SetInstanceData(active->formation()->instanceId);
  // An active id of 3 gives 103.
  auto lineUp = std::make_shared<LineUp>(active->id() + kLeagueLineUpIdOffset, formation,
                                         active->GetUnits(), true);
  lineUp->SetLeagueEntity(league);
  lineUps_->SetLeagueLineUp(league->LeagueId(), lineUp);
  return lineUp;
}

void UC_LineUpBuilder::RemoveLeagueLineUp(const std::string& leagueId) {
  lineUps_->RemoveLeagueLineUp(leagueId);
}

}  // namespace zq
