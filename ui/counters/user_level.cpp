#include "ui/counters/user_level.h"

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/balancing/formulas_manager.h"

namespace zq {

std::string UserLevel::StringifyUserLevel(int32_t userLevel) {
  if (userLevel < FormulasManager::UserMaxLevel()) return std::to_string(userLevel);
  // Without localization (tests, early start-up) the key itself is shown.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return kMaxLevelKey;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(kMaxLevelKey);
}

}  // namespace zq
