#include "server/game_server.h"

#include "server/album/album_functions.h"
#include "server/claims/claims_functions.h"
#include "server/leagues/league_functions.h"
#include "server/lineup/lineup_functions.h"
#include "server/match/match_functions.h"
#include "server/player/player_functions.h"
#include "server/plx/local_consent_platform.h"
#include "server/plx/plx_functions.h"
#include "server/state/game_state_store.h"
#include "server/store/store_functions.h"
#include "server/time/time_functions.h"
#include "server/tours/tour_functions.h"
#include "server/units/unit_functions.h"
#include "server/version/version_functions.h"

namespace zq {

void RegisterGameServer(sdk::backend::LocalBackend& backend) {
  VersionFunctions::Register(backend);
  TimeFunctions::Register(backend);
  PlayerFunctions::Register(backend);
  ClaimsFunctions::Register(backend);
  // The player's game state, shared by the functions that check and change it.
  auto store = std::make_shared<GameStateStore>();
  LineUpFunctions::Register(backend, store);
  MatchFunctions::Register(backend, store);
  UnitFunctions::Register(backend, store);
  StoreFunctions::Register(backend, store);
  LeagueFunctions::Register(backend, store);
  TourFunctions::Register(backend, store);
  AlbumFunctions::Register(backend, store);
  // The consent platform's stand-in answers in process; the token function hands it out.
  std::shared_ptr<LocalConsentPlatform> platform = LocalConsentPlatform::Serve(backend.Transport());
  PlxFunctions::Register(backend, {.serverUrl = LocalConsentPlatform::kBaseUrl,
                                   .androidAppId = LocalConsentPlatform::kAndroidAppId,
                                   .iosAppId = LocalConsentPlatform::kIosAppId,
                                   .issueToken = [platform] { return platform->IssueToken(); }});
}

}  // namespace zq
