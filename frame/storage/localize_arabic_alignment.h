// LocalizeArabicAlignment: a component that mirrors a label's alignment, and lays its text out
// right to left, when the player's language is Arabic.
//
//   { "type": "Label", "fields": { "alignment": 3, ... } },
//   { "type": "LocalizeArabicAlignment" }
//
// When it is made, and again each time it is enabled (a pooled panel shown again), it reads the
// player's language from the saved settings preferences
// (DS_Cache_PlayerPreferences) and aligns its label (the one named by "_textField", else the
// one on its own object): in Arabic, upper-left becomes upper-right, lower-left lower-right and
// any other alignment middle-right; in any other language upper-right becomes upper-left,
// lower-right lower-left and any other middle-left. Nothing changes unless the language the
// label was last aligned for and the player's differ and one of the two is Arabic. A template
// is laid out for a left-to-right language, so each instance starts as aligned for English:
// every instance made from a template in an Arabic game is mirrored, the hundredth as the
// first.
#pragma once

#include "frame/localization/e_game_languages.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"

namespace zq {

class LocalizeArabicAlignment : public engine::Component {
 public:
  static constexpr EGameLanguages ARABIC_LANGUAGE = EGameLanguages::ar_AE;

  static void DescribeFields(engine::FieldList<LocalizeArabicAlignment>& f) {
    f.Add("_textField", &LocalizeArabicAlignment::_textField);
  }

  // The alignment a label of `alignment` takes for `language` when it was aligned for
  // `previous` (the rule above).
  static engine::TextAnchor Aligned(engine::TextAnchor alignment, EGameLanguages previous,
                                    EGameLanguages language);

  // Aligns the label for `language` (what Awake does with the saved language).
  void ApplyFor(EGameLanguages language);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ApplySaved();

  engine::Ref<engine::Label> _textField;
  EGameLanguages alignedFor_ = EGameLanguages::en_GB;
};

// Registers LocalizeThisText and LocalizeArabicAlignment as template component types.
void RegisterTextLocalizationComponents();

}  // namespace zq
