// PlayerPrefLocalStorage: ILocalStorage over the engine's preferences store
// (engine::Preferences::Instance(), or the store it is given). Every write is committed at once
// by the store, so it survives the process ending.
#pragma once

#include "frame/storage/i_local_storage.h"

namespace engine {
class Preferences;
}

namespace zq {

class PlayerPrefLocalStorage : public ILocalStorage {
 public:
  // On the engine's installed store, looked up at every call.
  PlayerPrefLocalStorage() = default;
  // On this store, which must outlive the storage.
  explicit PlayerPrefLocalStorage(engine::Preferences* preferences) : preferences_(preferences) {}

  using ILocalStorage::GetString;
  void SetString(const std::string& key, const std::string& value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  bool HasKey(const std::string& key) override;

 private:
  engine::Preferences& Store() const;

  engine::Preferences* preferences_ = nullptr;
};

}  // namespace zq
