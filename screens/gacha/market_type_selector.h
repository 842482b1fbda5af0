// P_GachaTypeSelector: the market's three tabs (standard, tiered, redeem code), each paired
// with the fade group of its page. Selecting a tab shows its page (alpha 1, blocking input),
// hides the others and passes the tab's type to the market. The redeem-code tab is disabled
// while no promotion is available.
//
//   selector->Setup([this](ETabNames tab) { OnTabSelected(tab); });
//   selector->OnTabSelected(1);      // forces the tiered tab on
//   selector->ResetSelection();      // back to the standard tab (disabled tabs stay disabled)
#pragma once

#include <functional>
#include <vector>

#include "frame/telemetry/store_telemetry_types.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "ui/widgets/p_type_selector_tab.h"

namespace zq {

class P_GachaTypeSelector : public engine::Component {
 public:
  static constexpr int kRedeemCodeTab = 2;

  static void DescribeFields(engine::FieldList<P_GachaTypeSelector>& f) {
    f.Add("tabs", &P_GachaTypeSelector::tabs).Add("contents", &P_GachaTypeSelector::contents);
  }

  void Setup(std::function<void(ETabNames)> onTabSelectedCallback);
  void OnTabSelected(int tabIndex);
  void OnTabSelected(P_TypeSelectorTab& pTab);
  void LaunchOnTabSelectedCallback();
  void ResetSelection();
  void Show();
  void Hide();
  // Disables the redeem-code tab when the current promotion is not available.
  void LoadOrsoloPromotionState();

  P_TypeSelectorTab* SelectedTab() const { return _selectedTab.Get(); }

  // Position 0 the standard tab, 1 the tiered tab, 2 the redeem-code tab; contents alike.
  std::vector<engine::Ref<P_TypeSelectorTab>> tabs;
  std::vector<engine::Ref<engine::CanvasGroup>> contents;

 private:
  void ShowOnly(const P_TypeSelectorTab* tab);

  engine::Ref<P_TypeSelectorTab> _selectedTab;
  std::function<void(ETabNames)> _onTabSelectedCallback;
};

}  // namespace zq
