// LocalizeThisText: a component that shows the text of a localisation key in a label of a
// template, so that a template holds keys, never texts of one language.
//
//   { "type": "Label", ... },
//   { "type": "LocalizeThisText", "fields": { "key": "legal_accept" } }
//
// Each time it is enabled (so also when it starts, and a look shown later is in the language
// of its time), it takes the text of `key` from the registered ILocalizationManager into its
// label (the one named by "textField", else the one on its own object); SetNewKey does the same
// with another key at once. A label showing a right-to-left language's text (Arabic) is laid
// out right to left. Without a localisation manager the template's own text stays.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"

namespace zq {

class LocalizeThisText : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<LocalizeThisText>& f) {
    f.Add("key", &LocalizeThisText::key);
    f.Add("textField", &LocalizeThisText::textField);
  }

  void SetNewKey(std::string newKey);
  const std::string& Key() const { return key; }

 protected:
  void OnEnable() override;

 private:
  void Show();

  std::string key;
  engine::Ref<engine::Label> textField;
};

}  // namespace zq
