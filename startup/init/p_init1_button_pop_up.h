// P_Init1ButtonPopUp: the Init scene's own one-button popup, there before the UI toolkit's
// templates are (the init error with its restart button). Show takes the generic popup's
// parameters as plain data: the texts, the button shown only with ButtonCallback, the close
// button only with ButtonCloseCallback. The button runs ButtonCallback and then closes; closing
// runs ButtonCloseCallback when set and hides the popup. A second Show replaces the first's
// parameters.
//
//   popup->Show(params);   // params: Generic1ButtonPopupParams, its bundle and layer ignored
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

class P_Init1ButtonPopUp : public engine::Component {
 public:
  // The popup's objects under `parent` ("InitPopUp1": "InitPopUp1Button", "InitPopUp1Close").
  static P_Init1ButtonPopUp* Create(engine::GameObject* parent);

  void Show(std::shared_ptr<Generic1ButtonPopupParams> params);
  bool IsShown() const { return GetGameObject().ActiveSelf(); }
  const Generic1ButtonPopupParams* Params() const { return _params.get(); }

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _message;
  engine::Ref<CommonButton> _button;
  engine::Ref<engine::CanvasGroup> _buttonCanvasGroup;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<CommonButton> _buttonClose;
  engine::Ref<engine::CanvasGroup> _buttonCloseCanvasGroup;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnButton();
  void OnClose();

  std::shared_ptr<Generic1ButtonPopupParams> _params;
};

}  // namespace zq
