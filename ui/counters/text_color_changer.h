// TextColorChanger: recolours every label of a card and back: Prepare records the colour of
// every label below the object (inactive ones too), Activate paints them colorToApply,
// Deactivate gives the recorded colours back. Nothing happens before Prepare; pooled cards call
// OnRecycled, after which Prepare is needed again.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"

namespace zq {

class TextColorChanger : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<TextColorChanger>& f) {
    f.Add("colorToApply", &TextColorChanger::colorToApply);
  }

  void Prepare();
  void Activate();
  void Deactivate();
  void OnRecycled() { initialized = false; }
  bool Initialized() const { return initialized; }

  engine::Color colorToApply = engine::Color::White();

 private:
  bool initialized = false;
  std::vector<engine::Ref<engine::Label>> allTextFields;
  std::vector<engine::Color> allColors;
};

}  // namespace zq
