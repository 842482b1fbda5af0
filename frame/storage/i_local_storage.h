// ILocalStorage: the preferences store of the device, text under text keys (structured values
// as JSON). This is the interface the frame relies on; its implementation over the engine's
// preferences store comes with the storage service.
#pragma once

#include <string>

namespace zq {

class ILocalStorage {
 public:
  virtual ~ILocalStorage() = default;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // The stored text, or `defaultValue` when the key is absent.
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
  std::string GetString(const std::string& key) { return GetString(key, std::string()); }
  virtual bool HasKey(const std::string& key) = 0;
};

}  // namespace zq
