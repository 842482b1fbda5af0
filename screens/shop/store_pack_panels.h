// The shop's store-pack panels: one optional featured panel (the high-priority pack) and a list
// of further panels, each drawn from the pack's own panel template (its PanelConfig's bundle and
// asset, component StorePackPanelView) with title, description, price, a stock line, an optional
// countdown and ribbon, and a button that opens the pack's popup.
//
// StorePackPanelsPresenter is the scene's IUpdateStorePackPanelsOutput: each update turns the
// chosen PanelInfos into panel models (StorePackPanelViewModelHelper) and raises Changed.
// StorePackPanelsView, owned by the shop screen, places one panel per model in its containers,
// one after another as their templates load; a panel whose template does not load is skipped
// (logged) and the next one follows. An empty featured entry hides the featured container.
//
//   auto presenter = std::make_shared<StorePackPanelsPresenter>();
//   view.Configure(panels, featured, presenter, [] { /* lay the screen out again */ });
//   presenter->Update(data);   // UC_UpdateStorePackPanels does this
//   view.Recycle();            // the screen goes
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/time.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "screens/shop/shop_ui.h"
#include "screens/shop/uc_update_store_pack_panels.h"
#include "ui/buttons/common_button.h"

namespace zq {

// What one panel shows; the countdown runs from the update that built it.
struct StorePackPanelViewModel {
  std::string Id;
  std::string Title;
  std::string Description;
  std::string LocalizedPrice;
  std::string AssetBundleName;
  std::string AssetPrefabName;
  bool HasToShow = false;
  bool HasTimer = false;
  bool IsUnlimited = false;
  std::string StockText;
  std::string RibbonTextKey;  // the ribbon's text, localized
  bool IsRibbonActive = false;
  int64_t CountdownSeconds = 0;
  base::TimePoint CountdownStart;
  std::function<void()> OnOpenPressed;

  // The countdown's text at `now` ("store_banner_pack_time_left" with the time left).
  std::string Countdown(base::TimePoint now) const;
  // The whole seconds Countdown(now) shows.
  int64_t CountdownShownSeconds(base::TimePoint now) const;
};

class StorePackPanelViewModelHelper {
 public:
  static constexpr const char* kCountdownKey = "store_banner_pack_time_left";

  // Whole seconds from `nowMs` to `endTimeMs` (both ms since 1970), to the nearest, halves to
  // even: 90.5 s gives 90, 91.5 s gives 92. A past end gives 0 or less.
  static int64_t CountdownSeconds(int64_t endTimeMs, int64_t nowMs);
  // The model of `info` at `now`; `open` runs (with the pack id) when its button is pressed.
  static StorePackPanelViewModel GetModel(const PanelInfo& info, base::TimePoint now,
                                          std::function<void(const std::string&)> open);
  // "currentStock" and "maxStock" of `key`'s text filled in.
  static std::string StockText(const std::string& key, int32_t remainingStock, int32_t maxStock);
};

class StorePackPanelsPresenter final : public IUpdateStorePackPanelsOutput {
 public:
  using Open = std::function<void(const std::string& packId)>;
  using Clock = std::function<base::TimePoint()>;

  // `open` shows a pack's popup (OpenPack unless given); `clock` the time the countdowns start
  // from (the server time unless given).
  explicit StorePackPanelsPresenter(Open open = nullptr, Clock clock = nullptr);

  void Update(const StorePackPanelOutputData& data) override;

  const StorePackPanelViewModel& HighPriorityPanel() const { return highPriority_; }
  const std::vector<StorePackPanelViewModel>& Panels() const { return panels_; }
  base::Event<void()> Changed;

  // The popup of a pack of the repository (a button press plays its sound first); an unknown id
  // is logged and opens nothing.
  static void OpenPack(const std::string& packId);

 private:
  Open open_;
  Clock clock_;
  StorePackPanelViewModel highPriority_;
  std::vector<StorePackPanelViewModel> panels_;
};

// One panel (the component of a pack's panel template).
class StorePackPanelView : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<StorePackPanelView>& f) {
    f.Add("_title", &StorePackPanelView::_title)
        .Add("_description", &StorePackPanelView::_description)
        .Add("_price", &StorePackPanelView::_price)
        .Add("_schedule", &StorePackPanelView::_schedule)
        .Add("_stock", &StorePackPanelView::_stock)
        .Add("_ribbonText", &StorePackPanelView::_ribbonText)
        .Add("_openButton", &StorePackPanelView::_openButton)
        .Add("_ribbon", &StorePackPanelView::_ribbon);
  }

  void Configure(std::shared_ptr<const StorePackPanelViewModel> model);
  void OnRecycled() override;
  void Update() override;
  const StorePackPanelViewModel* Model() const { return model_.get(); }

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _description;
  engine::Ref<engine::Label> _price;
  engine::Ref<engine::Label> _schedule;
  engine::Ref<engine::Label> _stock;
  engine::Ref<engine::Label> _ribbonText;
  engine::Ref<CommonButton> _openButton;
  engine::Ref<engine::GameObject> _ribbon;

 private:
  void OnOpen();
  std::shared_ptr<const StorePackPanelViewModel> model_;
  // The whole seconds the countdown shows (-1: none yet), and its text made in kept buffers.
  int64_t scheduleShownSeconds_ = -1;
  shop::KeptText scheduleText_{StorePackPanelViewModelHelper::kCountdownKey, "time"};
};

// Lays the panels out in the shop's two containers (a plain object the shop screen owns).
class StorePackPanelsView {
 public:
  static constexpr float kGap = 30.f;

  ~StorePackPanelsView() { Recycle(); }

  // Shows `presenter`'s panels now and after each of its updates, then runs `onLaidOut`.
  void Configure(engine::GameObject* panelContainer, engine::GameObject* highPriorityContainer,
                 std::shared_ptr<StorePackPanelsPresenter> presenter,
                 std::function<void()> onLaidOut);
  void Recycle();

  const std::vector<engine::Ref<StorePackPanelView>>& Panels() const { return panels_; }
  StorePackPanelView* HighPriorityPanel() const { return highPriority_.Get(); }
  // The heights the containers take, 0 for one without a panel.
  float PanelsHeight() const { return panelsHeight_; }
  float HighPriorityHeight() const { return highPriorityHeight_; }

 private:
  struct Source {
    std::shared_ptr<StorePackPanelView> prefab;
    std::shared_ptr<PrefabPoolHelper<StorePackPanelView>> pool;
  };
  struct Pending {
    StorePackPanelViewModel model;
    bool featured = false;
  };
  void Rebuild();
  // Shows the pending panel at `index`, then the next one once its template has loaded; stale
  // when another rebuild has started since.
  void ShowNext(uint64_t generation, size_t index);
  void Place(const Pending& pending, const std::shared_ptr<StorePackPanelView>& prefab);
  void Finish();
  void RecycleInstances();

  engine::Ref<engine::GameObject> panelContainer_;
  engine::Ref<engine::GameObject> highPriorityContainer_;
  std::shared_ptr<StorePackPanelsPresenter> presenter_;
  std::function<void()> onLaidOut_;
  base::EventHandle changed_{};
  std::map<std::string, Source> sources_;
  std::vector<engine::Ref<StorePackPanelView>> panels_;
  engine::Ref<StorePackPanelView> highPriority_;
  float panelsHeight_ = 0.f;
  float highPriorityHeight_ = 0.f;
  float nextY_ = 0.f;
  std::vector<Pending> pending_;
  uint64_t generation_ = 0;
  // Lets a template that loads after the view has gone find it gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zq
