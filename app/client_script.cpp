/*
 * Reads a scripted session and plays it against the running engine, a frame at a time. Parse turns
 * the text into steps through ParseStep; Update, called once a frame, then offers the current step
 * to TryStep, which either finishes it or asks to be tried again on the next frame. A step that
 * needs several frames keeps its progress in members, so steps run strictly one after another. A
 * step that takes longer than the timeout fails the script, and after a failure or a quit Update
 * does nothing more.
 */
#include "app/client_script.h"

#include <sstream>

#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/input.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/toggle.h"
#include "screens/gacha/redeem_code_item.h"
#include "ui/buttons/common_button.h"
#include "ui/widgets/input_field.h"

namespace zq {

namespace {

std::string Trim(const std::string& text) {
  // The carriage return is in the set so that lines ending in CR LF read the same as those ending
  // in LF.
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::string Describe(const ClientScript::Step& step) {
  switch (step.kind) {
    case ClientScript::EKind::Wait:
      return "wait " + step.name;
    case ClientScript::EKind::Tap:
      return "tap " + step.name;
    case ClientScript::EKind::Quit:
      return "quit";
    case ClientScript::EKind::Drag:
      return "drag " + step.name;
    case ClientScript::EKind::Back:
      return "back";
    case ClientScript::EKind::Pause:
      return "pause " + step.name;
    case ClientScript::EKind::Type:
      return "type " + step.name + " " + step.text;
  }
  return {};
}

}  // namespace

// Gives no value for a line that is not a step. "quit" and "back" must stand alone, so "quit now"
// is refused. The name of a wait or tap is the whole rest of the line and may hold spaces: "tap
// Play Button" looks for "Play Button".
std::optional<ClientScript::Step> ClientScript::ParseStep(const std::string& line) {
  const std::string text = Trim(line);
  if (text == "quit") return Step{EKind::Quit, ""};
  if (text == "back") return Step{EKind::Back, ""};
  const size_t space = text.find_first_of(" \t");
  if (space == std::string::npos) return std::nullopt;
  const std::string verb = text.substr(0, space);
  const std::string name = Trim(text.substr(space + 1));
  if (name.empty()) return std::nullopt;
  if (verb == "wait") return Step{EKind::Wait, name};
  if (verb == "tap") return Step{EKind::Tap, name};
  if (verb == "type") {
    // The name ends at the first blank here and the rest is the text: "type Code AB 12" puts "AB
    // 12" into the field "Code". The text cannot be empty, since the trimmed rest has something
    // after any blank in it.
    const size_t gap = name.find_first_of(" \t");
    if (gap == std::string::npos) return std::nullopt;
    Step step{EKind::Type, name.substr(0, gap)};
    step.text = Trim(name.substr(gap + 1));
    return step;
  }
  if (verb == "pause") {
    // Lets what is moving settle (a screen sliding in) before the next step.
    std::istringstream number(name);
    Step step{EKind::Pause, name};
    std::string rest;
    // The seconds are kept in dx. Anything after the number, as in "pause 2 s", refuses the line.
    if (!(number >> step.dx) || (number >> rest) || step.dx < 0.f) return std::nullopt;
    return step;
  }
  if (verb == "drag") {
    std::istringstream numbers(name);
    Step step{EKind::Drag, name};
    std::string rest;
    // Two numbers first means no name: "drag 0 -300" leaves text empty, and TryStep then starts
    // from the middle of the screen. "drag List 0 -300" fails to read a number here and is read
    // again from its start below.
    if (numbers >> step.dx >> step.dy)
      return (numbers >> rest) ? std::nullopt : std::optional(step);
    // "drag NAME DX DY": from the centre of the object of that name.
    std::istringstream words(name);
    if (!(words >> step.text >> step.dx >> step.dy) || (words >> rest)) return std::nullopt;
    return step;
  }
  return std::nullopt;
}

// Stops at the first bad line and leaves the script unset; it is filled only when every line was
// understood.
ClientScript::ParseResult ClientScript::Parse(const std::string& text) {
  ParseResult result;
  std::vector<Step> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number in the error is the line's
    // place in the text.
    ++number;
    // A '#' cuts the line wherever it stands, so names and typed text cannot contain one.
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.resize(comment);
    if (Trim(line).empty()) continue;
    std::optional<Step> step = ParseStep(line);
    if (!step) {
      result.error =
          "line " + std::to_string(number) + ": '" + Trim(line) +
          "' is not 'wait NAME', 'tap NAME', 'drag [NAME] DX DY', 'pause S', 'type NAME TEXT', "
          "'back' or 'quit'";
      return result;
    }
    steps.push_back(*step);
  }
  result.script = ClientScript(std::move(steps));
  return result;
}

// Walks from the object up to its root, because a fully transparent group on any ancestor hides
// what is below it. Position is not looked at: an object outside the screen or behind another
// still counts as visible.
bool ClientScript::IsVisible(const engine::GameObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
    const auto* group = at->GetComponent<engine::CanvasGroup>();
    if (group && group->Alpha() <= 0.f) return false;
  }
  return true;
}

// Makes one attempt at the step and returns whether it is done; false means try again next frame.
// The members it uses for progress are reset when a pause or drag finishes, so that the next one
// starts afresh.
bool ClientScript::TryStep(engine::Engine& engine, const Step& step, double dt) {
  switch (step.kind) {
    case EKind::Pause:
      paused_ += dt;
      // The small margin absorbs rounding: sixty frames of 1/60 s may add up to slightly less than
      // 1, and "pause 1" would otherwise take one frame more.
      if (paused_ + 1e-9 < step.dx) return false;
      paused_ = 0.0;
      return true;
    case EKind::Quit:
      quit_ = true;
      return true;
    case EKind::Back:
      engine::Input::PressKey(engine::Input::kEscape);
      return true;
    case EKind::Drag: {
      // Through the event system, as the window's mouse: one record a frame, so that the
      // frame's touches show one finger beginning, moving and ending.
      engine::EventSystem& events = engine::EventSystem::Ensure();
      // The start is fixed on the first frame and remembered, so an object that moves under the
      // drag does not bend its path.
      if (dragFrame_ == 0) {
        dragFrom_ = {static_cast<float>(engine::Device::ScreenWidth()) / 2.f,
                     static_cast<float>(engine::Device::ScreenHeight()) / 2.f};
        if (!step.text.empty()) {
          bool found = false;
          for (engine::RectTransform* rect : engine.FindObjectsOfType<engine::RectTransform>()) {
            if (rect->GetGameObject().Name() == step.text && IsVisible(rect->GetGameObject()) &&
                engine::EventSystem::ScreenCenterOf(rect->GetGameObject(), dragFrom_)) {
              found = true;
              break;
            }
          }
          // dragFrame_ is still 0, so the search is repeated next frame until the object shows or
          // the step times out.
          if (!found) return false;
        }
      }
      const engine::Vector2 from = dragFrom_;
      const engine::Vector2 to{from.x + step.dx, from.y + step.dy};
      // On a 540x960 screen "drag 0 -300" presses at (270, 480), moves to (270, 330) on the next
      // frame and releases at (270, 180) on the third.
      switch (dragFrame_++) {
        case 0:
          events.PointerDown(from);
          return false;
        case 1:
          events.PointerMove({(from.x + to.x) / 2.f, (from.y + to.y) / 2.f});
          return false;
        default:
          events.PointerUp(to);
          dragFrame_ = 0;
          return true;
      }
    }
    case EKind::Wait: {
      // A scene counts from the frame after its load, once its script has been set up.
      for (int i = 0; i < engine.SceneCount(); ++i) {
        const engine::Scene scene = engine.GetSceneAt(i);
        if (scene.IsLoaded() && scene.Name() == step.name) {
          // The first sight of a scene's handle only records it and costs a frame; the same handle
          // on a later try completes the wait. A loaded scene is answered before objects of the
          // same name are looked at.
          if (sceneSeen_ == scene.Handle()) return true;
          sceneSeen_ = scene.Handle();
          return false;
        }
      }
      for (engine::RectTransform* rect : engine.FindObjectsOfType<engine::RectTransform>()) {
        if (rect->GetGameObject().Name() == step.name && IsVisible(rect->GetGameObject())) {
          return true;
        }
      }
      return false;
    }
    case EKind::Type:
      for (V_RedeemCodeField* field : engine.FindObjectsOfType<V_RedeemCodeField>()) {
        if (field->GetGameObject().Name() != step.name || !IsVisible(field->GetGameObject()) ||
            !field->IsInteractable()) {
          continue;
        }
        field->SetText(step.text);
        return true;
      }
      for (InputField* field : engine.FindObjectsOfType<InputField>()) {
        if (field->GetGameObject().Name() != step.name || !IsVisible(field->GetGameObject())) {
          continue;
        }
        field->SetText(step.text);
        return true;
      }
      return false;
    case EKind::Tap:
      for (CommonButton* button : engine.FindObjectsOfType<CommonButton>()) {
        if (button->GetGameObject().Name() != step.name || !IsVisible(button->GetGameObject())) {
          continue;
        }
        // The handlers are called on the button itself, with no pointer position, so this tap does
        // not go through the event system as a drag does.
        button->OnPointerDown();
        button->OnPointerClick();
        return true;
      }
      // A tab on a toggle: a tap turns it on, as a click does.
      for (engine::Toggle* toggle : engine.FindObjectsOfType<engine::Toggle>()) {
        if (toggle->GetGameObject().Name() != step.name || !IsVisible(toggle->GetGameObject()) ||
            !toggle->IsInteractable()) {
          continue;
        }
        // A toggle that is already on stays on, and the step still counts as done.
        toggle->SetIsOn(true);
        return true;
      }
      return false;
  }
  return false;
}

// Describes the current step, counted from 1, as in "the scripted step 'tap Play' (step 2 of 5)";
// empty once the script has quit or run out.
std::string ClientScript::Pending() const {
  if (quit_ || next_ >= steps_.size()) return {};
  std::ostringstream what;
  what << "the scripted step '" << Describe(steps_[next_]) << "' (step " << next_ + 1 << " of "
       << steps_.size() << ")";
  return what.str();
}

void ClientScript::Update(engine::Engine& engine, double dt) {
  if (!failed_.empty() || quit_) return;
  // At most one tap a frame: what it opens shows on a later frame.
  while (next_ < steps_.size()) {
    const Step& step = steps_[next_];
    if (!TryStep(engine, step, dt)) {
      // Time spent in a pause or waiting for a drag's object counts too, so a pause has to be
      // shorter than the timeout: "pause 90" fails under the default of 60 s.
      waited_ += dt;
      if (waited_ > timeout_) {
        std::ostringstream why;
        why << Pending() << " did not come within " << timeout_ << " s";
        failed_ = why.str();
      }
      return;
    }
    engine::Log::Info("zq-client: script step " + std::to_string(next_ + 1) +
                      " done: " + Describe(step));
    ++next_;
    waited_ = 0.0;
    // Only waits let the loop go on within the frame: two waits already met and the tap after them
    // all happen in one frame, and the step after the tap comes in the next. The reference still
    // names the finished step although next_ has moved on.
    if (step.kind != EKind::Wait) return;
  }
}

}  // namespace zq
