/*
 * Shows three coin balances and slides the bar between its open and closed heights. Setup stores
 * the callback, asks for the balances, and on success writes them and subscribes UpdateCurrency to
 * later changes, which then arrive by the same method. A counter ties each reply to the Setup call
 * that asked for it. Show and Hide differ only in the height they give Move.
 */
#include "screens/home/gacha_coins_bar.h"

#include <string>

#include "economy/currencies/uc_currency_subscription.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

namespace {
using OneCallback = UC_CurrencySubscription::OneCallback;
}

void P_GachaCoinsBar::Awake() {
  for (auto* label : {attackCurrency.Get(), passCurrency.Get(), defenseCurrency.Get()}) {
    if (label) label->SetText("0");
  }
}

void P_GachaCoinsBar::Setup(std::function<void()> pOnSetupComplete) {
  OnSetupComplete = std::move(pOnSetupComplete);
  // Each call takes a new number, so a late reply to an earlier call changes nothing: after two
  // calls the first reply holds 1 while setup_ is 2, and both its writes and its callback are
  // skipped.
  const uint64_t setup = ++setup_;
  engine::Ref<P_GachaCoinsBar> self(this);
  auto finish = [self, setup] {
    if (!self || self->setup_ != setup || !self->OnSetupComplete) return;
    // The callback is moved out and the field cleared before it runs. It may then call Setup again
    // without the new callback being wiped afterwards.
    auto callback = std::move(self->OnSetupComplete);
    self->OnSetupComplete = nullptr;
    callback();
  };
  auto currencies = Containers::TryResolve<IUC_GetPlayerCurrency>();
  if (!currencies) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Gacha coins bar: no balances to read");
    finish();
    return;
  }
  currencies->GetAllCurrencies()
      .OnSuccess([self, setup, finish](const IUC_GetPlayerCurrency::Currencies& all) {
        if (!self || self->setup_ != setup) return;
        for (const auto& currency : all) self->UpdateCurrency(currency, false);
        // A repeated Setup without Clear in between refreshes the counts but keeps the one
        // subscription it has.
        if (!self->subscribed_) {
          ObjectPool::Get<UC_CurrencySubscription>()->Subscribe(
              OneCallback::Bind(self.Get(), &P_GachaCoinsBar::UpdateCurrency));
          self->subscribed_ = true;
        }
        finish();
      })
      .OnFail([finish](const ZqError& error) {
        LoggerUtil::LogError(
            LoggerTags::Gacha,
            "Gacha coins bar: the balances could not be read: " + error.ToString());
        finish();
      });
}

void P_GachaCoinsBar::UpdateCurrency(const std::shared_ptr<PlayerDataCurrency>& pCurrency, bool) {
  if (!pCurrency) return;
  engine::Label* label = nullptr;
  if (pCurrency->name == "AGC") {
    label = attackCurrency.Get();
  } else if (pCurrency->name == "PGC") {
    label = passCurrency.Get();
  } else if (pCurrency->name == "DGC") {
    label = defenseCurrency.Get();
  }
  if (label) label->SetText(std::to_string(pCurrency->amount));
}

void P_GachaCoinsBar::Show(bool pInstant, std::function<void()> pCallback) {
  Move(openPositionY, pInstant, std::move(pCallback));
}

void P_GachaCoinsBar::Hide(bool pInstant, std::function<void()> pCallback) {
  Move(closedPositionY, pInstant, std::move(pCallback));
}

void P_GachaCoinsBar::Move(float y, bool instant, std::function<void()> callback) {
  if (rectTransformAnimator) {
    // Show and Hide accept an empty callback, and calling an empty std::function throws, hence the
    // check inside the wrapper.
    rectTransformAnimator->Animate(y, instant, [callback] {
      if (callback) callback();
    });
    return;
  }
  // Without an animator the bar jumps to the height, x stays as it was, and the callback runs
  // before Move returns.
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
    engine::Vector2 p = rect->AnchoredPosition();
    p.y = y;
    rect->SetAnchoredPosition(p);
  }
  if (callback) callback();
}

void P_GachaCoinsBar::Clear() {
  // The flag makes a second call do nothing, as when the owner calls Clear and OnDestroy calls it
  // again.
  if (!subscribed_) return;
  ObjectPool::Get<UC_CurrencySubscription>()->UnSubscribe(
      OneCallback::Bind(this, &P_GachaCoinsBar::UpdateCurrency));
  subscribed_ = false;
}

}  // namespace zq
