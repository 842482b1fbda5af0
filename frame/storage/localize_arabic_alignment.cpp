/*
 * Moves a label's anchor to the other side when exactly one of two languages, the one it was last
 * aligned for and the one now wanted, is Arabic. Awake and OnEnable reach ApplyFor through
 * ApplySaved; ApplyFor asks Aligned for the anchor and records the language in alignedFor_. That
 * record lets it run repeatedly without flipping the label back.
 */
#include "frame/storage/localize_arabic_alignment.h"

#include "frame/localization/localize_this_text.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"

namespace zq {

engine::TextAnchor LocalizeArabicAlignment::Aligned(engine::TextAnchor alignment,
                                                    EGameLanguages previous,
                                                    EGameLanguages language) {
  using engine::TextAnchor;
  // English to Italian stops here, as does Arabic to Arabic; past this test exactly one of the two
  // is Arabic.
  if (previous == language || (previous != ARABIC_LANGUAGE && language != ARABIC_LANGUAGE)) {
    return alignment;
  }
  if (language == ARABIC_LANGUAGE) {
    if (alignment == TextAnchor::UpperLeft) return TextAnchor::UpperRight;
    if (alignment == TextAnchor::LowerLeft) return TextAnchor::LowerRight;
    return TextAnchor::MiddleRight;
  }
  if (alignment == TextAnchor::UpperRight) return TextAnchor::UpperLeft;
  if (alignment == TextAnchor::LowerRight) return TextAnchor::LowerLeft;
  return TextAnchor::MiddleLeft;
}

void LocalizeArabicAlignment::Awake() {
  ApplySaved();
}

void LocalizeArabicAlignment::OnEnable() {
  ApplySaved();
}

void LocalizeArabicAlignment::ApplySaved() {
  // The player's language is the saved one; without the preferences (a bare scene), nothing.
  auto preferences = UniqueInstanceLocator::Peek<DS_Cache_PlayerPreferences>();
  if (preferences) ApplyFor(preferences->GetSettingsPreferences().Language);
}

void LocalizeArabicAlignment::ApplyFor(EGameLanguages language) {
  if (_textField == nullptr) _textField = GetGameObject().GetComponent<engine::Label>();
  // Returns before alignedFor_ changes, so a later enable that finds a label still aligns it.
  if (_textField == nullptr) return;
  _textField->SetAlignment(Aligned(_textField->Alignment(), alignedFor_, language));
  // Compared before the next line overwrites alignedFor_; an unchanged language leaves the text
  // direction alone.
  if (alignedFor_ != language) _textField->SetRightToLeft(language == ARABIC_LANGUAGE);
  alignedFor_ = language;
}

void RegisterTextLocalizationComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<LocalizeThisText>("LocalizeThisText");
  registry.Register<LocalizeArabicAlignment>("LocalizeArabicAlignment");
}

}  // namespace zq
