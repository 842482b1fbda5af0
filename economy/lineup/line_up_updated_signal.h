// LineUpUpdatedSignal: raised on the scene's signal bus after every successful line-up update
// (declared with optional subscribers; the tutorial waits for it).
#pragma once

namespace zq {

struct LineUpUpdatedSignal {};

}  // namespace zq
