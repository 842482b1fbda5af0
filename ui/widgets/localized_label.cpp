/*
 * Writes the key's text and its reading direction in one pass, so both follow the language current
 * at the call.
 */
#include "ui/widgets/localized_label.h"

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"

namespace zq {

void LocalizedLabel::Refresh() {
  if (key.empty()) return;
  engine::Label* label = GetGameObject().GetComponent<engine::Label>();
  if (label == nullptr) return;
  // Reached only with a key and a label, so otherwise the locator is not asked.
  auto localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  label->SetText(localization->GetText(key));
  label->SetRightToLeft(localization->currentLanguage() == EGameLanguages::ar_AE);
}

}  // namespace zq
