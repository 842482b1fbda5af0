/*
 * Derives a reminder's id from its name alone, so a renamed reminder gets a new id, and looks up
 * its texts through the localization manager passed in.
 */
#include "account/notifications/local_notification.h"

namespace zq {

int32_t LocalNotification::GetId() const {
  return NotificationTextHash(name_);
}

std::string LocalNotification::GetLocalizedTitleText(
    const ILocalizationManager* localizationManager) const {
  return localizationManager ? localizationManager->GetText(TitleKey) : TitleKey;
}

std::string LocalNotification::GetLocalizedMessageText(
    const ILocalizationManager* localizationManager) const {
  return localizationManager ? localizationManager->GetText(MessageKey) : MessageKey;
}

}  // namespace zq
