// ImprovePostRollPanelParams: the parameters of the unit post-roll panel ("ui"/
// "ImprovePostRollPanel"), which ends every unit upgrade and presents a card a gacha won. One
// definition for the screens that show it (squad upgrades, the prize wheel, the boxed gacha).
//
//   auto params = ObjectPool::Get<ImprovePostRollPanelParams>();
//   params->UnitBefore = before;  params->UnitAfter = after;
//   params->OnCloseCallback = [] { ... };
//   ui->Show(params);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class Unit;

class ImprovePostRollPanelParams final : public AUiPresenterParams {
 public:
  ImprovePostRollPanelParams()
      : AUiPresenterParams("ui", "ImprovePostRollPanel", ELayers::UPPER_PANEL) {}

  std::shared_ptr<Unit> UnitBefore;
  std::shared_ptr<Unit> UnitAfter;
  std::function<void()> OnCloseCallback;
  bool EnableHeaderButtonsOnClose = false;
  bool AnimateComponents = false;
  bool ShowResultCard = false;
  std::string ContinueButtonTextKey = "common_button_ok";

 protected:
  // Every field: a gacha's result card and its continue text never reach an upgrade's panel.
  void ResetParams() override {
    UnitBefore = nullptr;
    UnitAfter = nullptr;
    OnCloseCallback = nullptr;
    EnableHeaderButtonsOnClose = false;
    AnimateComponents = false;
    ShowResultCard = false;
    ContinueButtonTextKey = "common_button_ok";
  }
};

}  // namespace zq
