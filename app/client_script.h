// zq::ClientScript: a scripted session, so that a flow runs unattended. A script is a list of
// steps, one a line in a file (--script FILE) or one an argument pair (--tap NAME, --wait NAME,
// --quit), run in order:
//
//   wait Home             # until a scene (from the frame after its load), or a visible
//                         # object, of that name is there
//   tap InitPopUp2Button1 # taps the visible, interactable button of that name once it is there
//   quit                  # ends the run cleanly
//   drag -400 0           # a one-finger drag from the screen's centre by (dx, dy) screen
//                         # points, down, move and up on three frames (a swipe)
//   drag Slot9 0 -300     # the same from the centre of the visible object of that name, once
//                         # it is there (a card dragged onto another)
//   back                  # presses the device back key
//   pause 0.5             # lets half a second of game time pass (a slide or an animation ends)
//   type CodeField AB12   # enters the text into the visible text field of that name, as
//                         # typing it would (the field's own checks apply)
//
// Blank lines and text after '#' are ignored. An object counts as visible when it and its
// parents are active and no canvas group above it (its own included) is fully transparent. Each
// step gets `stepTimeoutSeconds` of game time; a step that never comes ends the run with a line
// naming it (Failed() gives it), which the app turns into its script exit code.
//
//   auto script = ClientScript::Parse(text);        // script.error: the first bad line
//   script.script.Update(engine, dt);               // after each frame
//
// Not a test framework: it only drives what a player would tap.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/math/math.h"

namespace zq {

class ClientScript {
 public:
  enum class EKind { Wait, Tap, Quit, Drag, Back, Pause, Type };
  struct Step {
    EKind kind = EKind::Wait;
    std::string name;
    // What a type step enters; the object a drag starts on (empty: the screen's centre).
    std::string text;
    // A drag's travel in screen points; a pause's length in game seconds (dx).
    float dx = 0.f;
    float dy = 0.f;
    bool operator==(const Step&) const = default;
  };
  struct ParseResult;

  static ParseResult Parse(const std::string& text);
  // "wait NAME", "tap NAME" or "quit": the step, or nothing.
  static std::optional<Step> ParseStep(const std::string& line);

  ClientScript() = default;
  explicit ClientScript(std::vector<Step> steps, double stepTimeoutSeconds = 60.0)
      : steps_(std::move(steps)), timeout_(stepTimeoutSeconds) {}

  // Runs as far as it can this frame; `dt` is the frame's game time.
  void Update(engine::Engine& engine, double dt);

  bool Empty() const { return steps_.empty(); }
  bool Done() const { return next_ >= steps_.size(); }
  bool QuitAsked() const { return quit_; }
  // Why the script stopped short ("the step 'wait Home' did not come within 60 s"), or empty.
  const std::string& Failed() const { return failed_; }
  // The step the script is waiting at ("the scripted step 'wait Home' (step 1 of 2)"), or empty
  // when every step is done or the script asked to quit.
  std::string Pending() const;
  const std::vector<Step>& Steps() const { return steps_; }

  // Whether `object` and its parents are active and no canvas group above it is transparent.
  static bool IsVisible(const engine::GameObject& object);

 private:
  bool TryStep(engine::Engine& engine, const Step& step, double dt);

  std::vector<Step> steps_;
  double timeout_ = 60.0;
  size_t next_ = 0;
  double waited_ = 0.0;
  bool quit_ = false;
  int sceneSeen_ = 0;
  // Frames of the drag under way (0: not started).
  int dragFrame_ = 0;
  // Where the drag under way started, in screen points.
  engine::Vector2 dragFrom_;
  // Game time spent in the pause under way.
  double paused_ = 0.0;
  std::string failed_;
};

struct ClientScript::ParseResult {
  ClientScript script;
  std::string error;  // empty when every line was understood
};

}  // namespace zq
