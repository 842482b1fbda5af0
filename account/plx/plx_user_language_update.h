// PlxUserLanguageUpdate: hands a language change to the consent platform's authentication
// system, which sends the guest's data with the game's current language. Install binds it as the
// container's IUserLanguageUpdate, resolving the authentication system when a change is sent.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/storage/i_user_language_update.h"
#include "platform/di/container.h"

namespace zq {

class IAuthenticationSystem;

class PlxUserLanguageUpdate final : public IUserLanguageUpdate {
 public:
  explicit PlxUserLanguageUpdate(std::shared_ptr<IAuthenticationSystem> authentication);

  // A missing authentication system reports an error.
  void UpdateUserData(std::function<void()> onSuccess,
                      std::function<void(const std::string&)> onError) override;

  // Binds IUserLanguageUpdate in `container` over its IAuthenticationSystem.
  static void Install(di::Container& container);

 private:
  std::shared_ptr<IAuthenticationSystem> authentication_;
};

}  // namespace zq
