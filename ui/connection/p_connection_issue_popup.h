// P_ConnectionIssuePopup: the one-button popup the connection-issue screen turns into when a
// request's retries are used up. Not a pooled presenter: it lives under its screen and is
// shown and hidden in place. Its button runs the button callback and then closes; closing runs
// the close callback (when set) and deactivates the popup.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

class P_ConnectionIssuePopup : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_ConnectionIssuePopup>& f) {
    f.Add("_title", &P_ConnectionIssuePopup::_title)
        .Add("_message", &P_ConnectionIssuePopup::_message)
        .Add("_button", &P_ConnectionIssuePopup::_button)
        .Add("_buttonCanvasGroup", &P_ConnectionIssuePopup::_buttonCanvasGroup)
        .Add("_buttonText", &P_ConnectionIssuePopup::_buttonText)
        .Add("_buttonClose", &P_ConnectionIssuePopup::_buttonClose)
        .Add("_buttonCloseCanvasGroup", &P_ConnectionIssuePopup::_buttonCloseCanvasGroup);
  }

  void Show(std::shared_ptr<Generic1ButtonPopupParams> params);
  void Close();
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
  void OnButtonClicked();

  std::shared_ptr<Generic1ButtonPopupParams> _params;
};

}  // namespace zq
