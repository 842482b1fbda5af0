/*
 * Fetches the player's and the title's data in one server call and stores each part of the reply
 * in its cache or repository. Distribute sets a countdown, and each counted row lowers it once, by
 * success or by failure. Settle answers the shared promise when the countdown is used up and the
 * rows have been walked through. LoadError skips the countdown and fails the promise at once. Late
 * server replies are checked against the pool generation, since the pooled object may be serving
 * another load by then.
 */
#include "startup/init/uc_get_initial_data.h"

#include "backend/catalog/r_catalog.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/competitions/r_tours.h"
#include "backend/content/ds_cache_content.h"
#include "backend/currencies/r_energy.h"
#include "backend/currencies/r_player_currencies.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/match/ds_cache_match.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "backend/squad/r_player_formations.h"
#include "backend/squad/r_player_line_up.h"
#include "backend/squad/r_player_units.h"
#include "backend/user/r_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"
#include "records/shop_records.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/stores/ds_bundles.h"

namespace zq {

namespace {
constexpr char kSetupFailed[] =
    "There was an error while setting up Initial Data. Take a look on erros above";
}  // namespace

Promise<>& UC_GetInitialData::GetInitialData() {
  returnPromise.OnSuccess([] {});
  // Back 0.1 s after settling, so a call that fails at once still reaches the caller's handlers.
  returnPromise.Finally(DelayedRecycle);
  // Self and the generation number go into the callbacks together: a reply that arrives after this
  // object was recycled finds IsServing false and is dropped, instead of filling the counters of a
  // later load.
  auto self = Self<UC_GetInitialData>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetInitialDataResponse>>()
      ->Call(ServerMethods::GetInitialData, nullptr, CallOptions::NoWaitingServerScreen)
      .OnSuccess([self, generation](const Server::GetInitialDataResponse& reply) {
        if (self && self->IsServing(generation)) {
          // The reply is copied into shared ownership because parts of it outlive this callback:
          // the catalog is handed out as a pointer that keeps the whole reply alive, and
          // SetProducts holds it in its own callback.
          self->Distribute(std::make_shared<const Server::GetInitialDataResponse>(reply));
        }
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self && self->IsServing(generation)) self->LoadError(error);
      });
  return returnPromise;
}

// One call stands for one of the kSetupActions, so a row must end in exactly one call of this or
// of OnSetupActionFailed.
void UC_GetInitialData::OnSetupActionComplete() {
  --setupActionCounter;
  Settle();
}

// A failure lowers the counter too, so the rest of the rows still run and the promise is answered.
// The details go to the log only; the caller gets the general kSetupFailed text.
void UC_GetInitialData::OnSetupActionFailed(const ZqError& error) {
  --setupActionCounter;
  ++errorCount;
  LoggerUtil::LogError(LoggerTags::Default, error.errorDetails);
  Settle();
}

// Safe to call after each row: it answers only with distribution over, the counter at zero or
// below and the promise still pending. If 2 of the 21 actions fail, the counter still reaches 0,
// errorCount is 2, and the promise fails once.
void UC_GetInitialData::Settle() {
  if (distributing_ || setupActionCounter > 0) return;
  if (returnPromise.State() != IBasePromise::EPromiseState::Pending) return;
  if (errorCount == 0) {
    returnPromise.Fulfill();
  } else {
    returnPromise.ReportFail(ZqError(ZqErrorCode::Unknown, kSetupFailed));
  }
}

// The pending check lets the first failure win; a second one, such as both look-ups failing, is
// ignored.
void UC_GetInitialData::LoadError(const ZqError& error) {
  if (returnPromise.State() == IBasePromise::EPromiseState::Pending) {
    returnPromise.ReportFail(error);
  }
}

Promise<>& UC_GetInitialData::Distribute(
    const std::shared_ptr<const Server::GetInitialDataResponse>& reply) {
  // Must match the number of reports made below. With one row more than the constant, a load that
  // consumes drop tables would reach 0 and settle while the reward was still outstanding; with one
  // row fewer, the promise would stay pending.
  setupActionCounter = kSetupActions;
  errorCount = 0;
  distributing_ = true;
  const uint64_t generation = PoolGeneration();
  auto self = Self<UC_GetInitialData>();
  // Repository promises settle before they are returned: these run inside the rows below.
  auto complete = [this] { OnSetupActionComplete(); };
  auto failed = [this](const ZqError& error) { OnSetupActionFailed(error); };
  auto report = [&](IPromise<>& promise) { promise.OnSuccess(complete).OnFail(failed); };

  // 1-2: server clock and balancing tables.
  if (UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->Init(reply->serverTime);
  }
  FormulasManager::SetTables(reply->clientBalancing);
  // 3: catalog.
  report(ObjectPool::Get<R_Catalog>()->SetCatalogs(
      std::shared_ptr<const Server::SmallCatalog>(reply, &reply->catalog)));
  // 4: currencies.
  report(ObjectPool::Get<R_PlayerCurrencies>()->SetCurrencies(reply->currencies));
  // 5: owned units through the catalog, then the squad.
  bool lookUpFailed = false;
  // Units are resolved to catalog entries, so the catalog has to be stored first. The handlers
  // capture locals by reference, which holds only because this promise settles before the
  // statement ends.
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(reply->inventory.units)
      .OnSuccess([&](const R_Catalog::Units& units) {
        report(ObjectPool::Get<R_PlayerUnits>()->Setup(units));
      })
      .OnFail([&](const ZqError& error) {
        // A failed look-up never reports its row, so the countdown could not finish; the load is
        // failed directly instead.
        lookUpFailed = true;
        LoadError(error);
      });
  // 6: owned formations through the catalog.
  ObjectPool::Get<R_Catalog>()
      ->GetFormations(reply->inventory.formations)
      .OnSuccess([&](const R_Catalog::Formations& formations) {
        report(ObjectPool::Get<R_PlayerFormations>()->SetFormations(formations));
      })
      .OnFail([&](const ZqError& error) {
        lookUpFailed = true;
        LoadError(error);
      });
  // The promise has already failed here, so the later rows are not stored. What the earlier rows
  // stored stays in place.
  if (lookUpFailed) {
    distributing_ = false;
    return returnPromise;
  }
  // 7-8: line-ups, pending match.
  report(ObjectPool::Get<R_PlayerLineUp>()->Setup(reply->playerLineUps));
  report(ObjectPool::Get<R_MatchInfo>()->SetMatchInfo(reply->matchInfo));
  // 9: pending reward, through the drop tables when there are any.
  if (reply->inventory.dropTables.empty()) {
    SetRewardInfo(reply->resumeRewardInfo);
  } else {
    // The one row that waits for another server round trip. Its handlers therefore carry self and
    // the generation, while the repository rows get by with a bare this.
    ObjectPool::Get<COM_CallMethodOnServer<Server::ConsumeDropTablesResponse>>()
        ->Call(ServerMethods::ConsumeRewardsOnInventory, std::make_shared<Server::ServerRequest>(),
               CallOptions::ShowWaitingServerScreen)
        .OnSuccess([self, generation](const Server::ConsumeDropTablesResponse& response) {
          if (self && self->IsServing(generation)) self->SetRewardInfo(response.Reward);
        })
        .OnFail([self, generation](const ZqError& error) {
          if (self && self->IsServing(generation)) self->LoadError(error);
        });
  }
  // 10-12: progression, statistics, timed rewards.
  report(ObjectPool::Get<R_UserProgression>()->Setup(reply->userProgression));
  report(ObjectPool::Get<R_MatchStatistics>()->SetMatchInfo(reply->matchStatistics));
  report(ObjectPool::Get<R_TimedRewards>()->AddTimedRewards(reply->timedRewards));
  // 13: tours and their state.
  report(ObjectPool::Get<R_Tours>()->SetTours(reply->titleData.tours));
  report(ObjectPool::Get<R_Tours>()->SetToursState(&reply->toursState));
  // 14: gachas.
  report(ObjectPool::Get<R_Gachas>()->SetGachas(reply->titleData.gachas));
  // 15: energy, one repository for both.
  auto energy = ObjectPool::Get<R_Energy>();
  // These setters are not followed through a promise, so each is counted by hand: the
  // configuration and the state make two of the 21 actions.
  energy->SetRefillConfiguration(std::make_shared<Server::EnergyRefillConfiguration>(
      reply->titleData.energyRefillConfiguration));
  OnSetupActionComplete();
  energy->SetRefillState(std::make_shared<Server::EnergyRefillState>(reply->energyRefillState));
  OnSetupActionComplete();
  // 16: products, then the store packs; the catalog's store bundles.
  SetProducts(reply);
  UniqueInstanceLocator::GetClass<DS_Bundles>()->Set(reply->catalog.storeBundles);
  // The store packs: their catalog bundles and how much of each the player has used.
  if (auto packs = Containers::TryResolve<StorePackEntityRepository>()) {
    packs->SetBundleCatalog(reply->catalog.storeBundles);
    packs->SetPackStates(reply->storePackState);
  }
  // 17-19: banners, promotions, unlocks.
  ObjectPool::Get<R_Banners>()->SetBannersConfig(reply->banners);
  OnSetupActionComplete();
  ObjectPool::Get<R_Promotions>()->SetPromotions(reply->promotions);
  OnSetupActionComplete();
  report(ObjectPool::Get<R_PlayerUnlocks>()->Setup(reply->unlocks));
  // 20-23: claims, leagues, announcements (uncounted).
  ObjectPool::Get<R_PendingClaims>()->SetPendingClaims(reply->pendingClaims.claims);
  // Leagues and announcements may have no binding, in which case they are skipped; being outside
  // the count, they cannot hold up the promise.
  if (auto leagues = Containers::TryResolve<IR_Leagues>()) {
    leagues->SetLeaguesData(reply->leagues.leagues, reply->leagues.showFirstTimePopUp);
  }
  if (auto announcements = Containers::TryResolve<IR_Announcements>()) {
    announcements->SetAnnouncementsData(reply->announcements);
  }
  // 24-25: player initialised, pending tutorials.
  report(ObjectPool::Get<R_UserData>()->SetPlayerInitialized(reply->playerInitialized));
  ObjectPool::Get<R_Tutorials>()->SetPendingTutorials(
      std::make_shared<Server::Tutorials>(reply->pendingTutorials));
  OnSetupActionComplete();
  // 26-27: album and global configuration (uncounted).
  if (auto album = Containers::TryResolve<DS_CacheAlbum>()) {
    album->SetAlbumConfiguration(
        std::make_shared<Server::AlbumConfiguration>(reply->albumConfiguration));
  }
  if (auto global = Containers::TryResolve<DS_Cache_GlobalConfiguration>()) {
    global->SetConfiguration(
        std::make_shared<Server::GlobalConfiguration>(reply->globalConfiguration));
  }
  // Without drop tables all 21 actions have reported by now and this Settle answers the promise.
  // With drop tables 20 have, so the counter stands at 1 until the consumption's reply brings the
  // reward.
  distributing_ = false;
  Settle();
  return returnPromise;
}

// Reached with the reward from the reply itself or from the consumed drop tables, never both, so
// the reward counts as one action.
void UC_GetInitialData::SetRewardInfo(const Server::RewardInfo& reward) {
  ObjectPool::Get<R_RewardInfo>()
      ->SetRewardInfo(reward)
      .OnSuccess([this] { OnSetupActionComplete(); })
      .OnFail([this](const ZqError& error) { OnSetupActionFailed(error); });
}

// Products and store packages form one action: success is reported only after the second step, and
// a failure in either step reports once and ends the chain.
void UC_GetInitialData::SetProducts(
    const std::shared_ptr<const Server::GetInitialDataResponse>& reply) {
  auto products = std::make_shared<Server::Products>(reply->products);
  ObjectPool::Get<R_Products>()
      ->Set(products)
      .OnSuccess([this, reply] {
        ObjectPool::Get<R_Store>()
            ->SetPackages(reply->products.store.virtualMoney)
            .OnSuccess([this] { OnSetupActionComplete(); })
            .OnFail([this](const ZqError& error) { OnSetupActionFailed(error); });
      })
      .OnFail([this](const ZqError& error) { OnSetupActionFailed(error); });
}

// Clears everything a load leaves behind, so that the next user of this pooled object starts with
// a pending promise and zero counters.
void UC_GetInitialData::OnRecycled() {
  returnPromise.Reset();
  setupActionCounter = 0;
  errorCount = 0;
  distributing_ = false;
}

}  // namespace zq
