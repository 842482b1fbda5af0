// The ad-hoc offer: when the player lacks hard currency for something (a full energy refill),
// two real-money packs are offered in place (template "AdHocShopPanel" of bundle "shop"): on the
// right the pack placed where the shortage happened (the offer variant when the placement's roll
// says so), on the left a plain pack that grants more than the price the player could not pay.
//
//   bool asked = false;   // one flag per calling screen and payment
//   UC_ShowAdHocPopup::Show(asked, 30, StorePlacement::AdHocEnergy);
//
// The caller's flag keeps the placement's roll for a second showing of the same payment. A tap
// on a card closes the popup (its cards go back to the pool) and then buys that card's item.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/telemetry/store_telemetry_types.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "store/stores/ap_base_currency_pack.h"
#include "store/stores/store_offers_helper.h"
#include "ui/buttons/common_button.h"
#include "ui/commands/i_show_ad_hoc_offer.h"
#include "ui/libraries/shop_pack_library.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class IIapSystem;

class AdHocShopPopupParams final : public AUiPresenterParams {
 public:
  AdHocShopPopupParams() : AUiPresenterParams("shop", "AdHocShopPanel", ELayers::GENERIC_POPUP) {}

  std::string Title;
  std::string Message;
  std::function<void()> CloseCallback;
  std::shared_ptr<IPurchasableStoreItem> ItemLeft;
  std::shared_ptr<IPurchasableStoreItem> ItemRight;
  StorePlacement Origin = StorePlacement::AdHocEnergy;

 protected:
  void ResetParams() override {
    Title.clear();
    Message.clear();
    CloseCallback = nullptr;
    ItemLeft.reset();
    ItemRight.reset();
    Origin = StorePlacement::AdHocEnergy;
  }
};

// The two packs and the texts of one showing.
struct AdHocChoice {
  std::shared_ptr<IPurchasableStoreItem> left;
  std::shared_ptr<IPurchasableStoreItem> right;
  bool isOffer = false;
  std::string titleKey;
  std::string messageKey;
};

class UC_ShowAdHocPopup {
 public:
  using MakeRandom = std::function<std::shared_ptr<IStoreRandom>()>;

  // Chooses and shows; without the system's offer roll or items, the popup shows what it has.
  static void Show(bool& hasAlreadyRequestedSamePayment, int32_t minPrice,
                   StorePlacement storePlacement);
  // The choice alone: `items` are the real-money items, `offers` the placement rolls.
  static AdHocChoice Choose(const StoreItems& items, StoreOffersHelper* offers,
                            bool& hasAlreadyRequestedSamePayment, int32_t minPrice,
                            StorePlacement storePlacement, const MakeRandom& makeRandom);
};

// UC_ShowAdHocPopup behind the screens' IShowAdHocOffer.
class ShowAdHocOffer final : public IShowAdHocOffer {
 public:
  void Show(bool& hasAlreadyRequestedSamePayment, int32_t minPrice,
            StorePlacement storePlacement) override {
    UC_ShowAdHocPopup::Show(hasAlreadyRequestedSamePayment, minPrice, storePlacement);
  }
};

class AdHocShopPopup : public AUiPresenter<AdHocShopPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<AdHocShopPopup>& f) {
    f.Add("_title", &AdHocShopPopup::_title)
        .Add("_message", &AdHocShopPopup::_message)
        .Add("_buttonClose", &AdHocShopPopup::_buttonClose)
        .Add("_backgroundButtonClose", &AdHocShopPopup::_backgroundButtonClose)
        .Add("_leftTransform", &AdHocShopPopup::_leftTransform)
        .Add("_rightTransform", &AdHocShopPopup::_rightTransform);
  }

  CommonButton* defaultBackButton() override { return _buttonClose.Get(); }
  void Show(std::shared_ptr<AdHocShopPopupParams> parameters) override;
  void Close() override;

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _message;
  engine::Ref<CommonButton> _buttonClose;
  engine::Ref<CommonButton> _backgroundButtonClose;
  engine::Ref<engine::RectTransform> _leftTransform;
  engine::Ref<engine::RectTransform> _rightTransform;

 private:
  AP_BaseCurrencyPack* MakeCard(const std::shared_ptr<IPurchasableStoreItem>& item,
                                engine::RectTransform* parent);
  void OnCardTapped(AP_BaseCurrencyPack* card);
  void Report(const std::shared_ptr<IPurchasableStoreItem>& selected);
  void RecycleCards();

  engine::Ref<AP_BaseCurrencyPack> _itemLeft;
  engine::Ref<AP_BaseCurrencyPack> _itemRight;
  std::shared_ptr<IPurchasableStoreItem> _itemLeftInfo;
  std::shared_ptr<IPurchasableStoreItem> _itemRightInfo;
  StorePlacement _origin = StorePlacement::AdHocEnergy;
  std::shared_ptr<ShopPackLibrary> library_;
};

}  // namespace zq
