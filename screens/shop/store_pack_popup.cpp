/*
 * Takes one pack's popup from the offer to the collecting of its rewards, with _isCollect telling
 * the two modes apart. The presenter opens the popup and keeps a reference to its view; purchase
 * and claim results reach the view through that reference and are dropped while it is empty. A buy
 * or collect press only starts a use case with id_, and the screen changes when OnBought or
 * OnClaimed brings the result. Collect then counts the running flights in flying_, and the last
 * one to end closes the popup.
 */
#include "screens/shop/store_pack_popup.h"

#include <utility>

#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "base/time.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "screens/shop/p_buy_energy_popup.h"
#include "screens/shop/shop_ui.h"
#include "store/packs/uc_buy_store_pack.h"
#include "store/packs/uc_collect_store_pack_rewards.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// An id that is none of the three currencies gets the card icon, so every line has a picture.
std::string IconOf(const std::string& id) {
  if (id == "HC") return "libraries/currency_hard.svg";
  if (id == "CR") return "libraries/currency_soft.svg";
  if (id == "EN") return "libraries/currency_energy.svg";
  return "shop/CardIcon.svg";
}

Promise<>& FlyThroughUseCases(const Server::Currency& currency, engine::Vector3 from, bool adds) {
  if (adds) {
    return ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()->UpdateCurrencyWithAnimation(currency,
                                                                                          from);
  }
  // Only the flight: the currency is added by another item's flight.
  auto done = std::make_shared<Promise<>>();
  done->Fulfill();
  done->Finally([done] {});
  return *done;
}

}  // namespace

// Granted HC and CR over items {HC, CR, HC} give three flights: HC from item 0 (adds), HC from
// item 2 (does not add), CR from item 1 (adds). A currency granted in two entries is added once
// per entry, since shown starts afresh for each. Unmatched currencies are appended to
// withoutFlight, which is not cleared first.
std::vector<StorePackCollect::Flight> StorePackCollect::Plan(
    const std::vector<Server::Currency>& granted, const std::vector<std::string>& itemCurrencyIds,
    std::vector<Server::Currency>& withoutFlight) {
  std::vector<Flight> flights;
  for (const Server::Currency& currency : granted) {
    bool shown = false;
    for (size_t i = 0; i < itemCurrencyIds.size(); ++i) {
      if (itemCurrencyIds[i] != currency.Id) continue;
      flights.push_back({currency, i, !shown});
      shown = true;
    }
    if (!shown) withoutFlight.push_back(currency);
  }
  return flights;
}

void StorePackPopupView::Show(std::shared_ptr<StorePackPopupParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // Cleared before the buttons are bound again, so that a repeated Show does not leave a press
  // running its handler twice.
  RemoveListeners();
  _isCollect = false;
  collecting_ = false;
  flying_ = 0;
  if (_buyButton) _buyButton->AddListener(ButtonListener::Bind(this, &StorePackPopupView::OnBuy));
  if (_collectButton) {
    _collectButton->AddListener(ButtonListener::Bind(this, &StorePackPopupView::OnCollect));
  }
  if (_closeButton)
    _closeButton->AddListener(ButtonListener::Bind(this, &StorePackPopupView::Close));
  Fill(Params()->Data);
  // The contents, one line per display item.
  if (!itemTemplate_) {
    // Loaded synchronously because the lines are built further down in this same call. After a
    // failed load the popup opens without lines, and the next Show of this instance tries again.
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<PackPopupItemView>("shop", "PackPopupItem", LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<PackPopupItemView>& t) { itemTemplate_ = t; })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Shop, "The pack's item line did not load: {0}",
                               error.ToString());
        });
  }
  items_ = std::make_shared<PrefabPoolHelper<PackPopupItemView>>();
  if (itemTemplate_ && _itemsContainer) {
    items_->RegisterPrefab(itemTemplate_.get());
    float y = 0.f;
    for (const auto& item : Params()->Data.ItemsToDisplay) {
      PackPopupItemView* line = items_->GetNewInstance(&_itemsContainer->GetGameObject());
      if (!line) break;
      // Collect matches this id against the granted currencies to find where a flight starts.
      line->CurrencyId = item.IconId;
      if (line->_icon) line->_icon->SetSprite({.name = IconOf(item.IconId), .size = {96, 96}});
      shop::SetText(line->_description,
                    item.UsesKey ? shop::Text(item.Key) : std::to_string(item.Amount));
      if (auto* rect = line->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.f, y});
      }
      // Lines stack downwards from the container's anchor: y is 0, then -110, then -220.
      y -= 110.f;
    }
  }
  AnimateOnDataLoaded();
}

// Serves both modes, so _isCollect must be set before the call: it decides which buttons are
// visible.
void StorePackPopupView::Fill(const ShowStorePackOutputData& data) {
  id_ = data.Id;
  shop::SetText(_title, shop::Text(data.TitleKey));
  shop::SetText(_description, shop::Text(data.DescriptionKey));
  shop::SetText(_price, data.LocalizedPrice);
  shop::SetText(_collectText, shop::Text("popup_store_pack_collect"));
  shop::SetText(
      _stock, shop::Text("popup_pack_stock", {{"currentStock", std::to_string(data.RemainingStock)},
                                              {"maxStock", std::to_string(data.MaxStock)}}));
  if (_stock) _stock->GetGameObject().SetActive(!data.IsUnlimited);
  endTime_.reset();
  if (data.HasCountdown) endTime_ = data.EndTime;
  if (_schedule) _schedule->GetGameObject().SetActive(data.HasCountdown);
  if (_buyButton) _buyButton->GetGameObject().SetActive(!_isCollect);
  if (_collectButton) _collectButton->GetGameObject().SetActive(_isCollect);
  if (_closeButton) _closeButton->GetGameObject().SetActive(!_isCollect);
  // Writes the countdown now, if the popup already counts as shown, instead of waiting for the
  // next tick.
  Update();
}

// endTime_ is in milliseconds since 1970, like the server time subtracted from it: an end 90
// seconds ahead gives 90000. An empty endTime_ means no countdown, and the label is left alone.
void StorePackPopupView::Update() {
  if (!endTime_ || !IsShown()) return;
  const int64_t remaining = *endTime_ - base::ToUnixMillis(shop::ServerNow());
  shop::SetText(_schedule, shop::Text("popup_pack_time_left",
                                      {{"time", EnergyRefillRules::CountdownText(remaining)}}));
}

void StorePackPopupView::ShowCollect(const ShowStorePackOutputData& data) {
  _isCollect = true;
  Fill(data);
}

void StorePackPopupView::OnBuy() {
  if (_isCollect || !IsShown()) return;
  shop::Play(Sound::PayGems);
  if (auto buy = Containers::TryResolve<IUC_BuyStorePack>()) buy->Buy(id_);
}

void StorePackPopupView::OnCollect() {
  if (!_isCollect || collecting_ || !IsShown()) return;
  // Blocks a second claim from repeated presses, and later tells Close to read the balances again.
  collecting_ = true;
  shop::Play(Sound::CollectPurchase);
  if (auto collect = Containers::TryResolve<IUC_CollectStorePackRewards>()) collect->Claim(id_);
}

// Rewards that do not parse are logged, and the collect goes on with whatever parsed holds; with
// no currencies in it the popup simply closes.
void StorePackPopupView::Collect(const std::vector<Server::RewardInfo>& rewards, FlyCurrency fly) {
  if (!IsShown()) return;
  if (!fly) fly = &FlyThroughUseCases;
  ParsedRewards parsed;
  if (ZqError bad = RewardInfoParser::Parse(rewards, parsed); !bad.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Shop, "The pack's rewards do not read: {0}", bad.ToString());
  }
  std::vector<std::string> ids;
  std::vector<engine::Vector3> origins;
  for (const auto& line :
       items_ ? items_->GetAllInstances() : std::vector<engine::Ref<PackPopupItemView>>{}) {
    // A line that no longer exists still adds an entry to both lists, so a flight's item index
    // fits origins as well as ids.
    ids.push_back(line ? line->CurrencyId : "");
    auto* rect = line ? line->GetComponent<engine::RectTransform>() : nullptr;
    origins.push_back(rect ? rect->WorldPosition() : engine::Vector3{});
  }
  std::vector<Server::Currency> direct;
  const auto flights = StorePackCollect::Plan(parsed.currencies, ids, direct);
  for (const Server::Currency& currency : direct) {
    ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency(currency, false);
  }
  // The full count is set before the first flight starts. Counting up inside the loop would let a
  // flight that ends immediately bring the count to zero and close the popup while others are
  // still to start.
  flying_ = static_cast<int32_t>(flights.size());
  if (flying_ == 0) {
    Close();
    return;
  }
  engine::Ref<StorePackPopupView> self = this;
  // The view is pooled and may be showing another pack when a flight ends; the generation keeps
  // such a late ending from lowering the new showing's count.
  const uint64_t generation = PoolGeneration();
  for (const auto& flight : flights) {
    fly(flight.currency, origins[flight.item], flight.adds).Finally([self, generation] {
      if (self && self->IsServing(generation)) self->OnFlightEnded();
    });
  }
}

void StorePackPopupView::OnFlightEnded() {
  if (--flying_ <= 0) Close();
}

void StorePackPopupView::SyncBalances() {
  // The pack's own currencies were granted by the receipt's check on the server, not by the
  // collect: the balances are read again so the header shows them.
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
  UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->Sync(
      base::UtcNow(), CallOptions::ShowWaitingServerScreen);
}

void StorePackPopupView::RemoveListeners() {
  if (_buyButton) _buyButton->RemoveListeners();
  if (_collectButton) _collectButton->RemoveListeners();
  if (_closeButton) _closeButton->RemoveListeners();
}

// The IsShown check makes a second Close harmless. The cancel sound belongs to leaving without a
// purchase, so collect mode skips it.
void StorePackPopupView::Close() {
  if (!IsShown()) return;
  if (!_isCollect) shop::Play(Sound::CancelExit);
  if (collecting_) SyncBalances();
  endTime_.reset();
  RemoveListeners();
  if (items_) items_->RecycleAllInstances();
  AUiPresenter::Close();
}

// Repeats the cleanup of Close, since Close does nothing for a view that is not shown, and also
// resets the mode and counters for the next use.
void StorePackPopupView::OnRecycled() {
  AUiPresenter::OnRecycled();
  RemoveListeners();
  if (items_) items_->RecycleAllInstances();
  endTime_.reset();
  _isCollect = false;
  collecting_ = false;
  flying_ = 0;
}

void StorePackPopupPresenter::Show(const ShowStorePackOutputData& data) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) return;
  auto params = ObjectPool::Get<StorePackPopupParams>();
  params->Data = data;
  // The pack's own template, or the shop's.
  const bool own = !data.AssetBundleName.empty() && !data.AssetPrefabName.empty();
  // A pack's template is used only when both names are given; with just one of them, both fall
  // back to the shop's.
  params->SetAssetBundleName(own ? data.AssetBundleName : "shop");
  params->SetAssetName(own ? data.AssetPrefabName : "StorePackPopup");
  ui->Show(params).OnSuccess([this](IAUiPresenter* const& presenter) {
    // A template whose presenter is of another type leaves view_ empty, and later results are then
    // ignored.
    view_ = dynamic_cast<StorePackPopupView*>(presenter);
  });
}

void StorePackPopupPresenter::OnBought(const ShowStorePackOutputData& data) {
  if (view_) view_->ShowCollect(data);
}

void StorePackPopupPresenter::OnClaimed(const std::vector<Server::RewardInfo>& rewards) {
  if (view_) view_->Collect(rewards);
}

}  // namespace zq
