/*
 * Writes the key's text and its layout direction into a label, on enabling and on every key
 * change. A language switch alone does not reach the label, which keeps its text until one of
 * these happens again.
 */
#include "frame/localization/localize_this_text.h"

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/game_object.h"

namespace zq {

void LocalizeThisText::OnEnable() {
  Show();
}

void LocalizeThisText::SetNewKey(std::string newKey) {
  key = std::move(newKey);
  Show();
}

void LocalizeThisText::Show() {
  // The label found is kept, so later calls skip the search.
  if (textField == nullptr) textField = GetGameObject().GetComponent<engine::Label>();
  if (textField == nullptr) return;
  // Without a localisation manager (a bare scene) the template's own text stays.
  if (key.empty() || !UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return;
  auto manager = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  textField->SetText(manager->GetText(key));
  textField->SetRightToLeft(manager->currentLanguage() == EGameLanguages::ar_AE);
}

}  // namespace zq
