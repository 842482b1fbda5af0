// LoginResultMapper: who the player is after a backend login or an e-mail registration, with
// the profile read after it. Parts the backend leaves out give empty fields (an absent
// creation time stays absent).
#pragma once

#include <optional>
#include <string>

#include "base/time.h"
#include "platform/sdk/backend/models.h"

namespace zq {

struct LoginResultMapper {
  LoginResultMapper() = default;
  LoginResultMapper(const sdk::backend::LoginResult& login,
                    const sdk::backend::GetPlayerProfileResult& profile);
  // Origination "Unknown", a new user.
  LoginResultMapper(const sdk::backend::RegisterUserResult& registration,
                    const sdk::backend::GetPlayerProfileResult& profile, std::string email,
                    std::string displayName);

  std::string PlayfabId;
  std::string DisplayName;
  std::string Origination;
  std::string UserName;
  std::string Email;
  bool IsNewUser = false;
  std::string CountryCode;
  std::optional<base::TimePoint> Created;
};

}  // namespace zq
