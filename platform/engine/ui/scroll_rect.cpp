/*
 * Moves a content rectangle inside a viewport by drag, wheel, code or its own momentum. Bounds
 * measures both rectangles in the content parent's space, CalculateOffset turns that into the
 * correction needed, and Restrict applies it to positions coming from the pointer. The event
 * handlers move the content at once, while LateUpdate runs the spring and the glide, samples the
 * velocity during a drag and reports the normalized position. Once nothing moves, LateUpdate
 * records a settled state and returns early until something changes.
 */
#include "platform/engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/change_marks.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/canvas.h"

namespace engine {

namespace {

float OnAxis(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetAxis(Vector2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

// Stretching beyond the bounds moves less the further it goes.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0.0f) return 0.0f;
  // The result keeps the sign of over and approaches view_size without reaching it: with a view of
  // 100, an overshoot of 100 gives about 35.5 and one of 1000 about 84.6.
  return (1.0f - 1.0f / ((std::fabs(over) * 0.55f / view_size) + 1.0f)) * view_size *
         (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target, settling in about smooth_time seconds.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  // The floor keeps omega finite when the elasticity is set to 0.
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  // Approximates e^-x with a polynomial; the factor falls towards 0 as dt grows, so long frames
  // stay stable too.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // No overshoot past the target.
  if ((target - current > 0.0f) == (output > target)) {
    // Output equals target here, so the velocity ends at 0 and the spring does not swing back.
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
  f.Add("content", &ScrollRect::content_)
      .Add("viewport", &ScrollRect::viewport_)
      .Add("horizontal", &ScrollRect::horizontal_)
      .Add("vertical", &ScrollRect::vertical_)
      .Add("movementType", &ScrollRect::movement_type_)
      .Add("elasticity", &ScrollRect::elasticity_)
      .Add("inertia", &ScrollRect::inertia_)
      .Add("decelerationRate", &ScrollRect::deceleration_rate_)
      .Add("scrollSensitivity", &ScrollRect::scroll_sensitivity_);
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetGameObject().GetComponent<RectTransform>();
}

// Content and viewport bounds in the content's parent space (where its anchored position is).
bool ScrollRect::Bounds(Rect& content, Rect& view) const {
  RectTransform* c = content_.Get();
  RectTransform* v = Viewport();
  if (c == nullptr || v == nullptr) return false;
  RectTransform* parent = c->ParentRect();
  auto to_parent = [&](Vector2 world, Vector2& out) {
    if (parent == nullptr) {
      out = world;
      return true;
    }
    return parent->WorldToLocal(world, out);
  };
  std::array<Vector2, 4> cc = c->WorldCorners();
  std::array<Vector2, 4> vc = v->WorldCorners();
  for (auto& p : cc) {
    if (!to_parent(p, p)) return false;
  }
  for (auto& p : vc) {
    if (!to_parent(p, p)) return false;
  }
  content = BoundingRect(cc);
  view = BoundingRect(vc);
  // Content smaller than the view counts as the view's size, grown around its pivot.
  const Vector2 pivot = c->Pivot();
  if (content.width < view.width) {
    // Content 60 wide in a view of 100 with pivot 0.5 starts 20 further left and becomes 100 wide;
    // the hidden size is then 0, so the axis has nothing to scroll.
    content.x -= (view.width - content.width) * pivot.x;
    content.width = view.width;
  }
  if (content.height < view.height) {
    content.y -= (view.height - content.height) * pivot.y;
    content.height = view.height;
  }
  return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_type_ == MovementType::Unrestricted) return offset;
  Rect content;
  Rect view;
  if (!Bounds(content, view)) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    // Edges as they would be after the move. With a view of 0..100, content at -20..280 and a
    // delta of 50, min is 30 and the offset -30.
    const float min = OnAxis(content.Min(), axis) + OnAxis(delta, axis);
    const float max = OnAxis(content.Max(), axis) + OnAxis(delta, axis);
    const float vmin = OnAxis(view.Min(), axis);
    const float vmax = OnAxis(view.Max(), axis);
    if (min > vmin) {
      SetAxis(offset, axis, vmin - min);
    } else if (max < vmax) {
      SetAxis(offset, axis, vmax - max);
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  Vector2 current = c->AnchoredPosition();
  // A locked axis keeps its present place whatever the caller computed; SetNormalizedPosition does
  // not pass through here and can move both axes.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const {
  Rect content;
  Rect view;
  if (!Bounds(content, view)) return {};
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = OnAxis(content.Size(), axis) - OnAxis(view.Size(), axis);
    if (hidden <= 0.0f) continue;
    // With 300 of content in a view of 100, 200 are hidden; content starting 50 before the view
    // reads 50 / 200 = 0.25. Stretched elastic content can read below 0 or above 1.
    SetAxis(n, axis, (OnAxis(view.Min(), axis) - OnAxis(content.Min(), axis)) / hidden);
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  RectTransform* c = content_.Get();
  Rect content;
  Rect view;
  if (c == nullptr || !Bounds(content, view)) return;
  Vector2 anchored = c->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = OnAxis(content.Size(), axis) - OnAxis(view.Size(), axis);
    if (hidden <= 0.0f) continue;
    float value = OnAxis(position, axis);
    if (std::isnan(value)) continue;
    value = std::clamp(value, 0.0f, 1.0f);
    const float wanted_min = OnAxis(view.Min(), axis) - value * hidden;
    // Shifts the anchored position by the distance between the wanted and the present edge, so the
    // anchors need not be known: for 0.25 with 200 hidden the edge goes to 50 before the view.
    SetAxis(anchored, axis, OnAxis(anchored, axis) + wanted_min - OnAxis(content.Min(), axis));
  }
  c->SetAnchoredPosition(anchored);
  velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition({NormalizedPosition().x, value});
}

float ScrollRect::PixelsToUnits() const {
  RectTransform* c = content_.Get();
  Canvas* canvas = c != nullptr ? c->RootCanvas() : nullptr;
  const float f = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  // A canvas scale of 2 makes 10 pixels 5 units; a missing canvas or a scale that is not positive
  // counts as 1.
  return f > 0.0f ? 1.0f / f : 1.0f;
}

namespace {
// The pointer's screen position in the content parent's space.
bool PointerInParent(const RectTransform& content, Vector2 screen, Vector2& out) {
  Canvas* canvas = content.RootCanvas();
  if (canvas == nullptr) return false;
  const Vector2 world = canvas->ScreenToCanvasPoint(screen);
  RectTransform* parent = content.ParentRect();
  if (parent == nullptr) {
    out = world;
    return true;
  }
  return parent->WorldToLocal(world, out);
}
}  // namespace

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  RectTransform* c = content_.Get();
  if (c == nullptr || !IsActiveAndEnabled()) return;
  if (!PointerInParent(*c, event.position, drag_start_pointer_)) return;
  drag_start_content_ = c->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  RectTransform* c = content_.Get();
  if (!dragging_ || c == nullptr) return;
  Vector2 pointer;
  if (!PointerInParent(*c, event.position, pointer)) return;
  // Measured from the start of the drag and not from the last event, so what Restrict takes off
  // does not add up and the content meets the pointer again on the way back.
  SetContentAnchoredPosition(Restrict(drag_start_content_ + (pointer - drag_start_pointer_)));
}

Vector2 ScrollRect::Restrict(Vector2 position) const {
  RectTransform* c = content_.Get();
  if (c == nullptr) return position;
  if (!horizontal_) position.x = c->AnchoredPosition().x;
  if (!vertical_) position.y = c->AnchoredPosition().y;
  const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
  position += offset;
  if (movement_type_ == MovementType::Elastic) {
    Rect content;
    Rect view;
    if (Bounds(content, view)) {
      // The offset brought the position back to the edge; this lets part of the overshoot through
      // again. An offset of -30 in a view of 100 leaves the content about 14.2 past the edge.
      if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
      if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
  }
  return position;
}

void ScrollRect::OnScroll(PointerEventData& event) {
  RectTransform* c = content_.Get();
  if (c == nullptr || dragging_ || !IsActiveAndEnabled()) return;
  Vector2 delta = event.scrollDelta;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
  // One axis only: the larger turn scrolls it (the wheel down moves a horizontal list right).
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = -delta.x;
    delta.x = 0.0f;
  } else if (horizontal_ && !vertical_) {
    // The sign flips: a turn of (0, -1) becomes (1, 0), and the negative factor below then moves
    // the content left.
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
    delta.y = 0.0f;
  }
  // Scrolling towards the top or the right brings that side in: the content moves the other way.
  const Vector2 move = delta * (-PixelsToUnits() * scroll_sensitivity_);
  SetContentAnchoredPosition(Restrict(c->AnchoredPosition() + move));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  has_prev_ = false;
  settled_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (c == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  if (settled_ && !dragging_ && velocity_ == Vector2{} && dt > 0.0f) {
    if (settled_version_ == UiChanges::Version()) return;
    // Something changed elsewhere in the UI: the bounds stand while neither rectangle moved.
    const RectTransform* v = Viewport();
    if (v == settled_viewport_ &&
        !ChangeMarks::PlacementMarkedAfter(c->GetGameObject(), settled_epoch_) &&
        (v == nullptr || !ChangeMarks::PlacementMarkedAfter(v->GetGameObject(), settled_epoch_))) {
      // Remembers the new version, so the next frame can leave at the cheap version test again.
      settled_version_ = UiChanges::Version();
      return;
    }
  }
  settled_ = false;
  Vector2 position = c->AnchoredPosition();
  if (!dragging_ && dt > 0.0f) {
    const Vector2 offset = CalculateOffset({});
    settled_ = offset == Vector2{} && velocity_ == Vector2{};
    if (!settled_) {
      for (int axis = 0; axis < 2; ++axis) {
        float v = OnAxis(velocity_, axis);
        float p = OnAxis(position, axis);
        if (movement_type_ == MovementType::Elastic && OnAxis(offset, axis) != 0.0f) {
          p = SmoothDamp(p, p + OnAxis(offset, axis), v, elasticity_, dt);
          if (std::fabs(v) < 1.0f) v = 0.0f;
        } else if (inertia_) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, two
          // frames of half a second multiply by about 0.367 each, together 0.135.
          v *= std::pow(std::clamp(deceleration_rate_, 0.0f, 1.0f), dt);
          // Speeds below one unit per second are cut to 0, as the decay alone would only creep
          // towards rest.
          if (std::fabs(v) < 1.0f) v = 0.0f;
          p += v * dt;
        } else {
          v = 0.0f;
        }
        SetAxis(velocity_, axis, v);
        SetAxis(position, axis, p);
      }
      if (movement_type_ == MovementType::Clamped) {
        // Bounds still measures the content at its old place, so the offset is asked for the step
        // from there.
        position += CalculateOffset(position - c->AnchoredPosition());
      }
      SetContentAnchoredPosition(position);
      position = c->AnchoredPosition();
    }
  }
  if (dragging_ && inertia_ && dt > 0.0f && has_prev_) {
    const Vector2 now = (position - prev_position_) / dt;
    // Smooths the speed over frames: at 1/60 s a sixth of the new measurement is mixed in, from
    // 0.1 s on all of it. Holding still before the release lets the speed fade.
    velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10.0f));
  }
  prev_position_ = position;
  has_prev_ = true;
  const Vector2 n = NormalizedPosition();
  if (n != last_reported_) {
    // The starting value (-1, -1) means nothing was reported yet, so the first reading is stored
    // without raising the event.
    const bool first = last_reported_ == Vector2{-1.0f, -1.0f};
    last_reported_ = n;
    if (!first) on_value_changed_.Raise(n);
  }
  // What the handlers changed moves the version on: the next frame looks again.
  settled_version_ = UiChanges::Version();
  settled_epoch_ = ChangeMarks::Close();
  settled_viewport_ = Viewport();
}

}  // namespace engine
