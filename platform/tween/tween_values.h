// The value types a tween can animate besides float and int: the engine's 2-D and 3-D vectors
// and RGBA colours, interpolated component by component. They live in the header-only
// platform/math/math.h, below the engine, so this library never includes the engine.
#pragma once

#include "platform/math/math.h"

namespace tween {

using Vector2 = engine::Vector2;
using Vector3 = engine::Vector3;
using Color = engine::Color;

}  // namespace tween
