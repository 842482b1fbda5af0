/*
 * Fetches the rewards the server still holds and mirrors them in the client's data. Restore makes
 * the call and Apply handles the reply: it drops the pending notice, parses the list, starts the
 * unit lookup and then adds the currencies. The unit lookup and the currency change run
 * independently, so one can fail while the other succeeds.
 */
#include "store/packs/uc_restore_store_pack_purchase.h"

#include "backend/catalog/r_catalog.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/offers/ds_cache_offers.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_modify_multiple_currency.h"
#include "economy/rewards/consume_pending_rewards_factory.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "records/shop_records.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_RestoreStorePackPurchase::Restore() {
  currencies_.clear();
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::ConsumeMultipleResumeRewardsResponse>>()
      ->Call(ServerMethods::ConsumeMultipleResumeRewards, std::make_shared<Server::ServerRequest>(),
             CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self](const Server::ConsumeMultipleResumeRewardsResponse& reply) {
        self->Apply(reply.rewardsInfo);
      })
      .OnFail(EconomyFatalError::Report);
}

void UC_RestoreStorePackPurchase::Apply(const std::vector<Server::RewardInfo>& rewards) {
  // Collected on the server: the pending notice is not offered again.
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>();
  // Done before the list is looked at, so the notice goes even when the list is empty or does not
  // parse.
  if (cache->rawData && ConsumePendingRewardsFactory::IsHeldByServer(*cache->rawData)) {
    cache->rawData = nullptr;
  }
  if (rewards.empty()) return;
  // The whole list is read first: one bad entry changes nothing.
  ParsedRewards parsed;
  if (ZqError bad = RewardInfoParser::Parse(rewards, parsed); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  if (!parsed.units.empty()) {
    // Copied so the handler needs only the setter, not this object.
    auto setUnit = setPlayerUnit_;
    ObjectPool::Get<R_Catalog>()
        ->GetUnits(parsed.units)
        .OnSuccess([setUnit](const R_Catalog::Units& units) {
          for (const auto& unit : units) {
            // An empty unit is skipped, and a unit that fails to be set is only logged, so the
            // others still go on.
            if (unit && setUnit) setUnit->SetUnit(unit).OnFail(GeneralUtils::DefaultErrorLogger);
          }
        })
        .OnFail(EconomyFatalError::Report);
  }
  currencies_ = parsed.currencies;
  auto self = shared_from_this();
  std::make_shared<UC_ModifyMultipleCurrency>()
      ->Add(currencies_)
      .OnSuccess([self] {})
      .OnFail(EconomyFatalError::Report);
}

}  // namespace zq
