// The profile function, "SetProfileLanguage": stores the player's language code ("en", "pt",
// "zh-Hans"...) with the player in the backend's player store (key "profileLanguage"). A code
// that is empty, longer than 16 characters or made of anything but ASCII letters and hyphens
// is refused with INVALID_INPUT.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/tutorial_records.h"
#include "server/common/server_reply.h"

namespace zq {

class ProfileFunctions {
 public:
  static constexpr const char* kLanguageKey = "profileLanguage";

  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::SetProfileLanguageResponse> SetProfileLanguage(
      const sdk::backend::CloudScriptContext& call,
      const Server::SetProfileLanguageRequest& request);
};

}  // namespace zq
