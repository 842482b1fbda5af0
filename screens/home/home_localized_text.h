// HomeLocalizedText: a template label whose text is a localization key, shown in the current
// language when the label wakes (and laid out right to left in Arabic).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace zq {

class HomeLocalizedText : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<HomeLocalizedText>& f) {
    f.Add("key", &HomeLocalizedText::key);
  }
  void Refresh();
  std::string key;

 protected:
  void Awake() override { Refresh(); }
};

}  // namespace zq
