/*
 * Turns a JSON text into an ordered list of reminder objects. FromJson checks the outer shape and
 * gives up at the first fault there, while ReadReminder checks one entry through TextField and
 * IntField and returns null for an entry to leave out. Accepted entries become calendar or missed
 * reminders, held through their common base class. SetLocalTimeSource later walks the same list
 * and reaches only the calendar ones.
 */
#include "account/notifications/local_notifications_config.h"

#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "account/notifications/missed_local_notification.h"
#include "frame/logging/logger_util.h"

namespace zq {

namespace {

// The text of `key`, or nothing when it is absent, not text or empty.
std::optional<std::string> TextField(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  std::string value = it->get<std::string>();
  if (value.empty()) return std::nullopt;
  return value;
}

// The integer of `key` within [low, high], or nothing.
std::optional<int32_t> IntField(const nlohmann::json& entry, const char* key, int64_t low,
                                int64_t high) {
  auto it = entry.find(key);
  // A number written with a fraction, such as 36000.0, is a floating-point value to the parser and
  // is refused.
  if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
  // The parser stores non-negative integers as unsigned. Comparing them as uint64_t refuses
  // 18446744073709551615, which would turn into -1 if read as int64_t. Only the upper bound is
  // tested here, so callers must pass a low of 0 or less and a high that is not negative.
  if (it->is_number_unsigned()) {
    const uint64_t value = it->get<uint64_t>();
    if (value > static_cast<uint64_t>(high)) return std::nullopt;
    return static_cast<int32_t>(value);
  }
  const int64_t value = it->get<int64_t>();
  if (value < low || value > high) return std::nullopt;
  return static_cast<int32_t>(value);
}

void Skip(size_t index, const std::string& name, const char* why) {
  LoggerUtil::LogError(LoggerTags::Notifications, "Local notification {0} ({1}) left out: {2}",
                       index, name, why);
}

// One reminder of the array, or nothing (logged) when it cannot be scheduled.
std::shared_ptr<LocalNotification> ReadReminder(const nlohmann::json& entry, size_t index) {
  if (!entry.is_object()) {
    Skip(index, "", "not an object");
    return nullptr;
  }
  std::optional<std::string> name = TextField(entry, "name");
  if (!name) {
    Skip(index, "", "no name");
    return nullptr;
  }
  // A missing kind is not reported here: the empty optional equals neither name below, so the
  // entry falls through to the last Skip.
  std::optional<std::string> kind = TextField(entry, "kind");
  std::optional<std::string> title = TextField(entry, "TitleKey");
  std::optional<std::string> message = TextField(entry, "MessageKey");
  if (!title || !message) {
    Skip(index, *name, "no TitleKey or MessageKey");
    return nullptr;
  }
  if (kind == "Calendar") {
    std::optional<int32_t> day = IntField(entry, "_dayOfWeek", 0, 6);
    if (!day) {
      Skip(index, *name, "_dayOfWeek is not a weekday from 0 to 6");
      return nullptr;
    }
    // The delay is a time of day: 36000 is accepted as 10:00, while 86400 is refused because it
    // would already be the next midnight.
    std::optional<int32_t> delay =
        IntField(entry, "_delayInSeconds", 0, CalendarLocalNotification::kSecondsPerDay - 1);
    if (!delay) {
      Skip(index, *name, "_delayInSeconds is not a time of day from 0 to 86399");
      return nullptr;
    }
    return std::make_shared<CalendarLocalNotification>(*name, *title, *message, *day, *delay);
  }
  if (kind == "Missed") {
    std::optional<int32_t> delay =
        IntField(entry, "_delayInSeconds", 0, std::numeric_limits<int32_t>::max());
    if (!delay) {
      Skip(index, *name, "_delayInSeconds is not a number of seconds from 0 to 2147483647");
      return nullptr;
    }
    return std::make_shared<MissedLocalNotification>(*name, *title, *message, *delay);
  }
  Skip(index, *name, "kind is neither Calendar nor Missed");
  return nullptr;
}

}  // namespace

std::optional<LocalNotificationsConfig> LocalNotificationsConfig::FromJson(std::string_view text,
                                                                           std::string* error) {
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw, so
  // that is tested before the document is used.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  auto fail = [error](const char* why) -> std::optional<LocalNotificationsConfig> {
    LoggerUtil::LogError(LoggerTags::Notifications, "The configured reminders are unreadable: {0}",
                         why);
    // The caller may pass null for error; on success the string is left untouched.
    if (error) *error = why;
    return std::nullopt;
  };
  if (document.is_discarded()) return fail("invalid JSON text");
  if (!document.is_object()) return fail("expected an object");
  auto list = document.find("_localNotifications");
  if (list == document.end() || !list->is_array()) {
    return fail("_localNotifications: expected an array");
  }
  LocalNotificationsConfig config;
  std::set<std::string> names;
  for (size_t i = 0; i < list->size(); ++i) {
    std::shared_ptr<LocalNotification> reminder = ReadReminder((*list)[i], i);
    if (!reminder) continue;
    // Ids are hashes of names, so a second reminder of the same name would cancel the first one
    // during the manager's Refresh. Only entries that ReadReminder accepted are in the set, so a
    // faulty entry does not reserve its name.
    if (!names.insert(reminder->Name()).second) {
      Skip(i, reminder->Name(), "the name is used by an earlier reminder");
      continue;
    }
    config._localNotifications.push_back(std::move(reminder));
  }
  return config;
}

void LocalNotificationsConfig::SetLocalTimeSource(const LocalTimeSource& source) {
  for (const auto& reminder : _localNotifications) {
    // Missed reminders count from the moment they are scheduled and need no clock.
    if (auto* calendar = dynamic_cast<CalendarLocalNotification*>(reminder.get())) {
      calendar->SetLocalTimeSource(source);
    }
  }
}

}  // namespace zq
