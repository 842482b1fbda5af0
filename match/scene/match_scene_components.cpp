/*
 * Adds the match scene's component types to the global component registry under the names
 * templates use. Every type goes through one helper that looks it up by C++ type first, so a
 * repeated call leaves the existing entries alone.
 */
#include "match/scene/match_scene_components.h"

#include <typeindex>

#include "match/scene/league_match_rewards_view.h"
#include "match/scene/match_stats_comparer_bar_view.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_introduction.h"
#include "match/scene/p_gameplay_unit.h"
#include "match/scene/p_goal_feedback.h"
#include "match/scene/p_half_time_line_up_panel.h"
#include "match/scene/p_half_time_stats_panel.h"
#include "match/scene/p_level_up_popup.h"
#include "match/scene/p_match_result_panel.h"
#include "match/scene/p_match_rewards_panel.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_player_profile_xp.h"
#include "match/scene/p_speed_up_button.h"
#include "match/scene/p_team_manager.h"
#include "platform/engine/component_registry.h"

namespace zq {

namespace {

// The lookup is by type and not by name: a type already registered under another name keeps that
// name, and the one given here is ignored.
template <class T>
void Register(const char* name) {
  auto& registry = engine::ComponentRegistry::Global();
  if (registry.Find(std::type_index(typeid(T))) == nullptr) registry.Register<T>(name);
}

}  // namespace

// The strings are what templates refer to, so renaming a C++ class must leave its string as it is
// unless the templates change too. A new component needs its header above as well as a line here,
// since typeid and the registration both need the complete type.
void RegisterMatchSceneComponents() {
  Register<P_GameplayUnit>("P_GameplayUnit");
  Register<P_TeamManager>("P_TeamManager");
  Register<P_GameplayBall>("P_GameplayBall");
  Register<P_GameplayCamera>("P_GameplayCamera");
  Register<P_GameplayIntroduction>("P_GameplayIntroduction");
  Register<P_GoalFeedback>("P_GoalFeedback");
  Register<P_MatchScore>("P_MatchScore");
  Register<P_MatchStats>("P_MatchStats");
  Register<MatchStatsComparerBarView>("MatchStatsComparerBarView");
  Register<P_SpeedUpButton>("P_SpeedUpButton");
  Register<P_HalfTimeStatsPanel>("P_HalfTimeStatsPanel");
  Register<P_MatchResultPanel>("P_MatchResultPanel");
  Register<P_HalfTimeLineUpPanel>("P_HalfTimeLineUpPanel");
  Register<P_LeagueMatchResultPanel>("P_LeagueMatchResultPanel");
  Register<P_MatchRewardsPanel>("P_MatchRewardsPanel");
  Register<P_GachaCoinsBar>("P_GachaCoinsBar");
  Register<ProgressBarView>("ProgressBarView");
  Register<LeagueMatchRewardsView>("LeagueMatchRewardsView");
  Register<P_MatchRewardCurrencyContainer>("P_MatchRewardCurrencyContainer");
  Register<P_MatchRewardUnitContainer>("P_MatchRewardUnitContainer");
  Register<P_PlayerProfileXp>("P_PlayerProfileXp");
  Register<P_LevelUpPopup>("P_LevelUpPopup");
}

}  // namespace zq
