/*
 * Reads a prize wheel back from its reward body and prices it again before handing it over. The
 * gacha list is expected to answer within the call, so the promise is fulfilled straight after the
 * lookup, whether or not the cost was changed.
 */
#include "economy/gacha/uc_deserialize_roulette_gacha_reward.h"

#include "economy/gacha/uc_get_gachas.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"

namespace zq {

Promise<Server::RouletteGachaInfo>& UC_DeserializeRouletteGachaReward::Deserialize(
    const Server::RewardInfo& info) {
  promise_.Finally(DelayedRecycle);
  auto read = info.ReadDataAs<Server::RouletteGachaInfo>();
  if (!read.Ok()) {
    promise_.ReportFail(
        ZqError(ZqErrorCode::Unknown, "Prize wheel reward unread: " + read.Error().ToString()));
    return promise_;
  }
  auto wheel = std::make_shared<Server::RouletteGachaInfo>(std::move(read).Value());
  // Set at the end of the lookup on success and failure alike, so a false value below means that
  // the list is still pending.
  auto listed = std::make_shared<bool>(false);
  ObjectPool::Get<UC_GetGachas>()
      ->GetGachas()
      .OnSuccess([wheel](const std::vector<Server::RewardInfo>& gachas) {
        for (const Server::RewardInfo& gacha : gachas) {
          auto head = gacha.ReadDataAs<Server::GachaInfo>();
          // An entry whose body does not read as a gacha is passed over and the search goes on.
          if (!head.Ok() || head->gachaId != wheel->gachaId) continue;
          // The list only confirms that the gacha still exists; the price comes from the wheel's
          // own configuration and payment count.
          wheel->cost.Amount = wheel->priceConfiguration.RespinCost(wheel->paymentCounter);
          break;
        }
      })
      .OnFail(GeneralUtils::DefaultErrorLogger)
      .Finally(base::Callback<void()>([listed] { *listed = true; }));
  // The repository answers before the call returns; a late answer would find no wheel to set.
  if (!*listed) {
    GeneralUtils::DefaultErrorLogger(ZqError(ZqErrorCode::Unknown, "Gacha list did not answer"));
  }
  promise_.Fulfill(*wheel);
  return promise_;
}

}  // namespace zq
