// sdk::notifications::ILocalNotifications: the device's local-notification package. A
// notification is scheduled by id with a delay in seconds and its look (texts, sound,
// vibration, light, icons); scheduling an id again replaces the pending one, and cancelling an
// id removes it.
//
//   notifications.SendNotification({.Id = 7, .DelaySeconds = 3600, .Title = t, .Message = m});
//   notifications.CancelNotification(7);
//
// Not for: what to schedule when (the game's notification managers).
#pragma once

#include <cstdint>
#include <string>

namespace sdk::notifications {

struct IconColor {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;
  bool operator==(const IconColor&) const = default;
};

struct NotificationParams {
  int32_t Id = 0;
  int32_t DelaySeconds = 0;
  std::string Title;
  std::string Message;
  std::string Ticker;
  bool Sound = true;
  bool Vibrate = true;
  bool Light = true;
  std::string SmallIcon;
  IconColor SmallIconColor;
  std::string LargeIcon;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  virtual void SendNotification(const NotificationParams& params) = 0;
  virtual void CancelNotification(int32_t id) = 0;
};

}  // namespace sdk::notifications
