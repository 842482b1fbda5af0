// The purchase reward popup: what a shop pack gave, with the pack's icon, a title, the quantity
// with the granted currency's icon, a description and a button (template "ShopRewardPopup" of
// bundle "shop"). Whichever control closes it, only ButtonCloseCallback runs, once, with the
// icon's position (where the granted currency flies from); a second tap does nothing.
//
// UC_RewardPopup prepares it for a bought store item and settles once the popup has closed and
// the item's granted currency has been added to the player's balance: with its gain animation,
// or without one when the animation fails, so the purchase always goes on to its end.
//
//   UC_RewardPopup::Show(item, library).OnSuccess([] { /* added once */ });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/pool/object_pool.h"
#include "frame/promise/promise.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "store/stores/i_purchasable_store_item.h"
#include "ui/buttons/common_button.h"
#include "ui/libraries/shop_pack_library.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class ShopRewardPopupParams final : public AUiPresenterParams {
 public:
  ShopRewardPopupParams() : AUiPresenterParams("shop", "ShopRewardPopup", ELayers::GENERIC_POPUP) {}

  ShopPackImages Bundle;
  std::string Title;
  std::string Description;
  std::string Quantity;
  std::string ButtonText;
  std::function<void(engine::Vector3 from)> ButtonCallback;
  std::function<void(engine::Vector3 from)> ButtonCloseCallback;

 protected:
  void ResetParams() override {
    Bundle = {};
    Title.clear();
    Description.clear();
    Quantity.clear();
    ButtonText.clear();
    ButtonCallback = nullptr;
    ButtonCloseCallback = nullptr;
  }
};

class P_ShopRewardPopup : public AUiPresenter<ShopRewardPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<P_ShopRewardPopup>& f) {
    f.Add("_title", &P_ShopRewardPopup::_title)
        .Add("_details", &P_ShopRewardPopup::_details)
        .Add("_quantity", &P_ShopRewardPopup::_quantity)
        .Add("_buttonText", &P_ShopRewardPopup::_buttonText)
        .Add("_button", &P_ShopRewardPopup::_button)
        .Add("_buttonClose", &P_ShopRewardPopup::_buttonClose)
        .Add("_backgroundButtonClose", &P_ShopRewardPopup::_backgroundButtonClose)
        .Add("_buttonCanvasGroup", &P_ShopRewardPopup::_buttonCanvasGroup)
        .Add("_buttonCloseCanvasGroup", &P_ShopRewardPopup::_buttonCloseCanvasGroup)
        .Add("_icon", &P_ShopRewardPopup::_icon)
        .Add("_quantityIcon", &P_ShopRewardPopup::_quantityIcon);
  }

  CommonButton* defaultBackButton() override { return _buttonClose.Get(); }
  void Show(std::shared_ptr<ShopRewardPopupParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _details;
  engine::Ref<engine::Label> _quantity;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<CommonButton> _button;
  engine::Ref<CommonButton> _buttonClose;
  engine::Ref<CommonButton> _backgroundButtonClose;
  engine::Ref<engine::CanvasGroup> _buttonCanvasGroup;
  engine::Ref<engine::CanvasGroup> _buttonCloseCanvasGroup;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _quantityIcon;

 private:
  void RemoveListeners();
  bool _isClosing = false;
};

// Adds a granted currency to the balance: (currency, amount, from) settles once it is added.
using AddGrantedCurrency = std::function<Promise<>&(const std::string& currency, int32_t amount,
                                                    engine::Vector3 from, bool animated)>;

// Shows the popup's params (the UI manager's Show unless a test sets its own).
using ShowRewardPopupParams = std::function<void(std::shared_ptr<ShopRewardPopupParams>)>;

class UC_RewardPopup : public PoolableClass {
 public:
  // Shows the popup for the item; `store` is the key of the store list that holds it ("EN" shows
  // the energy-refill text instead of a number). Without `add`, the currency goes through the
  // gain animation use cases.
  Promise<>& Show(const std::shared_ptr<IPurchasableStoreItem>& item, const std::string& store,
                  const ShopPackLibrary& library, AddGrantedCurrency add = nullptr,
                  ShowRewardPopupParams show = nullptr);

  // The params the popup gets for the item (what Show hands to the UI manager).
  static std::shared_ptr<ShopRewardPopupParams> ParamsFor(const IPurchasableStoreItem& item,
                                                          const std::string& store,
                                                          const ShopPackLibrary& library);

 private:
  void OnClosed(engine::Vector3 from);
  void OnRecycled() override;

  Promise<> _promise;
  std::shared_ptr<IPurchasableStoreItem> _selected;
  AddGrantedCurrency add_;
  bool added_ = false;
};

}  // namespace zq
