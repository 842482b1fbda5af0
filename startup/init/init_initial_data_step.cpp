/*
 * Runs the initial data load and, once it succeeds, reads several caches back to log how much
 * arrived. The counts serve the log alone and decide nothing: empty caches still let the start-up
 * continue, and the step fails only when the load itself reports an error.
 */
#include "startup/init/init_initial_data_step.h"

#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "startup/init/uc_get_initial_data.h"

namespace zq {

void InitInitialDataStep::Run(InitStepResult result) {
  LoggerUtil::Log(LoggerTags::Server, "Loading the initial data");
  ObjectPool::Get<UC_GetInitialData>()
      ->GetInitialData()
      .OnSuccess([result] {
        // If GetSquadSize leaves the value unset, the log shows -1, which can be told apart from a
        // player who owns 0 units.
        int squad = -1;
        UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->GetSquadSize(squad);
        // Starts as null and is checked in the log call, so a cache that hands out no currencies
        // is logged as 0 and not dereferenced.
        const IDS_Cache_PlayerCurrencies::Currencies* currencies = nullptr;
        UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetAllCurrencies(
            currencies);
        LoggerUtil::Log(
            LoggerTags::Server,
            "Initial data loaded: {0} set-up actions reported, {1} catalog cards, {2} "
            "owned units, {3} line-ups, {4} currencies",
            UC_GetInitialData::kSetupActions,
            UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>()->GetAllUnits().size(), squad,
            UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->GetAllLineUps().size(),
            currencies ? currencies->size() : 0);
        result.Continue();
      })
      .OnFail([result](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Server, "Initial data load failed: " + error.ToString());
        result.Fail(error);
      });
}

}  // namespace zq
