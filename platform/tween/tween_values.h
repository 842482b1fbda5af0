// The value types a tween can animate besides float and int: the engine's 2-D and 3-D vectors
// and RGBA colours, interpolated component by component. platform/engine/math.h is header-only,
// so including it does not tie this library to the engine's.
#pragma once

#include "platform/engine/math.h"

namespace tween {

using Vector2 = engine::Vector2;
using Vector3 = engine::Vector3;
using Color = engine::Color;

}  // namespace tween
