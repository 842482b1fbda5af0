// The boxed gacha's signal on the scene's signal bus.
//
// BoxGachaShuffleAnimationEndedSignal: the boxed gacha panel's shuffle is over (played out or
// skipped) and the player may pick cards; fired once per showing of the panel. The tutorial
// waits for it.
#pragma once

namespace zq {

struct BoxGachaShuffleAnimationEndedSignal {};

}  // namespace zq
