// P_Init2ButtonPopUp: the Init scene's own two-button popup (the download question), there
// before the UI toolkit's templates are. Show takes the generic two-button parameters as plain
// data: each button is shown, with its text, only when its callback is set, and the close button
// only with ButtonCloseCallback. Each button runs its callback and then closes; closing runs
// ButtonCloseCallback when set and hides the popup. A second Show replaces the parameters.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

class P_Init2ButtonPopUp : public engine::Component {
 public:
  // The popup's objects under `parent` ("InitPopUp2": "InitPopUp2Button1", "InitPopUp2Button2",
  // "InitPopUp2Close").
  static P_Init2ButtonPopUp* Create(engine::GameObject* parent);

  void Show(std::shared_ptr<Generic2ButtonsPopupParams> params);
  bool IsShown() const { return GetGameObject().ActiveSelf(); }
  const Generic2ButtonsPopupParams* Params() const { return Params_.get(); }

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> message;
  engine::Ref<CommonButton> button1;
  engine::Ref<engine::CanvasGroup> button1CanvasGroup;
  engine::Ref<engine::Label> button1Text;
  engine::Ref<CommonButton> button2;
  engine::Ref<engine::CanvasGroup> button2CanvasGroup;
  engine::Ref<engine::Label> button2Text;
  engine::Ref<CommonButton> buttonClose;
  engine::Ref<engine::CanvasGroup> buttonCloseCanvasGroup;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnButton1();
  void OnButton2();
  void OnClose();
  void RunThenClose(std::function<void()> Generic2ButtonsPopupParams::*callback);

  std::shared_ptr<Generic2ButtonsPopupParams> Params_;
};

}  // namespace zq
