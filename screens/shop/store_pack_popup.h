// The store pack popup: one pack (title, description, price, stock, countdown and the items it
// holds) with a buy button, in the pack's popup template (the pack's bundle and asset names).
// After the purchase the same popup turns into a collect screen (no close button, the collect
// button in the buy button's place); collecting flies each granted currency to the header and
// closes the popup.
//
// Each granted currency is added once: the first item that shows it flies and adds it, other
// items showing it only fly, and a currency no item shows is added at once without a flight.
// The popup closes once nothing flies any more (at once when nothing has to fly); a flight that
// fails still counts as ended. Its countdown stops when it closes.
//
//   StorePackPopupPresenter is the scene's IShowStorePackPopupOutput, IBoughtStorePackOutput and
//   ICollectStorePackRewardsOutput.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/pool/prefab_pool_helper.h"
#include "frame/promise/promise.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "records/shared_values.h"
#include "store/packs/store_pack_outputs.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class StorePackPopupParams final : public AUiPresenterParams {
 public:
  StorePackPopupParams() : AUiPresenterParams("shop", "StorePackPopup", ELayers::GENERIC_POPUP) {}
  ShowStorePackOutputData Data;

 protected:
  void ResetParams() override { Data = {}; }
};

// One line of the popup's contents (template "PackPopupItem" of bundle "shop").
class PackPopupItemView : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<PackPopupItemView>& f) {
    f.Add("_icon", &PackPopupItemView::_icon).Add("_description", &PackPopupItemView::_description);
  }
  // The renderer draws no inline sprites: the currency's icon is an image.
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Label> _description;
  std::string CurrencyId;
};

// How a collected currency reaches the balance: (currency, from, adds) settles when the flight
// has ended; `adds` false only flies.
using FlyCurrency =
    std::function<Promise<>&(const Server::Currency& currency, engine::Vector3 from, bool adds)>;

// What collecting does with the granted currencies, apart from the widgets.
class StorePackCollect {
 public:
  struct Flight {
    Server::Currency currency;
    size_t item = 0;   // the display item it flies from
    bool adds = true;  // the first flight of a currency adds it
  };
  // The flights for the granted currencies over the display items' currency ids, and the
  // currencies no item shows (added without a flight).
  static std::vector<Flight> Plan(const std::vector<Server::Currency>& granted,
                                  const std::vector<std::string>& itemCurrencyIds,
                                  std::vector<Server::Currency>& withoutFlight);
};

class StorePackPopupView : public AUiPresenter<StorePackPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<StorePackPopupView>& f) {
    f.Add("_title", &StorePackPopupView::_title)
        .Add("_description", &StorePackPopupView::_description)
        .Add("_price", &StorePackPopupView::_price)
        .Add("_schedule", &StorePackPopupView::_schedule)
        .Add("_stock", &StorePackPopupView::_stock)
        .Add("_collectText", &StorePackPopupView::_collectText)
        .Add("_buyButton", &StorePackPopupView::_buyButton)
        .Add("_collectButton", &StorePackPopupView::_collectButton)
        .Add("_closeButton", &StorePackPopupView::_closeButton)
        .Add("_itemsContainer", &StorePackPopupView::_itemsContainer);
  }

  CommonButton* defaultBackButton() override {
    return _isCollect ? _collectButton.Get() : _closeButton.Get();
  }
  void Show(std::shared_ptr<StorePackPopupParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  // The purchase went through: the collect screen with the lowered stock.
  void ShowCollect(const ShowStorePackOutputData& data);
  // The granted rewards: the flights, then the close.
  void Collect(const std::vector<Server::RewardInfo>& rewards, FlyCurrency fly = nullptr);
  bool IsCollect() const { return _isCollect; }

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _description;
  engine::Ref<engine::Label> _price;
  engine::Ref<engine::Label> _schedule;
  engine::Ref<engine::Label> _stock;
  engine::Ref<engine::Label> _collectText;
  engine::Ref<CommonButton> _buyButton;
  engine::Ref<CommonButton> _collectButton;
  engine::Ref<CommonButton> _closeButton;
  engine::Ref<engine::RectTransform> _itemsContainer;

 protected:
  void Update() override;

 private:
  void Fill(const ShowStorePackOutputData& data);
  void OnBuy();
  void OnCollect();
  void OnFlightEnded();
  void SyncBalances();
  void RemoveListeners();

  std::shared_ptr<PrefabPoolHelper<PackPopupItemView>> items_;
  std::shared_ptr<PackPopupItemView> itemTemplate_;
  std::string id_;
  bool _isCollect = false;
  bool collecting_ = false;
  int32_t flying_ = 0;
  std::optional<int64_t> endTime_;
};

class StorePackPopupPresenter final : public IShowStorePackPopupOutput,
                                      public IBoughtStorePackOutput,
                                      public ICollectStorePackRewardsOutput {
 public:
  void Show(const ShowStorePackOutputData& data) override;
  void OnBought(const ShowStorePackOutputData& data) override;
  void OnClaimed(const std::vector<Server::RewardInfo>& rewards) override;

 private:
  engine::Ref<StorePackPopupView> view_;
};

}  // namespace zq
