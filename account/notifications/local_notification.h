// LocalNotification: one configured reminder of the "LocalNotificationsConfig" asset, with its
// asset name and the localization keys of its title and message. Its id is the text hash of
// the name, so a later run cancels what an earlier one scheduled. Each kind decides when it
// shows (CalendarLocalNotification, MissedLocalNotification) and schedules itself:
//
//   reminder->ScheduleLocalNotification(*scheduler, localization.get());
#pragma once

#include <cstdint>
#include <string>

#include "account/notifications/i_schedule_local_notifications.h"
#include "frame/localization/i_localization_manager.h"

namespace zq {

class LocalNotification {
 public:
  LocalNotification(std::string name, std::string titleKey, std::string messageKey)
      : TitleKey(std::move(titleKey)), MessageKey(std::move(messageKey)), name_(std::move(name)) {}
  virtual ~LocalNotification() = default;

  const std::string& Name() const { return name_; }
  int32_t GetId() const;
  // The texts of the two keys; the key itself without a localization service.
  std::string GetLocalizedTitleText(const ILocalizationManager* localizationManager) const;
  std::string GetLocalizedMessageText(const ILocalizationManager* localizationManager) const;

  virtual void ScheduleLocalNotification(IScheduleLocalNotifications& scheduler,
                                         const ILocalizationManager* localizationManager) = 0;

  std::string TitleKey;
  std::string MessageKey;

 private:
  std::string name_;
};

}  // namespace zq
