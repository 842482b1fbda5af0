/*
 * Joins four inputs, the store listing, the bundle catalog, the platform products and the server's
 * usage states, into one list of pack entities. The setters only store their input and clear
 * built_; the next GetAll or GetByPackId runs Build, so several setters in a row cost one rebuild.
 * Build carries the used counts over through usedSinceStates_ before it drops the old entities.
 * The repository owns the entities, so a pointer it handed out is valid only until the next
 * rebuild.
 */
#include "store/packs/store_pack_entity_repository.h"

#include <algorithm>
#include <utility>

#include "frame/logging/logger_util.h"

namespace zq {

StorePackEntityRepository::StorePackEntityRepository(CreationTime created,
                                                     StorePackTimer::Clock serverTime)
    : created_(std::move(created)), serverTime_(std::move(serverTime)) {}

void StorePackEntityRepository::SetBundleCatalog(std::vector<Server::CatalogBundle> bundles) {
  catalog_ = std::move(bundles);
  built_ = false;
}

void StorePackEntityRepository::SetStoreConfig(const sdk::backend::GetStoreItemsResult& listing) {
  listing_ = listing;
  built_ = false;
}

void StorePackEntityRepository::SetIapConfig(std::vector<sdk::purchases::Product> products) {
  products_ = std::move(products);
  built_ = false;
}

void StorePackEntityRepository::SetPackStates(std::optional<Server::StorePacks> states) {
  // No states means an empty list, so the server's count for each pack becomes 0; counts kept in
  // usedSinceStates_ still hold.
  states_ = states.value_or(Server::StorePacks{});
  built_ = false;
}

void StorePackEntityRepository::Build() {
  // What this run's purchases used of each pack stays used across a rebuild: the states from
  // the server may be older than the purchases made since.
  for (const auto& entity : entities_) {
    // A new map entry starts at 0, and max keeps the count from falling: with 2 used in the entity
    // and a later server state of 1, the rebuilt pack still has 2 used. This must run before the
    // clear below.
    int32_t& used = usedSinceStates_[entity->Id];
    used = std::max(used, entity->Stock.UsedStock);
  }
  entities_.clear();
  built_ = true;
  // Read once for the whole build; the server clock is instead handed to each timer and asked
  // later.
  const std::optional<base::TimePoint> created = created_ ? created_() : std::nullopt;
  for (const sdk::backend::StoreItem& item : listing_.Store) {
    auto bundle = std::find_if(catalog_.begin(), catalog_.end(),
                               [&](const auto& b) { return b.itemId == item.ItemId; });
    if (bundle == catalog_.end()) {
      LoggerUtil::LogError(LoggerTags::Shop, "Catalog Item not found for id {0}", item.ItemId);
      continue;
    }
    if (!bundle->isStorePack) continue;
    const bool duplicate = std::any_of(entities_.begin(), entities_.end(),
                                       [&](const auto& e) { return e->Id == item.ItemId; });
    if (duplicate) {
      LoggerUtil::LogError(LoggerTags::Shop, "Store pack {0} is listed twice; the first stays",
                           item.ItemId);
      continue;
    }
    std::optional<PlayFabStoreConfig> config = PlayFabStoreConfig::Factory::Create(item);
    if (!config) continue;  // logged by the factory
    int32_t used = 0;
    // Without a state for the item the count stays 0; with several, the last one wins.
    for (const Server::StorePackState& state : states_.PacksState) {
      if (state.Id == item.ItemId) used = state.UsedCount;
    }
    if (auto kept = usedSinceStates_.find(item.ItemId); kept != usedSinceStates_.end()) {
      used = std::max(used, kept->second);
    }
    // Stays empty when no product has the item's id, and the pack is still built.
    std::string price;
    for (const sdk::purchases::Product& product : products_) {
      if (product.definition.id == item.ItemId) price = product.metadata.localizedPriceString;
    }
    const StoreItemConfig& c = config->CustomData;
    StorePackStock stock(c.Stock.IsUnlimited, c.Stock.StockCount, used);
    StorePackTimer timer(created,
                         {c.Schedule.HasSchedule, c.Schedule.Start, c.Schedule.End,
                          c.CountdownFromFirstLogin.HasCountdown, c.CountdownFromFirstLogin.Time},
                         serverTime_);
    entities_.push_back(std::make_unique<StorePackEntity>(item.ItemId, *bundle, std::move(price), c,
                                                          stock, std::move(timer)));
  }
}

std::vector<StorePackEntity*> StorePackEntityRepository::GetAll() {
  if (!built_) Build();
  std::vector<StorePackEntity*> all;
  for (const auto& entity : entities_) all.push_back(entity.get());
  return all;
}

StorePackEntity* StorePackEntityRepository::GetByPackId(const std::string& id) {
  if (!built_) Build();
  for (const auto& entity : entities_) {
    if (entity->Id == id) return entity.get();
  }
  LoggerUtil::LogError(LoggerTags::Shop, "No entity found with id {0}", id);
  return nullptr;
}

}  // namespace zq
