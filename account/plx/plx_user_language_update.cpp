/*
 * Passes a user data update on to the authentication system, or reports an error when there is
 * none. The container builds the object through a factory, so a missing system shows up when an
 * update is asked for, not at binding.
 */
#include "account/plx/plx_user_language_update.h"

#include "account/plx/i_authentication_system.h"

namespace zq {

PlxUserLanguageUpdate::PlxUserLanguageUpdate(std::shared_ptr<IAuthenticationSystem> authentication)
    : authentication_(std::move(authentication)) {}

void PlxUserLanguageUpdate::UpdateUserData(std::function<void()> onSuccess,
                                           std::function<void(const std::string&)> onError) {
  // Neither callback would run if this only returned, and the caller would wait without an answer.
  if (!authentication_) {
    if (onError) onError("No consent-platform authentication");
    return;
  }
  authentication_->UpdateUserData(std::move(onSuccess), std::move(onError));
}

// TryResolve may give null here, which the constructor accepts and UpdateUserData handles.
void PlxUserLanguageUpdate::Install(di::Container& container) {
  container.Bind<IUserLanguageUpdate>().FromMethod(
      [](di::Container& c) -> std::shared_ptr<IUserLanguageUpdate> {
        return std::make_shared<PlxUserLanguageUpdate>(c.TryResolve<IAuthenticationSystem>());
      });
}

}  // namespace zq
