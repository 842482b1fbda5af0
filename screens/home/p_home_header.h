// The Home scene's header: one counter per currency its template lists, kept in step with the
// player's balances, and the energy counter with its maximum and the countdown to the next
// point.
//
//   header->Setup([] { ready(); });   // after the progression and every balance are shown
//
// A press on a counter goes to its screen and section, closing every popup first; a press on
// the energy counter opens the buy-energy popup. When the energy countdown ends one recharge
// runs at a time; a recharge that fails waits kRetryAfterFailureSeconds before the next try,
// so a failing server is not called every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "base/time.h"
#include "economy/navigation/nav_bar_taps.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/pool/poolable_component.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "ui/buttons/common_button.h"
#include "ui/navigation/i_header_currency.h"

namespace zq {

enum class EShopSections : int32_t { Top = 0, DiamondsPacks = 1, CoinsPacks = 2 };

class HeaderCurrency : public engine::Component, public IHeaderCurrency {
 public:
  static void DescribeFields(engine::FieldList<HeaderCurrency>& f) { DescribeHeaderFields(f); }
  template <class T>
  static void DescribeHeaderFields(engine::FieldList<T>& f) {
    f.Add("button", static_cast<engine::Ref<CommonButton> T::*>(&T::button))
        .Add("currentValueText", static_cast<engine::Ref<engine::Label> T::*>(&T::currentValueText))
        .Add("targetNavigation", static_cast<NavBarTaps T::*>(&T::targetNavigation))
        .Add("pack", static_cast<EShopSections T::*>(&T::pack))
        .Add("currencyType", static_cast<std::string T::*>(&T::currencyType));
  }

  void Setup() override;
  void IncreaseCurrency(const Server::PlayerDataCurrency& nextValue,
                        const Server::UserProgression& userProgression, bool hasToAnimate,
                        std::function<void()> callback) override;
  void SetInteractableButton(bool state) override;
  void Recycle() override;
  virtual void OnCurrencyPressed();

  const std::string& CurrencyType() const { return currencyType; }
  int32_t PreviousCurrency() const { return previousCurrency; }

  engine::Ref<CommonButton> button;
  engine::Ref<engine::Label> currentValueText;
  NavBarTaps targetNavigation = NavBarTaps::Shop;
  EShopSections pack = EShopSections::Top;
  // The currency's id ("CR", "HC", "EN", ...).
  std::string currencyType;

 protected:
  void BaseIncrease(const Server::PlayerDataCurrency& nextValue, bool hasToAnimate,
                    const std::function<void()>& callback);
  int32_t previousCurrency = 0;
};

class EnergyHeaderCurrency : public HeaderCurrency, public IUpdatable {
 public:
  static constexpr float kRetryAfterFailureSeconds = 5.f;
  static constexpr const char* kCountdownSuffix = " <color=#FFCE3EFF>(+1)</color>";

  static void DescribeFields(engine::FieldList<EnergyHeaderCurrency>& f) {
    DescribeHeaderFields(f);
    f.Add("energyMaxText", &EnergyHeaderCurrency::energyMaxText)
        .Add("energyTimer", &EnergyHeaderCurrency::energyTimer)
        .Add("clockImage", &EnergyHeaderCurrency::clockImage)
        .Add("defaultColor", &EnergyHeaderCurrency::defaultColor)
        .Add("maxAmountExceededColor", &EnergyHeaderCurrency::maxAmountExceededColor);
  }

  void Setup() override;
  void IncreaseCurrency(const Server::PlayerDataCurrency& nextValue,
                        const Server::UserProgression& userProgression, bool hasToAnimate,
                        std::function<void()> callback) override;
  void Recycle() override;
  void OnCurrencyPressed() override;
  void BetterUpdate() override;

  // "mm:ss" of a remaining time (the hours dropped) followed by the suffix.
  static std::string CountdownText(base::Milliseconds remaining);
  bool IsCounting() const { return registered_; }
  bool WaitingToRechargeEnergy() const { return waitingToRechargeEnergy; }

  engine::Ref<engine::Label> energyMaxText;
  engine::Ref<engine::Label> energyTimer;
  engine::Ref<engine::Image> clockImage;
  engine::Color defaultColor = engine::Color::White();
  engine::Color maxAmountExceededColor = engine::Color::White();

 protected:
  void OnDestroy() override { Unregister(); }

 private:
  void Register();
  void Unregister();
  void ClearCountdown();

  bool waitingToRechargeEnergy = false;
  base::TimePoint energyLastChangeTime{};
  Server::UserProgression userProgression;
  bool userProgressionSet = false;
  bool registered_ = false;
  float retryWait_ = 0.f;
  uint64_t recharge_ = 0;
};

class P_HomeHeader : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_HomeHeader>& f) {
    f.Add("currencies", &P_HomeHeader::currencies)
        .Add("showPlayableDirector", &P_HomeHeader::showPlayableDirector)
        .Add("hidePlayableDirector", &P_HomeHeader::hidePlayableDirector);
  }

  void Setup(std::function<void()> onSetupComplete);
  void SetButtonsInteractable(bool state);
  void OnRecycled() override;

  // The widget of a currency id, or the null widget (which changes nothing).
  IHeaderCurrency& GetHeader(const std::string& currencyId);
  void UpdateCurrency(const std::shared_ptr<PlayerDataCurrency>& currency, bool hasToAnimate);
  void UpdateUserProgression(const Server::UserProgression& progression);

  std::vector<engine::Ref<HeaderCurrency>> currencies;
  engine::Ref<engine::Timeline> showPlayableDirector;
  engine::Ref<engine::Timeline> hidePlayableDirector;

 protected:
  void OnDestroy() override { Unsubscribe(); }

 private:
  void OnCurrencyChanged(const std::shared_ptr<PlayerDataCurrency>& currency, bool animate);
  void Unsubscribe();

  std::map<std::string, HeaderCurrency*> cache_;
  bool cacheBuilt_ = false;
  Server::UserProgression userProgression_;
  std::function<void()> onSetupComplete_;
  std::weak_ptr<di::SignalBus> bus_;
  std::vector<di::SignalSubscription> signals_;
  bool subscribed_ = false;
  uint64_t setup_ = 0;
};

}  // namespace zq
