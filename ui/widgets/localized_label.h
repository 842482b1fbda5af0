// LocalizedLabel: a template's fixed text by localization key. When enabled (and again on
// Refresh, after a language change) it writes the key's text of the current language into the
// label on its object, laid out right to left for Arabic. An empty key leaves the label alone.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace zq {

class LocalizedLabel : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<LocalizedLabel>& f) {
    f.Add("key", &LocalizedLabel::key);
  }

  void OnEnable() override { Refresh(); }
  void Refresh();

  std::string key;
};

}  // namespace zq
