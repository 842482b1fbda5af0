// P_TypeSelectorTab: a tab of the market and league panels, on a toggle. Turning the toggle on
// selects the tab (state Selected, then OnSelected(this)); off leaves it NotSelected; a disabled
// tab's toggle is not interactable. Each state's look (background sprite, text colour) comes
// from a GachaScreenTabStatesLibrary (SetLibrary, else the default look).
//
// ForceSelection(true) selects the tab with exactly one OnSelected, whether the toggle was on or
// not (the toggle's own event and the forced handling are never both run).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/telemetry/store_telemetry_types.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/toggle.h"
#include "ui/libraries/gacha_screen_tab_states_library.h"

namespace zq {

class P_TypeSelectorTab : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_TypeSelectorTab>& f);

  void Setup(const std::string& gachaTabTextKey);
  void ForceSelection(bool isActive);
  void SetDisabled();
  void SetLibrary(std::shared_ptr<const GachaScreenTabStatesLibrary> library) {
    _tabStateLibrary = std::move(library);
  }

  ETabStates CurrentState() const { return _tabState; }
  int32_t TabId() const { return _tabId; }
  ETabNames TabType() const { return _tabType; }

  std::function<void(P_TypeSelectorTab&)> OnSelected;
  int32_t _tabId = 0;
  ETabNames _tabType{};
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Label> tabText;
  engine::Ref<engine::Image> tabBackground;
  std::shared_ptr<const GachaScreenTabStatesLibrary> _tabStateLibrary;
  ETabStates _tabState = ETabStates::NotSelected;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick(bool isActive);
  void ApplyState(ETabStates state);

  base::EventHandle toggleHandle_;
};

}  // namespace zq
