/*
 * Turns the repository's shop packs into this store's items. The two callbacks set in Init end in
 * Ready or Inconsistent, and each settles the promise of its own call.
 */
#include "store/stores/custom_store.h"

#include "backend/offers/ds_cache_offers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

CustomStore::CustomStore(StoreKey key, std::shared_ptr<IStoreItemBuilder> itemBuilder,
                         std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems)
    : key_(std::move(key)),
      itemBuilder_(std::move(itemBuilder)),
      screenItems_(std::move(screenItems)) {}

Promise<>& CustomStore::Init() {
  LoggerUtil::Log(LoggerTags::Shop, "Starting Custom Shop");
  // The callbacks share ownership of this promise, so it stays alive for them when a later Init
  // replaces promise_.
  auto promise = std::make_shared<Promise<>>();
  promise_ = promise;
  ObjectPool::Get<R_Store>()
      ->GetPackages()
      .OnSuccess([this, promise](const std::vector<Server::ShopCurrencyPackData>& packs) {
        // A repeated Init would otherwise append to the items of the earlier one.
        items_.clear();
        for (const auto& pack : packs) {
          if (pack.costType != key_.StoreType) continue;
          if (auto item = itemBuilder_->Build(key_.StoreId, &pack)) items_.push_back(item);
        }
        sorter_.Sort(items_);
        if (screenItems_) screenItems_->Set(key_.StoreType, items_);
        state_ = StoreState::Ready;
        LoggerUtil::Log(LoggerTags::Shop, "Ended Custom Shop");
        promise->Fulfill();
      })
      .OnFail([this, promise](const ZqError& error) {
        // A failure leaves items_ and the published list as they were.
        state_ = StoreState::Inconsistent;
        promise->ReportFail(error);
      });
  return *promise;
}

}  // namespace zq
