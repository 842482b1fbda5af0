/*
 * Links each tab to the page at the same index and keeps one of them selected. A tab's OnSelected
 * leads to OnTabSelected, which remembers the tab, switches the pages and then tells the owner
 * through the callback given to Setup. Hiding keeps the remembered tab, so the next Show brings it
 * back and reports it again.
 */
#include "screens/gacha/market_type_selector.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "store/promotions/uc_get_promotions_configuration.h"

namespace zq {

void P_GachaTypeSelector::Setup(std::function<void(ETabNames)> onTabSelectedCallback) {
  _onTabSelectedCallback = std::move(onTabSelectedCallback);
  std::shared_ptr<const GachaScreenTabStatesLibrary> looks;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<GachaScreenTabStatesLibrary>("libraries", "GachaScreenTabStatesLibrary",
                                               LoadingAssetType::Synchronous)
      .OnSuccess([&looks](const std::shared_ptr<GachaScreenTabStatesLibrary>& l) { looks = l; })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Gacha, "Market tabs: " + error.ToString());
      });
  engine::Ref<P_GachaTypeSelector> self(this);
  for (const auto& tab : tabs) {
    if (!tab) continue;
    if (looks) tab->SetLibrary(looks);
    // Assigned rather than added, so a repeated Setup replaces the handler and a selection is not
    // reported twice.
    tab->OnSelected = [self](P_TypeSelectorTab& selected) {
      if (self) self->OnTabSelected(selected);
    };
    tab->Setup("gacha_tab_");
  }
  // Comes after the tabs' own Setup so that the disabled state is applied on top of it.
  LoadOrsoloPromotionState();
}

void P_GachaTypeSelector::LoadOrsoloPromotionState() {
  // The index must exist: with two tabs the size equals kRedeemCodeTab and nothing happens.
  if (tabs.size() <= kRedeemCodeTab || !tabs[kRedeemCodeTab]) return;
  std::optional<Server::Promotion> promotion =
      ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetCurrentPromotion();
  if (!promotion || !promotion->IsPromoAvailable) tabs[kRedeemCodeTab]->SetDisabled();
}

void P_GachaTypeSelector::OnTabSelected(int tabIndex) {
  if (tabIndex < 0 || static_cast<size_t>(tabIndex) >= tabs.size() || !tabs[tabIndex]) return;
  // Only forces the tab; page and callback follow when the tab reports back through OnSelected.
  tabs[tabIndex]->ForceSelection(true);
}

void P_GachaTypeSelector::OnTabSelected(P_TypeSelectorTab& pTab) {
  _selectedTab = &pTab;
  ShowOnly(&pTab);
  LaunchOnTabSelectedCallback();
}

void P_GachaTypeSelector::LaunchOnTabSelectedCallback() {
  if (_selectedTab && _onTabSelectedCallback) _onTabSelectedCallback(_selectedTab->TabType());
}

void P_GachaTypeSelector::ShowOnly(const P_TypeSelectorTab* tab) {
  for (size_t i = 0; i < contents.size(); ++i) {
    if (!contents[i]) continue;
    // Selecting tabs[1] gives contents[1] alpha 1 and input, and the others neither. A page
    // without a tab at its index stays hidden.
    const bool shown = i < tabs.size() && tabs[i].Get() == tab;
    contents[i]->SetAlpha(shown ? 1.f : 0.f);
    contents[i]->SetBlocksRaycasts(shown);
    contents[i]->SetInteractable(shown);
  }
}

void P_GachaTypeSelector::ResetSelection() {
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (!tabs[i] || tabs[i]->CurrentState() == ETabStates::Disabled) continue;
    // The first tab is left for the end, so whatever the deselections report, it is the last one
    // selected.
    if (i != 0) tabs[i]->ForceSelection(false);
  }
  if (!tabs.empty() && tabs[0]) tabs[0]->ForceSelection(true);
}

void P_GachaTypeSelector::Hide() {
  ShowOnly(nullptr);
}

void P_GachaTypeSelector::Show() {
  if (_selectedTab) OnTabSelected(*_selectedTab);
}

}  // namespace zq
