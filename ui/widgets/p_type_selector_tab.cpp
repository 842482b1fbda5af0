/*
 * Maps toggle changes and direct calls to a tab state. Awake subscribes to the toggle, OnClick
 * picks the state and reports a selection, and ApplyState stores the state and paints it.
 * SetDisabled goes straight to ApplyState, so it reports nothing.
 */
#include "ui/widgets/p_type_selector_tab.h"

#include "frame/localization/i_localization_manager.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {
namespace {

std::string TabText(const std::string& key) {
  // Without a registered localization manager the tab shows the raw key.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

}  // namespace

void P_TypeSelectorTab::DescribeFields(engine::FieldList<P_TypeSelectorTab>& f) {
  f.Add("_tabId", &P_TypeSelectorTab::_tabId)
      .Add("_tabType", &P_TypeSelectorTab::_tabType)
      .Add("toggle", &P_TypeSelectorTab::toggle)
      .Add("tabText", &P_TypeSelectorTab::tabText)
      .Add("tabBackground", &P_TypeSelectorTab::tabBackground);
}

void P_TypeSelectorTab::Awake() {
  if (!toggle) return;
  engine::Ref<P_TypeSelectorTab> self = this;
  toggleHandle_ = toggle->OnValueChanged().Add([self](bool isOn) {
    if (self) self->OnClick(isOn);
  });
}

void P_TypeSelectorTab::OnDestroy() {
  if (toggle && toggleHandle_) toggle->OnValueChanged().Remove(toggleHandle_);
  toggleHandle_ = {};
}

void P_TypeSelectorTab::Setup(const std::string& gachaTabTextKey) {
  // The tab's id completes the key: "tab_" with id 2 looks up "tab_2".
  if (tabText) tabText->SetText(TabText(gachaTabTextKey + std::to_string(_tabId)));
  // A toggle that is already on fires OnSelected from here, so set that callback before Setup to
  // receive it.
  OnClick(toggle && toggle->IsOn());
}

void P_TypeSelectorTab::ForceSelection(bool isActive) {
  if (toggle && toggle->IsOn() != isActive) {
    // The toggle's event runs the click handling for this change.
    toggle->SetIsOn(isActive);
    // Without a handle this tab is not subscribed, so the change has not reached OnClick and the
    // call below must handle it.
    if (toggleHandle_) return;
  }
  OnClick(toggle ? toggle->IsOn() : isActive);
}

void P_TypeSelectorTab::SetDisabled() {
  ApplyState(ETabStates::Disabled);
}

void P_TypeSelectorTab::OnClick(bool isActive) {
  if (!isActive) {
    ApplyState(ETabStates::NotSelected);
    return;
  }
  ApplyState(ETabStates::Selected);
  if (OnSelected) OnSelected(*this);
}

void P_TypeSelectorTab::ApplyState(ETabStates state) {
  _tabState = state;
  static const GachaScreenTabStatesLibrary plain;
  const GachaScreenTabStatesLibrary& library = _tabStateLibrary ? *_tabStateLibrary : plain;
  const auto& look = library.GetTabComponentsByState(state);
  if (tabText) tabText->SetColor(look.TextColor);
  if (tabBackground) tabBackground->SetSprite(look.BackgroundSprite);
  // Leaving Disabled for another state makes the toggle interactable again.
  if (toggle) toggle->SetInteractable(state != ETabStates::Disabled);
}

}  // namespace zq
