// BoxGachaShuffleAnimationEndedSignal: fired on the Home scene's signal bus when the boxed
// gacha's shuffle animation is over (the tutorial waits for it).
#pragma once

namespace zq {

struct BoxGachaShuffleAnimationEndedSignal {};

}  // namespace zq
