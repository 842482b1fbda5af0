#include "platform/engine/ui/input.h"

#include <algorithm>
#include <map>

#include "platform/engine/engine.h"

namespace engine {

namespace {

struct InputState {
  std::vector<int32_t> pending_keys;
  std::vector<int32_t> frame_keys;
  std::vector<Touch> pending_touches;
  std::vector<Touch> frame_touches;
  std::map<int32_t, Touch> held;  // fingers down, by id, with their last record
  Engine* engine = nullptr;       // the engine the promotion was last installed on
  int32_t frame = -1;             // the frame the state was promoted for
};

InputState& Inputs() {
  static InputState state;
  return state;
}

// Makes what came in since the last frame the current frame's.
void Promote() {
  InputState& s = Inputs();
  Engine* e = Engine::Current();
  s.frame = e != nullptr ? e->FrameCount() : -1;
  s.frame_keys.swap(s.pending_keys);
  s.pending_keys.clear();
  s.frame_touches.swap(s.pending_touches);
  s.pending_touches.clear();
  for (const auto& [id, last] : s.held) {
    const bool seen = std::any_of(s.frame_touches.begin(), s.frame_touches.end(),
                                  [id = id](const Touch& t) { return t.fingerId == id; });
    if (!seen) s.frame_touches.push_back({id, last.position, {}, TouchPhase::Stationary});
  }
}

// Promotion runs at each frame's early step of the engine alive now. Input comes rarely, so
// each report installs it again (by name: once per engine), which also covers a new engine
// made where an old one was.
void Hook() {
  InputState& s = Inputs();
  Engine* e = Engine::Current();
  if (e == nullptr) return;
  s.engine = e;
  e->AddEarlyUpdate("input", [] { Promote(); });
}

bool Current() {
  InputState& s = Inputs();
  Engine* e = Engine::Current();
  return e != nullptr && s.frame == e->FrameCount();
}

}  // namespace

void Input::PressKey(int32_t code) {
  Hook();
  Inputs().pending_keys.push_back(code);
}

bool Input::GetKeyDown(int32_t code) {
  if (!Current()) return false;
  const auto& keys = Inputs().frame_keys;
  return std::find(keys.begin(), keys.end(), code) != keys.end();
}

void Input::RecordTouch(const Touch& touch) {
  Hook();
  InputState& s = Inputs();
  s.pending_touches.push_back(touch);
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    s.held.erase(touch.fingerId);
  } else {
    s.held[touch.fingerId] = touch;
  }
}

const std::vector<Touch>& Input::Touches() {
  static const std::vector<Touch> kNone;
  return Current() ? Inputs().frame_touches : kNone;
}

void Input::Reset() {
  InputState& s = Inputs();
  if (s.engine != nullptr && s.engine == Engine::Current()) s.engine->RemoveEarlyUpdate("input");
  s = InputState{};
}

}  // namespace engine
