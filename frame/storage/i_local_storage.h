// ILocalStorage: the device's preferences store as the game uses it: text under text keys, and
// structured values as the JSON text of a record (see i_json_serializer.h for a record's JSON
// form). PlayerPrefLocalStorage is its implementation over the engine's preferences store.
//
//   storage->SetObject("settingsPrefKey", settings);
//   SettingsPreferences s = storage->GetObject("settingsPrefKey", defaults);
//
// GetObject reads the stored JSON only when the key is present; members absent from it keep
// their values of the default. A stored text that cannot be
// read as the record gives the default (and an error line naming the key); the stored text is
// left as it is. Main thread only.
#pragma once

#include <string>

#include "frame/logging/logger_util.h"
#include "frame/storage/i_json_serializer.h"

namespace zq {

class ILocalStorage {
 public:
  virtual ~ILocalStorage() = default;

  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // The stored text, or `defaultValue` when the key is absent.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  // The stored text, or the empty text when the key is absent.
  std::string GetString(const std::string& key) { return GetString(key, std::string()); }
  virtual bool HasKey(const std::string& key) = 0;

  template <class T>
  void SetObject(const std::string& key, const T& value) {
    SetString(key, Json().ToJson(value));
  }

  template <class T>
  T GetObject(const std::string& key, const T& defaultValue) {
    if (!HasKey(key)) return defaultValue;
    std::string error;
    std::optional<T> value = Json().template FromJson<T>(GetString(key), &error, defaultValue);
    if (!value) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Stored value of {0} is unreadable ({1}); defaults used", key, error);
      return defaultValue;
    }
    return *value;
  }

  template <class T>
  T GetObject(const std::string& key) {
    return GetObject<T>(key, T{});
  }

 protected:
  // The JSON service the object operations use.
  virtual const IJsonSerializer& Json() const {
    static const EngineJsonAdapter adapter;
    return adapter;
  }
};

}  // namespace zq
