#include "server/game_server.h"

#include "server/claims/claims_functions.h"
#include "server/player/player_functions.h"
#include "server/plx/local_consent_platform.h"
#include "server/plx/plx_functions.h"
#include "server/time/time_functions.h"
#include "server/version/version_functions.h"

namespace zq {

void RegisterGameServer(sdk::backend::LocalBackend& backend) {
  VersionFunctions::Register(backend);
  TimeFunctions::Register(backend);
  PlayerFunctions::Register(backend);
  ClaimsFunctions::Register(backend);
  // The consent platform's stand-in answers in process; the token function hands it out.
  std::shared_ptr<LocalConsentPlatform> platform = LocalConsentPlatform::Serve(backend.Transport());
  PlxFunctions::Register(backend, {.serverUrl = LocalConsentPlatform::kBaseUrl,
                                   .androidAppId = LocalConsentPlatform::kAndroidAppId,
                                   .iosAppId = LocalConsentPlatform::kIosAppId,
                                   .issueToken = [platform] { return platform->IssueToken(); }});
}

}  // namespace zq
