// P_SellUnits: the squad screen's sell panel, shown while no unit is selected. Its sell button
// first enters sell mode (the grid switches to picking up to ten units; units of any line-up
// are not offered), then sells the pick through UC_SellUnit and flies the earned credits into
// the header; the cancel button leaves sell mode without selling. Every press of the sell
// button completes the new-unit badges first.
//
// The button reads "Sell" normally and "Sell 3/10" while three units are picked; the price
// shown is the sum of the units' sell prices. With nothing picked in sell mode the button
// cannot be pressed, so a sale always holds at least one unit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "records/shared_values.h"
#include "ui/buttons/common_button.h"

namespace zq {

class Unit;

class P_SellUnits : public engine::Component {
 public:
  static constexpr int kMaxUnitsToSell = 10;

  static void DescribeFields(engine::FieldList<P_SellUnits>& f) {
    f.Add("mainCanvas", &P_SellUnits::mainCanvas)
        .Add("sellButton", &P_SellUnits::sellButton)
        .Add("sellButtonText", &P_SellUnits::sellButtonText)
        .Add("cancelButton", &P_SellUnits::cancelButton)
        .Add("cancelCanvas", &P_SellUnits::cancelCanvas)
        .Add("intructions", &P_SellUnits::intructions)
        .Add("instructionsCanvas", &P_SellUnits::instructionsCanvas)
        .Add("sellValueTitle", &P_SellUnits::sellValueTitle)
        .Add("sellValue", &P_SellUnits::sellValue)
        .Add("sellCanvas", &P_SellUnits::sellCanvas);
  }

  void Setup();
  void Show();
  void Hide();
  void UpdateSellList(const std::vector<std::shared_ptr<Unit>>& units);
  void CancellSellMode();

  bool IsOnSellMode() const { return isOnSellMode; }
  // The sell button's text for `picked` units (0: the plain text).
  static std::string SellButtonText(int picked);
  static int64_t TotalPrice(const std::vector<std::shared_ptr<Unit>>& units);

  std::function<void()> OnEnterSellMode;
  std::function<void()> OnExitSellMode;

  engine::Ref<engine::CanvasGroup> mainCanvas;
  engine::Ref<CommonButton> sellButton;
  engine::Ref<engine::Label> sellButtonText;
  engine::Ref<CommonButton> cancelButton;
  engine::Ref<engine::CanvasGroup> cancelCanvas;
  engine::Ref<engine::Label> intructions;
  engine::Ref<engine::CanvasGroup> instructionsCanvas;
  engine::Ref<engine::Label> sellValueTitle;
  engine::Ref<engine::Label> sellValue;
  engine::Ref<engine::CanvasGroup> sellCanvas;

  // The buttons' handlers, for the flows and the tests.
  void CompleteClaims();
  void OnCancelButtonClicked();

 protected:
  void Awake() override;

 private:
  void EnterSellMode();
  void ExitSellMode();
  void OnUnitsSold(const Server::Currency& credits);
  void SetSellInteractable(bool on);

  bool isOnSellMode = false;
  bool selling_ = false;
  std::vector<std::shared_ptr<Unit>> unitsToSell;
};

}  // namespace zq
