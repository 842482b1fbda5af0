// The names the store shares with the backend: the catalog, the two store types and the currency
// ids a pack costs or gives.
#pragma once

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

}  // namespace zq::StoreConstants
