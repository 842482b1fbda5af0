/*
 * Finds a league by id, turns it into panel parameters and shows them; two guards log and stop
 * first, one for an unknown league and one for a missing window service.
 */
#include "economy/leagues/uc_show_league_opponent_selection_panel.h"

#include "economy/match/opponent_selection_panel_params.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"

namespace zq {

void UC_ShowLeagueOpponentSelectionPanel::Show(const std::string& leagueId) {
  std::shared_ptr<LeagueEntity> league;
  // Without a repository the pointer stays null and the call ends in the unknown-league branch
  // below.
  if (leagues_) {
    // The repository throws for an id it does not hold: look the league up in its list.
    for (const std::shared_ptr<LeagueEntity>& entity : leagues_->GetLeagues()) {
      if (entity && entity->LeagueId() == leagueId) {
        league = entity;
        break;
      }
    }
  }
  if (!league) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "No opponent selection for league {0}: the league is not known", leagueId);
    return;
  }
  if (!showWindow_) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "No opponent selection for league {0}: nothing to show it on", leagueId);
    return;
  }
  // Taken from the pool after both checks, so that a refused call uses up no params object.
  auto params = ObjectPool::Get<OpponentSelectionPanelParams>();
  params->MatchType = Server::EMatchType::LEAGUE;
  params->MatchExtraData = leagueId;
  params->EnergyCost = league->GetMatchCost().Amount;
  params->UseLastOpponents = false;
  showWindow_->Show(params);
}

}  // namespace zq
