// DS_Cache_PlayerCurrencies: the player's balances by currency id and in the order received. It
// is the one cache with a behaviour of its own: registered for focus callbacks by its first
// SetCurrencies, it asks the server for the authoritative balances (SyncCurrencies) when focus
// returns more than 60 s after the last synchronisation, unless CanSync is off (the match rewards
// panel and store purchases switch it off meanwhile). Built by its registered builder
// (UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()).
//
// Every change raises OnChangeCallbacks for the balance and OnChangeAllCallbacks with the list.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/cloudscript/call_options.h"
#include "backend/currencies/player_data_currency.h"
#include "base/event.h"
#include "base/time.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/i_unique_instance.h"
#include "records/shared_values.h"

namespace zq {

class IDS_Cache_PlayerCurrencies {
 public:
  using Currencies = std::vector<std::shared_ptr<PlayerDataCurrency>>;
  using CurrencyDictionary = std::unordered_map<std::string, std::shared_ptr<PlayerDataCurrency>>;

  virtual ~IDS_Cache_PlayerCurrencies() = default;
  virtual base::Event<void(const std::shared_ptr<PlayerDataCurrency>&, bool)>&
  OnChangeCallbacks() = 0;
  virtual base::Event<void(const Currencies&)>& OnChangeAllCallbacks() = 0;
  virtual void Sync(base::TimePoint now, CallOptions hasToBlock) = 0;
  virtual ZqError SetCurrencies(std::shared_ptr<CurrencyDictionary> currencies,
                                const std::vector<std::string>& order) = 0;
  virtual void SetCurrency(const Server::Currency& currency, bool hasToAnimate) = 0;
  virtual ZqError GetCurrency(const std::string& name,
                              std::shared_ptr<PlayerDataCurrency>& value) const = 0;
  virtual ZqError GetAllCurrencies(const Currencies*& list) const = 0;
  virtual ZqError ModifyCurrency(const std::string& name, int32_t value, int32_t maxRechargeValue,
                                 int32_t& finalAmount, bool pForceUpdateLastRechargeTime,
                                 bool hasToAnimate) = 0;
};

class DS_Cache_PlayerCurrencies final : public IDS_Cache_PlayerCurrencies,
                                        public IUniqueInstance,
                                        public IFocusTrigger {
 public:
  static constexpr int64_t kSyncIntervalSeconds = 60;

  // Shared by every instance; when false, regaining focus never synchronises.
  static inline bool CanSync = true;

  DS_Cache_PlayerCurrencies();
  ~DS_Cache_PlayerCurrencies() override;

  base::Event<void(const std::shared_ptr<PlayerDataCurrency>&, bool)>& OnChangeCallbacks()
      override {
    return onChange_;
  }
  base::Event<void(const Currencies&)>& OnChangeAllCallbacks() override { return onChangeAll_; }

  // Sets lastSync first (a failed call still counts), then calls SyncCurrencies; a failure is
  // logged and goes to the fatal-error handler (FatalErrorHook: error popup, restart).
  void Sync(base::TimePoint now, CallOptions hasToBlock) override;
  // Keeps the dictionary; the list follows `order` (ids the dictionary holds).
  ZqError SetCurrencies(std::shared_ptr<CurrencyDictionary> currencies,
                        const std::vector<std::string>& order) override;
  void SetCurrency(const Server::Currency& currency, bool hasToAnimate) override;
  ZqError GetCurrency(const std::string& name,
                      std::shared_ptr<PlayerDataCurrency>& value) const override;
  ZqError GetAllCurrencies(const Currencies*& list) const override;
  // A change larger than the balance fails with NotEnoughtCurrency and changes nothing, also for
  // a currency with a maximum; a positive maximum caps the result.
  ZqError ModifyCurrency(const std::string& name, int32_t value, int32_t maxRechargeValue,
                         int32_t& finalAmount, bool pForceUpdateLastRechargeTime,
                         bool hasToAnimate) override;

  void Clear() override;
  void OnLoseFocus() override {}
  void OnRecoverFocus(int64_t pMillisOnBackground) override;

  base::TimePoint LastSync() const { return lastSync; }

 private:
  void ApplySync(const std::vector<Server::PlayerDataCurrency>& currencies);
  void Unregister();

  base::Event<void(const std::shared_ptr<PlayerDataCurrency>&, bool)> onChange_;
  base::Event<void(const Currencies&)> onChangeAll_;
  Currencies _currenciesList;
  std::shared_ptr<CurrencyDictionary> _currenciesDict;
  base::TimePoint lastSync;
  bool registered_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
