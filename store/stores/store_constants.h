// The names the store shares with the backend: the catalog, the two store types and the currency
// ids a pack costs or gives; and the factors between a price in units and in cents.
#pragma once

#include <cstdint>

namespace zq::StoreConstants {

inline constexpr const char* MAIN_CATALOG = "MAIN_CATALOG";
// Store types: the hard-currency store and the real-money store.
inline constexpr const char* STORE_HC = "HC";
inline constexpr const char* STORE_RM = "RM";
// Currency ids: real money, credits (the soft currency), hard currency, energy.
inline constexpr const char* CURRENCY_RM = "RM";
inline constexpr const char* CURRENCY_CR = "CR";
inline constexpr const char* CURRENCY_HC = "HC";
inline constexpr const char* CURRENCY_EN = "EN";

// Prices: a price in units times UnitsToCentsFactor is cents; cents times CentsToUnitsFactor
// are units.
inline constexpr int32_t UnitsToCentsFactor = 100;
inline constexpr float CentsToUnitsFactor = 0.01f;

}  // namespace zq::StoreConstants
