// MatchEndedSignal: raised on the scene's signal bus when the end-of-match answer has been
// applied (also for a league that ended meanwhile); the tutorial and the match scene wait for it.
#pragma once

namespace zq {

struct MatchEndedSignal {};

}  // namespace zq
