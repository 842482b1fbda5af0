// What the telemetry events read of the store and the screens that produce them: the store item
// bought with hard currency, the product bought with real money, where a store offer was shown,
// and the tabs of the market and league screens.
//
// The store's own item and product types implement or fill these; the telemetry layer never
// needs more of them than what is declared here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

// A sellable pack of one of the stores, as the telemetry events read it.
class IStoreItem {
 public:
  virtual ~IStoreItem() = default;

  // Pack id; also the localization key of the pack title.
  virtual std::string Id() const = 0;
  // Key into the pack image library.
  virtual std::string IconId() const = 0;
  // Currency id of what the pack gives.
  virtual std::string Type() const = 0;
  // What the pack costs: a currency id, or an ISO 4217 code for real money.
  virtual std::string CurrencyCode() const = 0;
  // Price as shown.
  virtual std::string CostText() const = 0;
  // Price as a number.
  virtual float Cost() const = 0;
  // Amount of Type() the pack gives.
  virtual int32_t Reward() const = 0;
  // The offer flag of the item's store configuration (false without one).
  virtual bool IsOffer() const = 0;
  // Text form used by the telemetry text forms: the pack id unless an item says otherwise.
  virtual std::string ToString() const { return Id(); }
};

// A product bought with real money, as the platform store's purchase framework reports it.
struct PurchasedProduct {
  std::string DefinitionId;
  std::string TransactionId;
  // The localized price as a number, its text and its ISO 4217 currency code.
  double LocalizedPrice = 0.0;
  std::string LocalizedPriceString;
  std::string IsoCurrencyCode;

  // The definition id.
  std::string ToString() const { return DefinitionId; }
};

enum class StorePlacement : int32_t {
  Shop = 0,
  AdHocEnergy = 1,
  AdHocPremium = 2,
  AdHocBoxedGacha = 3,
  HomeBanner = 4,
  Panel = 5,
  HighPriorityPanel = 6,
};

enum class ETabNames : int32_t {
  Gacha_Standard = 0,
  Gacha_Tiered = 1,
  Gacha_RedeemCode = 2,
  Leagues_Finished = 3,
  Leagues_Leaderboards = 4,
  Leagues_RankRewards = 5,
  Leagues_MilestoneRewards = 6,
  Leagues_Current = 7,
};

enum class LeagueRewardTabs : int32_t {
  Milestones = 0,
  Rewards = 1,
  Leaderboard = 2,
};

// Member names; a number that is not a member prints as the number.
std::string StorePlacementName(StorePlacement value);
std::string ETabNamesName(ETabNames value);
std::string LeagueRewardTabsName(LeagueRewardTabs value);

}  // namespace zq
