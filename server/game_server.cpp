#include "server/game_server.h"

#include "platform/engine/log/log.h"
#include "platform/sdk/purchases/receipt_signer.h"
#include "server/album/album_functions.h"
#include "server/analytics/analytics_functions.h"
#include "server/claims/claims_functions.h"
#include "server/content/announcement_functions.h"
#include "server/energy/energy_functions.h"
#include "server/gacha/boxed_gacha_functions.h"
#include "server/gacha/gacha_functions.h"
#include "server/leagues/league_functions.h"
#include "server/lineup/lineup_functions.h"
#include "server/match/match_functions.h"
#include "server/player/player_functions.h"
#include "server/plx/local_consent_platform.h"
#include "server/plx/plx_functions.h"
#include "server/profile/profile_functions.h"
#include "server/profile/rate_my_app_functions.h"
#include "server/promotions/promotion_functions.h"
#include "server/purchases/purchase_functions.h"
#include "server/state/game_state_store.h"
#include "server/store/store_functions.h"
#include "server/store/store_pack_functions.h"
#include "server/time/time_functions.h"
#include "server/tooling/tooling_functions.h"
#include "server/tours/tour_functions.h"
#include "server/tutorial/tutorial_functions.h"
#include "server/units/unit_functions.h"
#include "server/version/version_functions.h"

namespace zq {

void RegisterGameServer(sdk::backend::LocalBackend& backend) {
  VersionFunctions::Register(backend);
  TimeFunctions::Register(backend);
  PlayerFunctions::Register(backend);
  ClaimsFunctions::Register(backend);
  EnergyFunctions::Register(backend);
  GachaFunctions::Register(backend);
  PromotionFunctions::Register(backend);
  BoxedGachaFunctions::Register(backend);
  AnalyticsFunctions::Register(backend);
  ProfileFunctions::Register(backend);
  RateMyAppFunctions::Register(backend);
  AnnouncementFunctions::Register(backend);
  TutorialFunctions::Register(backend);
  // The player's game state, shared by the functions that check and change it.
  auto store = std::make_shared<GameStateStore>();
  LineUpFunctions::Register(backend, store);
  MatchFunctions::Register(backend, store);
  UnitFunctions::Register(backend, store);
  StoreFunctions::Register(backend, store);
  StorePackFunctions::Register(backend);
  LeagueFunctions::Register(backend, store);
  TourFunctions::Register(backend, store);
  AlbumFunctions::Register(backend, store);
  // Receipts are checked with the store's public key, which the store stand-in writes beside
  // its private key in the data folder; the private key is never read here.
  PurchaseFunctions::Register(backend,
                              backend.DataFolder() / sdk::purchases::ReceiptSigner::kPublicKeyFile);
  // The developer tooling answers only where a development setting turns it on, and then only
  // its bot and marker accounts (the tooling's mail domain and password).
  std::string toolingError;
  ToolingAccess tooling = ToolingFunctions::LoadAccess(
      backend.ContentFolder() / ToolingFunctions::kSettingsFile, &toolingError);
  if (!tooling.enabled) {
    engine::Log::Info("Game server: the tooling functions are off (" + toolingError + ")");
  } else if (!toolingError.empty()) {
    engine::Log::Warning("Game server: the tooling functions refuse every call (" + toolingError +
                         ")");
  }
  ToolingFunctions::Register(backend, std::move(tooling));
  // The consent platform's stand-in answers in process; the token function hands it out.
  std::shared_ptr<LocalConsentPlatform> platform =
      LocalConsentPlatform::Serve(backend.Transport(), &backend.Store());
  PlxFunctions::Register(backend, {.serverUrl = LocalConsentPlatform::kBaseUrl,
                                   .androidAppId = LocalConsentPlatform::kAndroidAppId,
                                   .iosAppId = LocalConsentPlatform::kIosAppId,
                                   .issueToken = [platform] { return platform->IssueToken(); }});
}

}  // namespace zq
