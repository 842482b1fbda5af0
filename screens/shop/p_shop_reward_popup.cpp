/*
 * Shows what a bought pack gave and adds the granted currency to the balance when the popup
 * closes. UC_RewardPopup fills the params and puts its own handler in both callbacks;
 * P_ShopRewardPopup draws them, and its Close passes the icon's position to that handler, which
 * starts the add. The use case's promise settles only after the add has, so a caller waiting on it
 * continues with the balance already changed or with the error. Both objects are pooled, so flags,
 * listeners and held pointers are cleared between uses.
 */
#include "screens/shop/p_shop_reward_popup.h"

#include <utility>

#include "economy/currencies/uc_modify_currency.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/ui/rect_transform.h"
#include "records/shared_values.h"
#include "screens/shop/shop_ui.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

void Listen(const engine::Ref<CommonButton>& button, ButtonListener listener) {
  if (button) button->AddListener(std::move(listener));
}

void Unlisten(const engine::Ref<CommonButton>& button) {
  if (button) button->RemoveListeners();
}

// Only the animated way uses from. The plain way turns ModifyCurrency's int32_t result into a
// promise without a value, the type that both ways must return.
Promise<>& AddThroughUseCases(const std::string& currency, int32_t amount, engine::Vector3 from,
                              bool animated) {
  if (animated) {
    return ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()->UpdateCurrencyWithAnimation(
        Server::Currency{currency, amount}, from);
  }
  // The balance without the flight: a promise of our own over the plain change.
  auto done = std::make_shared<Promise<>>();
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency(currency, amount, false)
      .OnSuccess([done](int32_t) { done->Fulfill(); })
      .OnFail([done](const ZqError& error) { done->ReportFail(error); });
  // Kept alive by its own callbacks until it settles.
  done->Finally([done] {});
  return *done;
}

}  // namespace

void P_ShopRewardPopup::Show(std::shared_ptr<ShopRewardPopupParams> parameters) {
  // The pointer is moved into the base here, so everything below reads Params() and not the
  // argument.
  AUiPresenter::Show(std::move(parameters));
  _isClosing = false;
  // Showing again on the same instance would otherwise stack a second set of listeners on the
  // buttons.
  RemoveListeners();
  const ShopRewardPopupParams& p = *Params();
  // With no sprite name the image keeps the picture it already has.
  if (_icon && !p.Bundle.packIcon.name.empty()) _icon->SetSprite(p.Bundle.packIcon);
  shop::SetText(_title, p.Title);
  shop::SetText(_details, p.Description);
  shop::SetText(_buttonText, p.ButtonText);
  // The renderer draws no inline sprites: the granted currency's icon is an image beside the
  // amount.
  shop::SetText(_quantity, p.Quantity);
  if (_quantityIcon && !p.Bundle.contentIcon.name.empty()) {
    _quantityIcon->SetSprite(p.Bundle.contentIcon);
  }
  // In this class ButtonCallback only decides whether the button is visible and listened to; the
  // tap itself goes to Close. Params without it therefore show no button.
  const bool button = static_cast<bool>(p.ButtonCallback);
  shop::SetGroupVisible(_buttonCanvasGroup, button);
  if (button) Listen(_button, ButtonListener::Bind(this, &P_ShopRewardPopup::Close));
  const bool close = static_cast<bool>(p.ButtonCloseCallback);
  shop::SetGroupVisible(_buttonCloseCanvasGroup, close);
  if (close) {
    Listen(_buttonClose, ButtonListener::Bind(this, &P_ShopRewardPopup::Close));
    Listen(_backgroundButtonClose, ButtonListener::Bind(this, &P_ShopRewardPopup::Close));
  }
  AnimateOnDataLoaded();
}

void P_ShopRewardPopup::RemoveListeners() {
  Unlisten(_button);
  Unlisten(_buttonClose);
  Unlisten(_backgroundButtonClose);
}

void P_ShopRewardPopup::Close() {
  // Stops a second tap, and also a callback that calls Close again, because the flag is set before
  // the callback runs.
  if (_isClosing || !IsShown()) return;
  _isClosing = true;
  RemoveListeners();
  shop::Play(Sound::CollectPurchase);
  // Stays at the origin when the popup has no icon or the icon has no rect.
  engine::Vector3 from{};
  if (_icon) {
    if (auto* rect = _icon->GetComponent<engine::RectTransform>()) {
      from = rect->WorldPosition();
    }
  }
  // The callback is copied to a local first, so it and what it captured stay alive during the call
  // even if the params are reset meanwhile.
  if (auto callback = Params()->ButtonCloseCallback) callback(from);
  AUiPresenter::Close();
}

void P_ShopRewardPopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  RemoveListeners();
  _isClosing = false;
}

// Both callbacks are left unset for Show to fill in. A reward of 500 reads "500", except in the
// "EN" store, where a text replaces the number.
std::shared_ptr<ShopRewardPopupParams> UC_RewardPopup::ParamsFor(const IPurchasableStoreItem& item,
                                                                 const std::string& store,
                                                                 const ShopPackLibrary& library) {
  auto params = ObjectPool::Get<ShopRewardPopupParams>();
  params->Title = shop::Text("shop_purchase_success_title");
  params->Bundle = library.Get(item.IconId());
  params->Quantity = store == "EN" ? shop::Text("shop_purchase_success_energy_refill")
                                   : std::to_string(item.Reward());
  params->Description = shop::Text("shop_purchase_success_description");
  params->ButtonText = shop::Text("shop_purchase_success_button");
  return params;
}

Promise<>& UC_RewardPopup::Show(const std::shared_ptr<IPurchasableStoreItem>& item,
                                const std::string& store, const ShopPackLibrary& library,
                                AddGrantedCurrency add, ShowRewardPopupParams show) {
  _promise.Reset();
  _selected = item;
  added_ = false;
  add_ = add ? std::move(add) : AddGrantedCurrency(&AddThroughUseCases);
  auto self = Self<UC_RewardPopup>();
  // The open popup keeps the use case alive through its close callback; the promise only lends
  // it back once settled (a strong hold here ties it to itself while the popup never closes).
  std::weak_ptr<UC_RewardPopup> weak = self;
  _promise.Finally([weak] {
    if (auto alive = weak.lock()) alive->DelayedRecycle();
  });
  // Checked after Finally is attached, so this failure also sends the use case back to the pool.
  if (!item) {
    _promise.ReportFail(ZqError(ZqErrorCode::Unknown, "No item to show the reward of"));
    return _promise;
  }
  auto params = ParamsFor(*item, store, library);
  // The object may be serving another item by the time an old popup calls back. The generation
  // taken now lets such a late call be recognised and ignored.
  const uint64_t generation = PoolGeneration();
  auto onClosed = [self, generation](engine::Vector3 from) {
    if (self->IsServing(generation)) self->OnClosed(from);
  };
  params->ButtonCallback = onClosed;
  params->ButtonCloseCallback = onClosed;
  if (show) {
    show(std::move(params));
    return _promise;
  }
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    LoggerUtil::LogError(LoggerTags::Shop, "No UI manager to show the reward of {0}", item->Id());
    // With nothing to show, the close is run directly, so the player still receives the currency.
    OnClosed({});
    return _promise;
  }
  ui->Show(params);
  return _promise;
}

void UC_RewardPopup::OnClosed(engine::Vector3 from) {
  // The popup closes once; the amount is added once whatever calls again.
  if (added_ || !_selected) return;
  // Set before the add starts, so a call arriving while it is still running is turned away.
  added_ = true;
  const std::string currency = _selected->Type();
  const int32_t amount = _selected->Reward();
  // The handlers below hold the use case strongly until the add settles, since the popup that kept
  // it alive may be gone by then.
  auto self = Self<UC_RewardPopup>();
  add_(currency, amount, from, true)
      .OnSuccess([self] { self->_promise.Fulfill(); })
      .OnFail([self, currency, amount](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Shop,
                             "The gain animation of {0} {1} failed ({2}): added without it", amount,
                             currency, error.ToString());
        // The full amount is added again without animation, so an add function must not report
        // failure after it has changed the balance. The promise fails only if this second attempt
        // fails too.
        self->add_(currency, amount, {}, false)
            .OnSuccess([self] { self->_promise.Fulfill(); })
            .OnFail([self](const ZqError& e) { self->_promise.ReportFail(e); });
      });
}

// Lets go of the item and of whatever the add function captured, so the pooled object keeps
// neither alive.
void UC_RewardPopup::OnRecycled() {
  _promise.Reset();
  _selected.reset();
  add_ = nullptr;
  added_ = false;
}

}  // namespace zq
