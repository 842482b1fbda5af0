/*
 * Shows the player's currency balances in the home screen's top bar and keeps them current. On
 * setup the header first loads the progression, then the balances, and after that follows change
 * subscriptions and signals from the scene's bus. Each balance is converted to the server's form
 * and sent, with the last known progression, to the widget registered under its id. The energy
 * widget also runs a countdown each frame and asks for a recharge when it runs out. Requests may
 * answer after the widget or header was recycled, so counters bumped on recycling mark those
 * answers as stale.
 */
#include "screens/home/p_home_header.h"

#include <chrono>
#include <cstdio>

#include "economy/currencies/uc_currency_subscription.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/energy/uc_recharge_energy.h"
#include "economy/progression/uc_get_user_progression.h"
#include "economy/progression/uc_user_progression_subscription.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_popups.h"
#include "screens/home/home_ui.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/manager/general_utils.h"
#include "ui/navigation/bar_signals.h"
#include "ui/navigation/null_header_currency.h"

namespace zq {

// --- HeaderCurrency

void HeaderCurrency::Setup() {
  // Old listeners come off first, so a second Setup without a Recycle between leaves one press
  // handler rather than two.
  if (!button) return;
  button->RemoveListeners();
  button->AddListener(base::Callback<void()>::Bind(this, &HeaderCurrency::OnCurrencyPressed));
}

void HeaderCurrency::IncreaseCurrency(const Server::PlayerDataCurrency& nextValue,
                                      const Server::UserProgression&, bool hasToAnimate,
                                      std::function<void()> callback) {
  BaseIncrease(nextValue, hasToAnimate, callback);
}

// The new value is written at once and the callback runs before this returns, even when the label
// is missing. The animate flag has no effect here.
void HeaderCurrency::BaseIncrease(const Server::PlayerDataCurrency& nextValue, bool,
                                  const std::function<void()>& callback) {
  previousCurrency = nextValue.Value;
  if (currentValueText) currentValueText->SetText(std::to_string(nextValue.Value));
  if (callback) callback();
}

void HeaderCurrency::SetInteractableButton(bool state) {
  if (button) button->SetIsInteractable(state);
}

void HeaderCurrency::Recycle() {
  if (button) button->RemoveListeners();
}

void HeaderCurrency::OnCurrencyPressed() {
  home::Play(Sound::Button);
  // The target tab and pack are set on the widget, so one class serves different currencies; open
  // popups are closed on the way.
  NavigateToScreen(static_cast<Server::NavBarTaps>(targetNavigation), static_cast<int32_t>(pack),
                   NavigateToScreen::NavigationOptions::CloseAllPopups)
      .Execute();
}

// --- EnergyHeaderCurrency

std::string EnergyHeaderCurrency::CountdownText(base::Milliseconds remaining) {
  // Part seconds are cut off, not rounded: 125,900 ms gives 125 s, shown as "02:05" before the
  // suffix. Both numbers are taken modulo 60, which keeps them to two digits and within the
  // buffer.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
  const int64_t minutes = (seconds / 60) % 60;
  const int64_t rest = seconds % 60;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
  return std::string(text) + kCountdownSuffix;
}

void EnergyHeaderCurrency::Setup() {
  HeaderCurrency::Setup();
}

void EnergyHeaderCurrency::IncreaseCurrency(const Server::PlayerDataCurrency& nextValue,
                                            const Server::UserProgression& progression,
                                            bool hasToAnimate, std::function<void()> callback) {
  // The old level has to be read before the progression is overwritten, since the last line
  // compares the two.
  const int32_t levelBefore = userProgression.level;
  userProgression = progression;
  userProgressionSet = true;
  const int32_t max = FormulasManager::GetMaxRechargeValue("EN", progression.level);
  if (energyMaxText) energyMaxText->SetText("/" + std::to_string(max));
  energyLastChangeTime = base::TimePoint(base::Milliseconds(nextValue.LastRechargeTime));
  // The countdown runs only below the maximum. With a maximum of 50, a value of 49 registers for
  // updates, 50 stops them in the default colour, and 51 stops them in the exceeded colour.
  if (nextValue.Value < max) {
    Register();
  } else {
    Unregister();
    ClearCountdown();
  }
  if (currentValueText) {
    currentValueText->SetColor(nextValue.Value > max ? maxAmountExceededColor : defaultColor);
  }
  // When the level has just changed, only the maximum, countdown and colour are refreshed; the
  // number stays and the callback isn't run. The next update at the same level writes the number.
  if (levelBefore == progression.level) BaseIncrease(nextValue, hasToAnimate, callback);
}

void EnergyHeaderCurrency::ClearCountdown() {
  if (energyTimer) energyTimer->SetText("");
  if (clockImage) clockImage->GetGameObject().SetActive(false);
}

void EnergyHeaderCurrency::Register() {
  if (registered_) return;
  // The flag is set only once the callbacks system was found, so a call made too early can be
  // repeated later with effect.
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->AddUpdateTrigger(this, true);
    registered_ = true;
  }
}

void EnergyHeaderCurrency::Unregister() {
  if (!registered_) return;
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->RemoveUpdateTrigger(this);
  }
  // Cleared even when the callbacks system is already gone, so that a later Register isn't
  // blocked.
  registered_ = false;
}

void EnergyHeaderCurrency::BetterUpdate() {
  // After a failed recharge the frame times are counted down here first, which spaces out the
  // attempts instead of sending one every frame.
  if (retryWait_ > 0.f) {
    retryWait_ -= EngineCallbacksSystem::deltaTime;
    return;
  }
  if (waitingToRechargeEnergy || !userProgressionSet) return;
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) return;
  const base::TimePoint now =
      UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
  const auto perPoint =
      std::chrono::seconds(FormulasManager::GetRechargeTime("EN", userProgression.level));
  // With 300 s per point and the last recharge 100 s ago, 200 s remain and "03:20" is shown. At
  // zero or below, the code goes on to request the recharge.
  const base::Milliseconds remaining = energyLastChangeTime + perPoint - now;
  if (remaining > base::Milliseconds::zero()) {
    if (energyTimer) energyTimer->SetText(CountdownText(remaining));
    if (clockImage) clockImage->GetGameObject().SetActive(true);
    return;
  }
  // Set before the request so that later frames don't send another while it is pending. The next
  // countdown starts when a currency update brings a newer recharge time through IncreaseCurrency.
  waitingToRechargeEnergy = true;
  const uint64_t recharge = ++recharge_;
  engine::Ref<EnergyHeaderCurrency> self(this);
  ObjectPool::Get<UC_RechargeEnergy>()
      ->Recharge()
      .OnFail([self, recharge](const ZqError&) {
        if (self && self->recharge_ == recharge) self->retryWait_ = kRetryAfterFailureSeconds;
      })
      .Finally([self, recharge] {
        if (self && self->recharge_ == recharge) self->waitingToRechargeEnergy = false;
      });
}

void EnergyHeaderCurrency::Recycle() {
  HeaderCurrency::Recycle();
  Unregister();
  // Makes the answer to a pending recharge stale, so it can't set the wait or clear the flag of
  // this widget's next use.
  ++recharge_;
  waitingToRechargeEnergy = false;
  retryWait_ = 0.f;
}

void EnergyHeaderCurrency::OnCurrencyPressed() {
  home::Play(Sound::Button);
  BuyEnergyPopupParams params;
  params.TitleKey = "energy_popup_title";
  params.Via = BuyEnergyPopupParams::EVia::TopBar;
  if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowBuyEnergy(params);
}

// --- P_HomeHeader

IHeaderCurrency& P_HomeHeader::GetHeader(const std::string& currencyId) {
  // Unknown ids get this shared do-nothing widget, so callers can use the result without a check.
  static NullHeaderCurrency none;
  if (!cacheBuilt_) {
    for (auto& widget : currencies) {
      if (!widget) continue;
      // The first widget listed for an id is kept; a duplicate is logged and gets no updates. The
      // map is built on the first lookup and not rebuilt, so widgets added to the list afterwards
      // aren't found.
      if (!cache_.emplace(widget->CurrencyType(), widget.Get()).second) {
        LoggerUtil::LogError(LoggerTags::Default, "The header lists currency {0} twice",
                             widget->CurrencyType());
      }
    }
    cacheBuilt_ = true;
  }
  auto it = cache_.find(currencyId);
  return it == cache_.end() ? static_cast<IHeaderCurrency&>(none) : *it->second;
}

void P_HomeHeader::Setup(std::function<void()> onSetupComplete) {
  onSetupComplete_ = std::move(onSetupComplete);
  // Each answer below compares its own copy with the current counter, so one belonging to an
  // earlier Setup or a recycled header is dropped.
  const uint64_t setup = ++setup_;
  for (auto& widget : currencies) {
    if (widget) widget->Setup();
  }
  if (!subscribed_) {
    ObjectPool::Get<UC_CurrencySubscription>()->Subscribe(
        UC_CurrencySubscription::OneCallback::Bind(this, &P_HomeHeader::OnCurrencyChanged));
    ObjectPool::Get<UC_UserProgressionSubscription>()->Subscribe(
        UC_UserProgressionSubscription::Handler::Bind(this, &P_HomeHeader::UpdateUserProgression));
    subscribed_ = true;
  }
  if (auto bus = home::SceneBus()) {
    // The bus is remembered so that Unsubscribe removes the signals from the same one they were
    // added to.
    bus_ = bus;
    signals_.push_back(bus->Subscribe<bars::TopCurrenciesBarBuyButtonsSignal>(
        [this](const bars::TopCurrenciesBarBuyButtonsSignal& s) {
          SetButtonsInteractable(s.AreBuyCurrencyButtonsInteractable);
        }));
  }
  engine::Ref<P_HomeHeader> self(this);
  ObjectPool::Get<UC_GetUserProgression>()
      ->GetUserProgression()
      .OnSuccess([self, setup](const Server::UserProgression& progression) {
        if (!self || self->setup_ != setup) return;
        // The progression must be stored before balances are shown, because the energy maximum and
        // recharge time depend on the level. This call also fetches balances itself; for energy,
        // whichever pass comes first takes in a changed level, and the other then writes the
        // number.
        self->UpdateUserProgression(progression);
        ObjectPool::Get<UC_GetPlayerCurrency>()
            ->GetAllCurrencies()
            .OnSuccess([self, setup](const UC_GetPlayerCurrency::Currencies& all) {
              if (!self || self->setup_ != setup) return;
              for (const auto& currency : all) self->UpdateCurrency(currency, false);
              // Completion is reported only after both requests succeeded and the widgets were
              // filled; a failure goes to the fatal error handler instead.
              if (auto done = std::move(self->onSetupComplete_)) done();
            })
            .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  if (auto bus = home::SceneBus()) {
    signals_.push_back(
        bus->Subscribe<bars::TopCurrenciesBarSignal>([this](const bars::TopCurrenciesBarSignal& s) {
          using A = bars::TopCurrenciesBarSignal::AnimationType;
          engine::Timeline* timeline = s.Animation == A::Show   ? showPlayableDirector.Get()
                                       : s.Animation == A::Hide ? hidePlayableDirector.Get()
                                                                : nullptr;
          // Animation types other than Show and Hide, or a timeline that isn't assigned, leave the
          // bar as it is.
          if (!timeline) return;
          timeline->Stop();
          timeline->Play();
        }));
  }
}

void P_HomeHeader::UpdateUserProgression(const Server::UserProgression& progression) {
  userProgression_ = progression;
  engine::Ref<P_HomeHeader> self(this);
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetAllCurrencies()
      .OnSuccess([self](const UC_GetPlayerCurrency::Currencies& all) {
        if (!self) return;
        for (const auto& currency : all) {
          // These two are skipped because a new level doesn't alter them here, while energy needs
          // its maximum and countdown worked out again.
          if (currency && currency->name != "CR" && currency->name != "HC") {
            self->UpdateCurrency(currency, false);
          }
        }
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_HomeHeader::OnCurrencyChanged(const std::shared_ptr<PlayerDataCurrency>& currency,
                                     bool animate) {
  UpdateCurrency(currency, animate);
}

void P_HomeHeader::UpdateCurrency(const std::shared_ptr<PlayerDataCurrency>& currency,
                                  bool hasToAnimate) {
  if (!currency) return;
  Server::PlayerDataCurrency shown;
  shown.Id = currency->name;
  shown.Value = currency->amount;
  shown.LastChangeTime = base::ToUnixMillis(currency->lastChangeTime);
  shown.LastRechargeTime = base::ToUnixMillis(currency->lastRechargeTime);
  GetHeader(currency->name).IncreaseCurrency(shown, userProgression_, hasToAnimate, [] {});
}

void P_HomeHeader::SetButtonsInteractable(bool state) {
  for (auto& widget : currencies) {
    if (widget) widget->SetInteractableButton(state);
  }
}

void P_HomeHeader::Unsubscribe() {
  // Signals are removed before the check of the subscribed flag, which covers only the currency
  // and progression subscriptions. A bus that no longer exists is skipped.
  if (auto bus = bus_.lock()) {
    for (const auto& subscription : signals_) bus->TryUnsubscribe(subscription);
  }
  signals_.clear();
  bus_.reset();
  if (!subscribed_) return;
  // The handlers are bound again from the same object and methods as in Setup, so a change to
  // either binding has to be made in both places.
  ObjectPool::Get<UC_CurrencySubscription>()->UnSubscribe(
      UC_CurrencySubscription::OneCallback::Bind(this, &P_HomeHeader::OnCurrencyChanged));
  ObjectPool::Get<UC_UserProgressionSubscription>()->UnSubscribe(
      UC_UserProgressionSubscription::Handler::Bind(this, &P_HomeHeader::UpdateUserProgression));
  subscribed_ = false;
}

void P_HomeHeader::OnRecycled() {
  PoolableComponent::OnRecycled();
  // Raised before anything is torn down, so answers still on their way from Setup find a different
  // number and do nothing.
  ++setup_;
  for (auto& widget : currencies) {
    if (widget) widget->Recycle();
  }
  onSetupComplete_ = nullptr;
  Unsubscribe();
}

}  // namespace zq
