/*
 * Shows the store packs on sale as panels: one featured panel in its own container and a list
 * below one another in a second one. The presenter turns each output into view models and raises
 * Changed; the panels view answers by recycling its panels and placing the new ones one at a time,
 * loading each template on first need. A tap goes back through the model's callback to the
 * presenter's opener, which shows the pack's popup. A generation number ties each load to the
 * rebuild that asked for it, so late answers are dropped.
 */
#include "screens/shop/store_pack_panels.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/shop/p_buy_energy_popup.h"
#include "screens/shop/shop_ui.h"
#include "store/packs/store_pack_entity.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/packs/store_pack_outputs.h"

namespace zq {

namespace {

// "%g" drops trailing zeros: 20.0 gives "20" and 12.5 gives "12.5".
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

float HeightOf(const StorePackPanelView& panel) {
  const auto* rect = panel.GetComponent<engine::RectTransform>();
  return rect ? rect->SizeDelta().y : 0.f;
}

}  // namespace

// --- StorePackPanelViewModel

int64_t StorePackPanelViewModel::CountdownShownSeconds(base::TimePoint now) const {
  // Time is counted from the moment the model was made. Example: with 90 seconds at the start and
  // 30,500 ms gone by, 90,000 - 30,500 = 59,500 ms are left to be turned into shown seconds.
  const int64_t elapsed = base::ToUnixMillis(now) - base::ToUnixMillis(CountdownStart);
  return EnergyRefillRules::CountdownTextSeconds(CountdownSeconds * 1000 - elapsed);
}

std::string StorePackPanelViewModel::Countdown(base::TimePoint now) const {
  const int64_t elapsed = base::ToUnixMillis(now) - base::ToUnixMillis(CountdownStart);
  const int64_t remaining = CountdownSeconds * 1000 - elapsed;
  return shop::Text(StorePackPanelViewModelHelper::kCountdownKey,
                    {{"time", EnergyRefillRules::CountdownText(remaining)}});
}

// --- StorePackPanelViewModelHelper

int64_t StorePackPanelViewModelHelper::CountdownSeconds(int64_t endTimeMs, int64_t nowMs) {
  // The default rounding mode rounds halves to the even neighbour.
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(endTimeMs - nowMs) / 1000.0));
}

// The tag names must match the placeholders in the localized text, or the numbers are not filled
// in.
std::string StorePackPanelViewModelHelper::StockText(const std::string& key, int32_t remainingStock,
                                                     int32_t maxStock) {
  return shop::Text(key, {{"currentStock", std::to_string(remainingStock)},
                          {"maxStock", std::to_string(maxStock)}});
}

StorePackPanelViewModel StorePackPanelViewModelHelper::GetModel(
    const PanelInfo& info, base::TimePoint now, std::function<void(const std::string&)> open) {
  StorePackPanelViewModel model;
  model.CountdownStart = now;
  // The end time becomes a length measured from `now`, rounded to whole seconds: 92,400 ms ahead
  // gives 92, 2,500 gives 2 and 3,500 gives 4. An end already past gives zero or a negative
  // number.
  model.CountdownSeconds = CountdownSeconds(info.EndTime, base::ToUnixMillis(now));
  // A panel that is not to be shown gets only its countdown; the rest stays at the model's
  // defaults, and the view's rebuild passes it over.
  if (!info.HasToShow) return model;
  model.Id = info.Id;
  model.Title = shop::Text(info.TitleKey);
  model.Description = shop::Text(info.DescriptionKey);
  model.StockText = StockText("popup_pack_stock", info.RemainingStock, info.MaxStock);
  model.LocalizedPrice = info.LocalizedPrice;
  model.AssetBundleName = info.AssetBundleName;
  model.AssetPrefabName = info.AssetPrefabName;
  model.HasTimer = info.HasTimer;
  model.IsUnlimited = info.IsUnlimited;
  model.HasToShow = true;
  model.IsRibbonActive = info.IsRibbonActive;
  // Despite the field's name this is the finished text, with the offer's value filled in, which
  // the view puts on its label directly.
  model.RibbonTextKey = shop::Text(info.RibbonTextKey, {{"data", FloatText(info.OfferValue)}});
  // The closure keeps its own copy of the id, so a tap works after the output data it came from is
  // gone.
  model.OnOpenPressed = [open = std::move(open), id = info.Id] {
    shop::Play(Sound::Button);
    if (open) open(id);
  };
  return model;
}

// --- StorePackPanelsPresenter

StorePackPanelsPresenter::StorePackPanelsPresenter(Open open, Clock clock)
    : open_(open ? std::move(open) : Open(&StorePackPanelsPresenter::OpenPack)),
      clock_(clock ? std::move(clock) : Clock(&shop::ServerNow)) {}

void StorePackPanelsPresenter::Update(const StorePackPanelOutputData& data) {
  // Read once, so all the panels of one update count down from the same instant.
  const base::TimePoint now = clock_();
  highPriority_ = StorePackPanelViewModelHelper::GetModel(data.HighPriorityPanelInfo, now, open_);
  panels_.clear();
  for (const PanelInfo& info : data.Panels) {
    panels_.push_back(StorePackPanelViewModelHelper::GetModel(info, now, open_));
  }
  // Raised last, because the listeners read the featured panel and the list back from this
  // presenter and must find both renewed.
  Changed.Raise();
}

void StorePackPanelsPresenter::OpenPack(const std::string& packId) {
  // The pack is looked up again at the tap: the panel holds only its id, and the pack may have
  // gone or left the sale since the model was made. Either case is logged and opens nothing.
  auto repository = Containers::TryResolve<StorePackEntityRepository>();
  StorePackEntity* pack = repository ? repository->GetByPackId(packId) : nullptr;
  if (pack == nullptr) {
    LoggerUtil::LogError(LoggerTags::Shop, "No store pack {0} to open", packId);
    return;
  }
  if (!pack->IsAvailable()) {
    LoggerUtil::LogError(LoggerTags::Shop, "Store pack {0} is not on sale", packId);
    return;
  }
  LoggerUtil::Log(LoggerTags::Shop, "Store pack popup of {0} from its panel", packId);
  const ShowStorePackOutputData data = ShowStorePackOutputData::From(*pack, false);
  for (const auto& output : Containers::ResolveAll<IShowStorePackPopupOutput>()) {
    if (output) output->Show(data);
  }
}

// --- StorePackPanelView

void StorePackPanelView::Configure(std::shared_ptr<const StorePackPanelViewModel> model) {
  model_ = std::move(model);
  // Forgets the second shown last, so Update writes the new pack's timer even if its count happens
  // to equal the previous pack's.
  scheduleShownSeconds_ = -1;
  if (_openButton) {
    // Panels are pooled and configured again, so old listeners go first; otherwise one tap would
    // open the pack more than once.
    _openButton->RemoveListeners();
    _openButton->AddListener(ButtonListener::Bind(this, &StorePackPanelView::OnOpen));
  }
  if (!model_) return;
  shop::SetText(_title, model_->Title);
  shop::SetText(_description, model_->Description);
  shop::SetText(_price, model_->LocalizedPrice);
  shop::SetText(_stock, model_->StockText);
  shop::SetText(_ribbonText, model_->RibbonTextKey);
  if (_ribbon) _ribbon->SetActive(model_->IsRibbonActive);
  if (_schedule) _schedule->GetGameObject().SetActive(model_->HasTimer);
  if (_stock) _stock->GetGameObject().SetActive(!model_->IsUnlimited);
  // Fills the timer right away, so the panel does not show the template's or the previous pack's
  // text until its next update.
  Update();
}

void StorePackPanelView::Update() {
  if (!model_ || !model_->HasTimer) return;
  // The countdown shows whole seconds: its text is made again only when they change.
  const base::TimePoint now = shop::ServerNow();
  const int64_t seconds = model_->CountdownShownSeconds(now);
  if (seconds == scheduleShownSeconds_) return;
  scheduleShownSeconds_ = seconds;
  // The text Countdown(now) gives, without the allocations of a lookup each second.
  const int64_t elapsed = base::ToUnixMillis(now) - base::ToUnixMillis(model_->CountdownStart);
  // Uses the same `now` as the check above, so the text belongs to the second just remembered.
  const std::string time =
      EnergyRefillRules::CountdownText(model_->CountdownSeconds * 1000 - elapsed);
  shop::SetText(_schedule, scheduleText_.With(time));
}

void StorePackPanelView::OnOpen() {
  if (model_ && model_->OnOpenPressed) model_->OnOpenPressed();
}

void StorePackPanelView::OnRecycled() {
  PoolableComponent::OnRecycled();
  if (_openButton) _openButton->RemoveListeners();
  // Without a model, Update and OnOpen do nothing until the panel is configured for another pack.
  model_.reset();
}

// --- StorePackPanelsView

void StorePackPanelsView::Configure(engine::GameObject* panelContainer,
                                    engine::GameObject* highPriorityContainer,
                                    std::shared_ptr<StorePackPanelsPresenter> presenter,
                                    std::function<void()> onLaidOut) {
  // Must come before the fields are replaced: it unsubscribes from the old presenter, which
  // `presenter_` still points to here.
  Recycle();
  panelContainer_ = panelContainer;
  highPriorityContainer_ = highPriorityContainer;
  presenter_ = std::move(presenter);
  onLaidOut_ = std::move(onLaidOut);
  if (!presenter_) return;
  changed_ = presenter_->Changed.Add([this] { Rebuild(); });
  // The presenter may have been updated before this view subscribed, so what it holds now is shown
  // without waiting for the next change.
  Rebuild();
}

void StorePackPanelsView::Recycle() {
  // The subscription calls into this view through `this`, so it has to be removed while the
  // presenter is still at hand.
  if (presenter_ && changed_) presenter_->Changed.Remove(changed_);
  changed_ = {};
  ++generation_;  // a template still loading finds nothing to do
  pending_.clear();
  RecycleInstances();
  presenter_.reset();
  onLaidOut_ = nullptr;
}

void StorePackPanelsView::RecycleInstances() {
  // Only the instances go back; the templates and pools stay in `sources_`, so a rebuild with the
  // same packs loads nothing again.
  for (auto& [key, source] : sources_) {
    if (source.pool) source.pool->RecycleAllInstances();
  }
  panels_.clear();
  highPriority_ = nullptr;
  panelsHeight_ = 0.f;
  highPriorityHeight_ = 0.f;
  nextY_ = 0.f;
}

void StorePackPanelsView::Rebuild() {
  RecycleInstances();
  // Loads begun by an earlier rebuild carry the old number and stop. Their index would otherwise
  // point into the new `pending_` and place the wrong panel.
  const uint64_t generation = ++generation_;
  pending_.clear();
  if (presenter_) {
    if (presenter_->HighPriorityPanel().HasToShow) {
      pending_.push_back({presenter_->HighPriorityPanel(), true});
    }
    for (const StorePackPanelViewModel& model : presenter_->Panels()) {
      if (model.HasToShow) pending_.push_back({model, false});
    }
  }
  // The featured container shows once its panel is placed.
  if (highPriorityContainer_) highPriorityContainer_->SetActive(false);
  ShowNext(generation, 0);
}

// Handles one pending panel and calls itself for the next, from the load's callback when there is
// one. Going strictly in order matters because each list panel's position depends on the heights
// of those above it.
void StorePackPanelsView::ShowNext(uint64_t generation, size_t index) {
  if (generation != generation_) return;
  if (index >= pending_.size()) {
    Finish();
    return;
  }
  const StorePackPanelViewModel& model = pending_[index].model;
  const std::string key = model.AssetBundleName + "/" + model.AssetPrefabName;
  auto found = sources_.find(key);
  // An entry whose template is still null counts as not loaded, so the load is tried again.
  if (found != sources_.end() && found->second.prefab) {
    Place(pending_[index], found->second.prefab);
    ShowNext(generation, index + 1);
    return;
  }
  // The load may answer after this view is destroyed. The callbacks test this token before
  // `generation_`, which is itself a member and may not be read once the view is gone.
  std::weak_ptr<int> alive = alive_;
  // Copied because the failure callback logs it before knowing whether the view, and with it
  // `pending_`, still exists.
  const std::string id = model.Id;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<StorePackPanelView>(model.AssetBundleName, model.AssetPrefabName,
                                      LoadingAssetType::Synchronous)
      .OnSuccess(
          [this, alive, generation, index, key](const std::shared_ptr<StorePackPanelView>& prefab) {
            if (alive.expired() || generation != generation_) return;
            sources_[key].prefab = prefab;
            // A missing template costs only its own panel: the chain goes on, as it does after a
            // failed load, and still reaches Finish.
            if (prefab) Place(pending_[index], prefab);
            ShowNext(generation, index + 1);
          })
      .OnFail([this, alive, generation, index, id](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Shop, "The panel of pack {0} did not load: {1}", id,
                             error.ToString());
        if (alive.expired() || generation != generation_) return;
        ShowNext(generation, index + 1);
      });
}

void StorePackPanelsView::Place(const Pending& pending,
                                const std::shared_ptr<StorePackPanelView>& prefab) {
  const StorePackPanelViewModel& model = pending.model;
  engine::GameObject* parent =
      pending.featured ? highPriorityContainer_.Get() : panelContainer_.Get();
  if (parent == nullptr) return;
  Source& source = sources_[model.AssetBundleName + "/" + model.AssetPrefabName];
  // One pool for each bundle and prefab pair. It is given a raw pointer to the template, while the
  // shared pointer stored in the same entry before this call keeps the template alive.
  if (!source.pool) {
    source.pool = std::make_shared<PrefabPoolHelper<StorePackPanelView>>();
    source.pool->RegisterPrefab(prefab.get());
  }
  StorePackPanelView* panel = source.pool->GetNewInstance(parent, false);
  if (!panel) return;
  // The panel gets its own copy of the model, so it does not depend on `pending_`, which the next
  // rebuild clears.
  panel->Configure(std::make_shared<StorePackPanelViewModel>(model));
  auto* rect = panel->GetComponent<engine::RectTransform>();
  if (pending.featured) {
    panel->GetGameObject().SetName("FeaturedPack");
    if (panel->_openButton) panel->_openButton->GetGameObject().SetName("OpenFeatured_" + model.Id);
    if (rect) rect->SetAnchoredPosition({0.f, 0.f});
    // Shown only now that a panel is in it; a rebuild without a featured pack, or whose template
    // fails, leaves the container hidden.
    highPriorityContainer_->SetActive(true);
    highPriority_ = panel;
    highPriorityHeight_ = HeightOf(*panel);
    return;
  }
  // The list: one under the other in the chosen order.
  panel->GetGameObject().SetName("PackPanel_" + model.Id);
  if (panel->_openButton) panel->_openButton->GetGameObject().SetName("OpenPack_" + model.Id);
  if (rect) rect->SetAnchoredPosition({0.f, nextY_});
  // y runs downwards from 0. With heights 200 and 150 and a gap of, say, 10, the panels sit at 0
  // and -210 and `nextY_` ends at -370; the total below takes the last gap off again, giving 360.
  nextY_ -= HeightOf(*panel) + kGap;
  panels_.emplace_back(panel);
  panelsHeight_ = -nextY_ - kGap;
  // A list without panels keeps the container as it was.
  panelContainer_->SetActive(true);
}

void StorePackPanelsView::Finish() {
  // Reached at the end of each rebuild that is not overtaken by a newer one, also when no panel
  // was placed, so the owner can adapt its layout to an empty list too.
  if (onLaidOut_) onLaidOut_();
}

}  // namespace zq
