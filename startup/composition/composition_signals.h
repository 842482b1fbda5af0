// The signals the project and scene containers declare, as plain messages. Each belongs to the
// screens or systems that fire and hear it (backgrounds, line-ups, the home bars, the match);
// they are declared here until those are built and carry their own, with their fields.
#pragma once

#include "ui/fitting/ratio_background_signals.h"

namespace zq {

// Project container.
struct CompatibleVersionChangedSignal {};
struct MatchRewardsClosedSignal {};
struct LineUpUpdatedSignal {};

// Home scene.
struct BoxGachaShuffleAnimationEndedSignal {};
struct TopCurrenciesBarSignal {};
struct TopCurrenciesBarBuyButtonsSignal {};
struct BottomNavBarSignal {};
struct UnitPanelClosedSignal {};
struct UnitPanelOpenedSignal {};
struct OnTabSelectedSignal {};

// Gameplay scene.
struct MatchPlayFinishedSignal {};
struct PauseMatchSignal {};
struct ResumeMatchSignal {};
struct MatchTimeEndedSignal {};
struct HalfTimeStatsAnimationCompletedSignal {};
struct MatchEndedSignal {};

}  // namespace zq
