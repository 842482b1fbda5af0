/*
 * Fills the global component registry with the competition screens' types, each under a string
 * equal to its class name. The claim and home components are registered first, because templates
 * of these screens contain them as well. A single lookup at the start turns repeated calls into
 * no-ops.
 */
#include "screens/competition/competition_components.h"

#include "economy/claims/claimable.h"
#include "platform/engine/component_registry.h"
#include "screens/competition/league_line_up_panel.h"
#include "screens/competition/league_rewards_panel.h"
#include "screens/competition/p_competition_panel.h"
#include "screens/competition/p_leagues_panel.h"
#include "screens/competition/p_tour_day.h"
#include "screens/competition/p_tour_panel.h"
#include "screens/home/home_bindings.h"

namespace zq {

void RegisterCompetitionComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // P_CompetitionPanel stands for the whole set: once that name is found, everything below is
  // skipped, the claim and home registrations included. Do not register that name anywhere else
  // beforehand, or the other types stay unknown.
  if (registry.Find("P_CompetitionPanel") != nullptr) return;
  // The tour and encounter templates carry claim badges.
  RegisterClaimComponents();
  // The leaderboard rows show the home screens' best-card portrait.
  RegisterHomeComponents();
  registry.Register<P_CompetitionPanel>("P_CompetitionPanel");
  registry.Register<P_TourPanel>("P_TourPanel");
  registry.Register<P_TourEntry>("P_TourEntry");
  registry.Register<P_TourEncounterEntry>("P_TourEncounterEntry");
  registry.Register<P_TourDay>("P_TourDay");
  registry.Register<P_LeaguesPanel>("P_LeaguesPanel");
  registry.Register<P_LeagueLineUpPanel>("P_LeagueLineUpPanel");
  registry.Register<P_LeagueRewardsPanel>("P_LeagueRewardsPanel");
  registry.Register<P_LeaderboardEntry>("P_LeaderboardEntry");
  registry.Register<P_RankRewardEntry>("P_RankRewardEntry");
  registry.Register<P_MilestoneRewardEntry>("P_MilestoneRewardEntry");
  registry.Register<P_LeagueEntry>("P_LeagueEntry");
  registry.Register<P_LeaguesTabSelector>("P_LeaguesTabSelector");
  registry.Register<P_MilestoneCarousel>("P_MilestoneCarousel");
}

}  // namespace zq
