// engine::Input: keys and touches as frames see them.
//
// The window (or a test) reports key presses and the event system reports pointer input as it
// comes; each frame sees what came in before it: at the frame's early step, the keys pressed
// since the previous frame become "down this frame" and the pointer records since the previous
// frame become the frame's touches (a pointer held without news shows as Stationary).
//
//   engine::Input::PressKey(engine::Input::kEscape);   // between frames, from the window
//   ...
//   if (engine::Input::GetKeyDown(engine::Input::kEscape)) Back();   // in the next frame
//
// Key codes are the engine's own small integers (kEscape is 27). Touches are listed in the
// order they came, several for one finger when it did several things between two frames.
// Main thread only; the state belongs to the process and Reset clears it (tests).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;
  Vector2 position;       // screen point
  Vector2 deltaPosition;  // since the finger's previous record
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static constexpr int32_t kEscape = 27;

  // A key went down (reported by the window or a test); seen by the next frame.
  static void PressKey(int32_t code);
  // Whether the key went down before this frame and after the previous one.
  static bool GetKeyDown(int32_t code);

  // A pointer record (the event system calls this); seen by the next frame.
  static void RecordTouch(const Touch& touch);
  // The touches of the current frame.
  static const std::vector<Touch>& Touches();
  static int32_t TouchCount() { return static_cast<int32_t>(Touches().size()); }

  static void Reset();
};

}  // namespace engine
