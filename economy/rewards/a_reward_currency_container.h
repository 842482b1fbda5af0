// AP_RewardCurrencyContainer: the pooled slot that shows one currency reward: the currency's
// name in `_description` and, when asked, its card (the template CurrenciesPrefabsLibrary names
// for the currency id) placed under `_container`. ShowParticles adds the reward to the player's
// currencies with the flight from the slot to the header; with showParticlesOnRecycle the slot
// does so itself when it is recycled.
//
// A currency the library has no card for is still a reward: the slot logs the id, shows its
// name without a card, and ShowParticles adds its amount as for any other.
//
//   slot->Show(won, /*instantiateCurrencyCard=*/true, /*showParticlesOnRecycle=*/false, library);
//   slot->ShowParticles([] { /* the flight ended */ });
#pragma once

#include <functional>
#include <memory>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "records/shared_values.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/libraries/currencies_prefabs_library.h"

namespace zq {

class AP_RewardCurrencyContainer : public PoolableComponent {
 public:
  static constexpr const char* kNameKeyPrefix = "currency_name_";

  void Show(const Server::Currency& currency, bool instantiateCurrencyCard,
            bool showParticlesOnRecycle, const CurrenciesPrefabsLibrary& library);
  // Adds the currency to the player's with the flight from the slot; onEnded runs once the
  // flight is over, a failed one included (logged).
  void ShowParticles(std::function<void()> onEnded);
  void OnRecycled() override;

  const Server::Currency& Currency() const { return _currency; }
  P_CurrencyLayout* Card() const { return _currencyInfo.Get(); }
  // The middle of the slot, where the flight starts.
  engine::Vector3 Origin() const;

  engine::Ref<engine::GameObject> _container;
  engine::Ref<engine::Label> _description;

 protected:
  template <class T>
  static void DescribeContainerFields(engine::FieldList<T>& f) {
    using Container = engine::Ref<engine::GameObject> T::*;
    using Description = engine::Ref<engine::Label> T::*;
    f.Add("_container", static_cast<Container>(&AP_RewardCurrencyContainer::_container))
        .Add("_description", static_cast<Description>(&AP_RewardCurrencyContainer::_description));
  }

 private:
  void InstantiateCurrencyCard();

  CurrenciesPrefabsLibrary _currenciesLibrary;
  std::shared_ptr<P_CurrencyLayout> _cardTemplate;
  engine::Ref<P_CurrencyLayout> _currencyInfo;
  Server::Currency _currency;
  bool _showParticlesOnRecycle = false;
};

}  // namespace zq
