// The consent-platform token function, "GetPlxToken": a bearer token for the platform together
// with the platform's base URL and this application's ids, as the client's platform login needs
// them. It takes the bare request (the client version only).
//
// The embedded backend hands out the in-process stand-in of the platform (LocalConsentPlatform)
// and the tokens it issues; tests point it at a platform of their own with other settings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/backend/local_backend.h"
#include "records/plx_token_records.h"
#include "server/common/server_reply.h"

namespace zq {

struct PlxTokenSettings {
  std::string serverUrl;
  std::string androidAppId;
  std::string iosAppId;
  int32_t lifetimeSeconds = 3600;
  bool hasToCreateNewUser = false;
  // A new token for each call.
  std::function<std::string()> issueToken;
};

class PlxFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend, PlxTokenSettings settings);

  static ServerReply<Server::GetPlxTokenResponse> GetPlxToken(
      const PlxTokenSettings& settings, const sdk::backend::CloudScriptContext& call);
};

}  // namespace zq
