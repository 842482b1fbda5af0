// StoreOffersHelper: per placement, whether the offer variant of the real-money packs is shown.
// Built from the store's marketing block at each initialisation of the in-app purchase system;
// each placement gets its own generator on first use and rolls a value in [0, 100), and the
// offer is shown while value / 100 is below the placement's ShowOfferProbability.
//
//   StoreOffersHelper offers(marketing);
//   offers.Initialize(StorePlacement::AdHocEnergy, std::make_shared<SeededStoreRandom>(seed));
//   bool offer = offers.IsCurrentOfferEnabled(StorePlacement::AdHocEnergy);
//
// A placement the marketing block does not configure never shows the offer (so with an
// unreadable block no placement does), and neither does one that has not been initialised.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "frame/telemetry/store_telemetry_types.h"
#include "store/stores/store_config_records.h"

namespace zq {

// The generator a placement rolls with: the next integer in [0, maxExclusive).
class IStoreRandom {
 public:
  virtual ~IStoreRandom() = default;
  virtual int32_t Next(int32_t maxExclusive) = 0;
};

// A repeatable generator from a seed (the same seed gives the same rolls on every build).
class SeededStoreRandom final : public IStoreRandom {
 public:
  explicit SeededStoreRandom(uint32_t seed) : engine_(seed) {}
  int32_t Next(int32_t maxExclusive) override;

 private:
  std::mt19937 engine_;
};

class StoreOffersHelper {
 public:
  explicit StoreOffersHelper(const ParsedPlayFabStoreConfig& marketing);

  // Stores the generator for the placement and rolls once.
  void Initialize(StorePlacement placement, std::shared_ptr<IStoreRandom> random);
  bool IsInitialized(StorePlacement placement) const;
  // Rolls the placement's generator again; nothing for a placement not initialised.
  void NextRandom(StorePlacement placement);
  bool IsCurrentOfferEnabled(StorePlacement placement) const;
  // next / 100 < probability.
  static bool IsInsideWeight(float probability, int32_t next);
  // The placement's current roll; none before its first.
  std::optional<int32_t> CurrentValue(StorePlacement placement) const;

 private:
  std::map<std::string, std::shared_ptr<IStoreRandom>> randoms_;
  std::map<std::string, int32_t> currentValues_;
  std::map<std::string, LocationConfig> configs_;
};

}  // namespace zq
