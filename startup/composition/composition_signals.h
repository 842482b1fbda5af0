// The signals the project and scene containers declare, as plain messages. Each belongs to the
// screens or systems that fire and hear it (backgrounds, line-ups, the home bars, the match);
// those already built carry their own (the line-up, the match end, the home bars) and are named
// here; the others are declared here until their screens are built.
#pragma once

#include "economy/gacha/boxed_gacha_signals.h"
#include "economy/lineup/line_up_updated_signal.h"
#include "economy/match/match_ended_signal.h"
#include "match/scene/match_signals.h"
#include "screens/home/home_signals.h"
#include "startup/init/uc_get_compatible_version.h"
#include "ui/fitting/ratio_background_signals.h"
#include "ui/navigation/bar_signals.h"

namespace zq {

// Project container: MatchRewardsClosedSignal (match/scene/match_signals.h).

// Home scene (the boxed gacha's shuffle: economy/gacha/boxed_gacha_signals.h).
using bars::BottomNavBarSignal;
using bars::TopCurrenciesBarBuyButtonsSignal;
using bars::TopCurrenciesBarSignal;

// Gameplay scene: match/scene/match_signals.h.

}  // namespace zq
