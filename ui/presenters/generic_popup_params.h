// The parameters of the generic popups and panel (ui/popups/): texts already localized, and
// the callbacks of one showing. A null button callback hides that button; a null close
// callback leaves the popup closable only by its buttons. Recycling clears every field.
#pragma once

#include <functional>
#include <string>

#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class P_Generic2ButtonsPanel;

class Generic1ButtonPopupParams final : public AUiPresenterParams {
 public:
  Generic1ButtonPopupParams()
      : AUiPresenterParams("ui", "Generic1ButtonPopup", ELayers::GENERIC_POPUP) {}

  std::string Title;
  std::string Message;
  std::string ButtonText;
  std::function<void()> ButtonCallback;
  std::function<void()> ButtonCloseCallback;

 protected:
  void ResetParams() override {
    Title.clear();
    Message.clear();
    ButtonText.clear();
    ButtonCallback = nullptr;
    ButtonCloseCallback = nullptr;
  }
};

class Generic2ButtonsPopupParams final : public AUiPresenterParams {
 public:
  Generic2ButtonsPopupParams()
      : AUiPresenterParams("ui", "Generic2ButtonsPopup", ELayers::GENERIC_POPUP) {}

  std::string Title;
  std::string Message;
  std::string Button1Text;
  std::function<void()> Button1Callback;
  std::string Button2Text;
  std::function<void()> Button2Callback;
  std::function<void()> ButtonCloseCallback;

 protected:
  void ResetParams() override {
    Title.clear();
    Message.clear();
    Button1Text.clear();
    Button1Callback = nullptr;
    Button2Text.clear();
    Button2Callback = nullptr;
    ButtonCloseCallback = nullptr;
  }
};

class Generic2ButtonsPanelParams final : public AUiPresenterParams {
 public:
  Generic2ButtonsPanelParams()
      : AUiPresenterParams("ui", "Generic2ButtonsPanel", ELayers::UPPER_PANEL) {}

  std::string LeftButtonText;
  std::function<void()> LeftButtonCallback;
  std::string RightButtonText;
  std::function<void(P_Generic2ButtonsPanel*)> RightButtonCallback;

 protected:
  void ResetParams() override {
    LeftButtonText.clear();
    LeftButtonCallback = nullptr;
    RightButtonText.clear();
    RightButtonCallback = nullptr;
  }
};

}  // namespace zq
