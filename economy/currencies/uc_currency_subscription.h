// UC_CurrencySubscription: adds a listener to, or takes it from, the balance cache's change
// events (one balance with whether the counter should roll, or the whole list), and goes back to
// the pool at once. Remove with an equal callback (base::Callback equality).
#pragma once

#include <memory>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "base/callback.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_CurrencySubscription final : public PoolableClass {
 public:
  using OneCallback = base::Callback<void(const std::shared_ptr<PlayerDataCurrency>&, bool)>;
  using AllCallback = base::Callback<void(const std::vector<std::shared_ptr<PlayerDataCurrency>>&)>;

  void Subscribe(OneCallback callback);
  void UnSubscribe(const OneCallback& callback);
  void SubscribeAll(AllCallback callback);
  void UnSubscribeAll(const AllCallback& callback);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
