// UC_SetUserProfileLanguage: tells the server the player's language ("SetProfileLanguage",
// without the waiting screen). The caller passes the language as its profile code
// (GameLanguageExtensions::ToISO639_1: "en", "pt", "zh-Hans"...). On success the given
// callback runs; a failure goes to the fatal error handler, whose popup restarts the game.
//
//   container.Resolve<ISetUserProfileLanguage>()->SetLanguage(
//       GameLanguageExtensions::ToISO639_1(language), nullptr);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/pool/pool_adapter.h"

namespace zq {

class ISetUserProfileLanguage {
 public:
  virtual ~ISetUserProfileLanguage() = default;
  virtual void SetLanguage(const std::string& newLanguage, std::function<void()> onSuccess) = 0;
};

class UC_SetUserProfileLanguage final
    : public ISetUserProfileLanguage,
      public std::enable_shared_from_this<UC_SetUserProfileLanguage> {
 public:
  explicit UC_SetUserProfileLanguage(std::shared_ptr<IPoolAdapter> poolAdapter)
      : _poolAdapter(std::move(poolAdapter)) {}

  void SetLanguage(const std::string& newLanguage, std::function<void()> onSuccess) override;

 private:
  void LaunchOnSuccessCallback();

  std::shared_ptr<IPoolAdapter> _poolAdapter;
  std::function<void()> _onSuccessCallback;
};

}  // namespace zq
