// engine::ScrollRect: a scroll view that moves its content inside its viewport.
//
// Dragging moves the content with the pointer along the allowed axes (screen pixels turned
// into canvas units); on release it keeps the velocity it had and slows down (inertia, with the
// deceleration rate: the fraction of velocity left after a second). Movement types: Unrestricted;
// Clamped, which keeps the content covering the viewport; Elastic, which lets it go beyond while
// dragging and springs back (elasticity: seconds to settle). The normalized position is 0..1 on
// each axis: 0 is the content's left / bottom edge at the viewport's, 1 its right / top edge;
// with content no larger than the viewport it reads 0 and setting it does nothing.
// The mouse wheel over the view moves the content by the scroll (screen pixels times the scroll
// sensitivity, turned into canvas units), kept within bounds as a drag is; a view that scrolls
// on one axis only takes the wheel's larger turn on that axis (the plain wheel moves a
// horizontal list). Scrolls are ignored while dragging.
// OnValueChanged is raised with the normalized position whenever the content moved. Motion runs
// in LateUpdate on the unscaled frame delta; a view at rest costs nothing until the rectangle
// of its content or of its viewport (or of one of their ancestors) changes.
//
// Template fields: "content", "viewport" (the own rect transform when null), "horizontal",
// "vertical", "movementType", "elasticity", "inertia", "decelerationRate",
// "scrollSensitivity".
#pragma once

#include <cstdint>

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace engine {

enum class MovementType : int32_t { Unrestricted, Elastic, Clamped };
constexpr int32_t JsonEnumCount(MovementType) {
  return static_cast<int32_t>(MovementType::Clamped) + 1;
}

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  static void DescribeFields(FieldList<ScrollRect>& fields);

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) {
    content_ = content;
    settled_ = false;
  }
  // The viewport given, or this object's rect transform.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    settled_ = false;
  }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) {
    horizontal_ = value;
    settled_ = false;
  }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) {
    vertical_ = value;
    settled_ = false;
  }
  MovementType GetMovementType() const { return movement_type_; }
  void SetMovementType(MovementType type) {
    movement_type_ = type;
    settled_ = false;
  }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) {
    elasticity_ = seconds;
    settled_ = false;
  }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) {
    inertia_ = value;
    settled_ = false;
  }
  float DecelerationRate() const { return deceleration_rate_; }
  void SetDecelerationRate(float rate) {
    deceleration_rate_ = rate;
    settled_ = false;
  }

  // Canvas units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);

  base::Event<void(Vector2)>& OnValueChanged() { return on_value_changed_; }

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Content bounds and viewport bounds in the viewport's space.
  bool Bounds(Rect& content, Rect& view) const;
  // How far the content must move (on each axis) to be back within bounds, when moved by delta.
  Vector2 CalculateOffset(Vector2 delta) const;
  // A position the content is moved to by the pointer, kept within bounds by the movement type
  // (clamped, or stretched when elastic) on the axes that move.
  Vector2 Restrict(Vector2 position) const;
  void SetContentAnchoredPosition(Vector2 position);
  // Screen pixels to the content parent's units.
  float PixelsToUnits() const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_type_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;
  float scroll_sensitivity_ = 1.0f;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 drag_start_pointer_;  // canvas units
  Vector2 drag_start_content_;
  Vector2 prev_position_;
  bool has_prev_ = false;
  Vector2 last_reported_{-1.0f, -1.0f};
  // A frame found the content at rest within bounds (not dragged, no velocity, nothing to
  // spring back) at this version of the UI and this epoch of the change marks, with this
  // viewport: until the rectangle of the content or of the viewport (or of one of their
  // ancestors) or a setting changes, the next frames would find the same and are skipped.
  bool settled_ = false;
  uint64_t settled_version_ = 0;
  uint64_t settled_epoch_ = 0;
  const RectTransform* settled_viewport_ = nullptr;
  base::Event<void(Vector2)> on_value_changed_;
};

}  // namespace engine
