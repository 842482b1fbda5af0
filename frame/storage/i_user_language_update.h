// IUserLanguageUpdate: tells the consent platform the player's new language. UC_PlayerPrefs
// resolves it from the scene (or project) container when the language changes; the consent
// platform's installer binds it.
#pragma once

#include <functional>
#include <string>

namespace zq {

class IUserLanguageUpdate {
 public:
  virtual ~IUserLanguageUpdate() = default;
  // Sends the guest's data (its language among them); exactly one of the two callbacks runs.
  virtual void UpdateUserData(std::function<void()> onSuccess,
                              std::function<void(const std::string&)> onError) = 0;
};

}  // namespace zq
