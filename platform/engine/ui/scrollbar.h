// engine::Scrollbar: a handle that slides along a track; here used as a segment of a bar.
//
// Value and size are kept within [0, 1] (NaN reads as 0). The handle rectangle, when there is
// one, covers [value × (1 - size), value × (1 - size) + size] of its parent horizontally.
// OnValueChanged is raised when the value changes.
//
// Template fields: "value", "size", "handleRect".
#pragma once

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

class Scrollbar : public Component {
 public:
  static void DescribeFields(FieldList<Scrollbar>& fields);

  float Value() const { return value_; }
  float Size() const { return size_; }
  void SetValue(float value);
  void SetSize(float size);
  void SetHandleRect(RectTransform* rect);
  RectTransform* HandleRect() const { return handle_rect_.Get(); }

  base::Event<void(float)> OnValueChanged;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();

  float value_ = 0.0f;
  float size_ = 0.2f;
  Ref<RectTransform> handle_rect_;
};

}  // namespace engine
