// The card enumerations (role, rarity, level-up bonus) are keyed into the balancing tables and
// live with them in balancing/unit_enums.h; this header keeps its includers unchanged.
#pragma once

#include "match/engine/balancing/unit_enums.h"
