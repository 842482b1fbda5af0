/*
 * Turns the JSON text of a collect into a timer update, logging both a parse failure and a refused
 * update instead of passing them to the caller.
 */
#include "economy/gacha/uc_timed_gacha_collect_gacha_extra_info.h"

#include "backend/offers/ds_cache_offers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "records/record.h"

namespace zq {

void UC_TimedGachaCollectGachaExtraInfo::CollectGachaExtraInfo(const std::string& extraInfo) {
  auto read = Server::ParseJsonText<Server::TimedReward>(extraInfo);
  if (!read.Ok()) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Timed gacha timer unread: {0}",
                         read.Error().ToString());
    // Without this return the update would read a value that the failed parse did not give.
    return;
  }
  ObjectPool::Get<R_TimedRewards>()
      ->UpdateGachaCollected(read.Value())
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogWarning(LoggerTags::Gacha, "Timed gacha timer ignored: {0}",
                               error.ToString());
      });
}

}  // namespace zq
