// The engine's value types: Vector2, Vector3, Color and Lerp (declared in platform/math/math.h,
// below the engine and the tween library, which both use them).
#pragma once

#include "platform/math/math.h"
