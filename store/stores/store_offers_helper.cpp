/*
 * Keeps generators, current rolls and marketing configurations in maps under the placement's name,
 * so a LocationConfig applies only when its Id equals that name. Initialize stores a generator and
 * rolls through NextRandom; IsCurrentOfferEnabled compares the stored roll with the probability,
 * so its answer holds until the next roll.
 */
#include "store/stores/store_offers_helper.h"

namespace zq {

int32_t SeededStoreRandom::Next(int32_t maxExclusive) {
  if (maxExclusive <= 0) return 0;
  return static_cast<int32_t>(engine_() % static_cast<uint32_t>(maxExclusive));
}

StoreOffersHelper::StoreOffersHelper(const ParsedPlayFabStoreConfig& marketing) {
  for (const LocationConfig& config : marketing.Metadata.LocationsConfig) {
    configs_.insert_or_assign(config.Id, config);
  }
}

void StoreOffersHelper::Initialize(StorePlacement placement, std::shared_ptr<IStoreRandom> random) {
  randoms_.insert_or_assign(StorePlacementName(placement), std::move(random));
  NextRandom(placement);
}

bool StoreOffersHelper::IsInitialized(StorePlacement placement) const {
  return randoms_.contains(StorePlacementName(placement));
}

void StoreOffersHelper::NextRandom(StorePlacement placement) {
  const std::string name = StorePlacementName(placement);
  auto random = randoms_.find(name);
  // Without a generator the earlier roll, if there is one, stays as it was.
  if (random == randoms_.end() || !random->second) return;
  currentValues_.insert_or_assign(name, random->second->Next(100));
}

bool StoreOffersHelper::IsCurrentOfferEnabled(StorePlacement placement) const {
  const std::string name = StorePlacementName(placement);
  auto config = configs_.find(name);
  auto current = currentValues_.find(name);
  if (config == configs_.end() || current == currentValues_.end()) return false;
  return IsInsideWeight(config->second.ShowOfferProbability, current->second);
}

bool StoreOffersHelper::IsInsideWeight(float probability, int32_t next) {
  // With a probability of 0.25 a roll of 24 shows the offer and 25 does not; 0 never shows it, and
  // 1 shows it for every roll from 0 to 99.
  return static_cast<float>(next) / 100.0f < probability;
}

std::optional<int32_t> StoreOffersHelper::CurrentValue(StorePlacement placement) const {
  auto current = currentValues_.find(StorePlacementName(placement));
  if (current == currentValues_.end()) return std::nullopt;
  return current->second;
}

}  // namespace zq
