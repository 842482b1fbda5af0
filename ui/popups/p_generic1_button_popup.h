// P_Generic1ButtonPopup: the one-button popup. Its main button runs ButtonCallback and then the
// close callback; the close button, the background and the back key run ButtonCloseCallback
// only, and exist only when one is set. A null ButtonCallback hides the main button.
//
// P_Generic2ButtonsPopup: the same with two buttons; P_Generic2ButtonsPanel: a panel whose left
// button closes it after its callback and whose right button leaves it open (the callback gets
// the panel and decides). The back key does nothing on the panel.
//
// The texts go to the popup's labels and each button's visibility to its canvas group; the
// popup also keeps them (ShownTitle, ButtonShown...) for a template that lacks one of them.
#pragma once

#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/particle_system.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

// Shown: alpha 1, blocks raycasts, interactable; hidden: the opposite.
struct ButtonGroupState {
  bool shown = false;
};

// Shows or hides a group as above (nothing when the group is null).
void SetCanvasGroupActive(engine::CanvasGroup* canvasGroup, bool active);

class P_Generic1ButtonPopup : public AUiPresenter<Generic1ButtonPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<P_Generic1ButtonPopup>& f) {
    f.Add("title", &P_Generic1ButtonPopup::title)
        .Add("message", &P_Generic1ButtonPopup::message)
        .Add("button", &P_Generic1ButtonPopup::button)
        .Add("buttonCanvasGroup", &P_Generic1ButtonPopup::buttonCanvasGroup)
        .Add("buttonText", &P_Generic1ButtonPopup::buttonText)
        .Add("buttonClose", &P_Generic1ButtonPopup::buttonClose)
        .Add("backgroundButtonClose", &P_Generic1ButtonPopup::backgroundButtonClose)
        .Add("buttonCloseCanvasGroup", &P_Generic1ButtonPopup::buttonCloseCanvasGroup);
  }

  CommonButton* defaultBackButton() override { return buttonClose.Get(); }
  void Show(std::shared_ptr<Generic1ButtonPopupParams> parameters) override;
  void Close() override;

  const std::string& ShownTitle() const { return title_; }
  const std::string& ShownMessage() const { return message_; }
  const std::string& ShownButtonText() const { return buttonText_; }
  bool ButtonShown() const { return buttonGroup_.shown; }
  bool CloseShown() const { return closeGroup_.shown; }

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> message;
  engine::Ref<CommonButton> button;
  engine::Ref<engine::CanvasGroup> buttonCanvasGroup;
  engine::Ref<engine::Label> buttonText;
  engine::Ref<CommonButton> buttonClose;
  engine::Ref<CommonButton> backgroundButtonClose;
  engine::Ref<engine::CanvasGroup> buttonCloseCanvasGroup;

 private:
  void OnButton1Clicked();
  void RemoveAllListeners();

  std::string title_;
  std::string message_;
  std::string buttonText_;
  ButtonGroupState buttonGroup_;
  ButtonGroupState closeGroup_;
};

class P_Generic2ButtonsPopup : public AUiPresenter<Generic2ButtonsPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<P_Generic2ButtonsPopup>& f) {
    f.Add("title", &P_Generic2ButtonsPopup::title)
        .Add("message", &P_Generic2ButtonsPopup::message)
        .Add("button1", &P_Generic2ButtonsPopup::button1)
        .Add("button1CanvasGroup", &P_Generic2ButtonsPopup::button1CanvasGroup)
        .Add("button1Text", &P_Generic2ButtonsPopup::button1Text)
        .Add("button2", &P_Generic2ButtonsPopup::button2)
        .Add("button2CanvasGroup", &P_Generic2ButtonsPopup::button2CanvasGroup)
        .Add("button2Text", &P_Generic2ButtonsPopup::button2Text)
        .Add("buttonClose", &P_Generic2ButtonsPopup::buttonClose)
        .Add("backgroundButtonClose", &P_Generic2ButtonsPopup::backgroundButtonClose)
        .Add("buttonCloseCanvasGroup", &P_Generic2ButtonsPopup::buttonCloseCanvasGroup);
  }

  CommonButton* defaultBackButton() override { return buttonClose.Get(); }
  void Show(std::shared_ptr<Generic2ButtonsPopupParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  bool Button1Shown() const { return button1Group_.shown; }
  bool Button2Shown() const { return button2Group_.shown; }
  bool CloseShown() const { return closeGroup_.shown; }

  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> message;
  engine::Ref<CommonButton> button1;
  engine::Ref<engine::CanvasGroup> button1CanvasGroup;
  engine::Ref<engine::Label> button1Text;
  engine::Ref<CommonButton> button2;
  engine::Ref<engine::CanvasGroup> button2CanvasGroup;
  engine::Ref<engine::Label> button2Text;
  engine::Ref<CommonButton> buttonClose;
  engine::Ref<CommonButton> backgroundButtonClose;
  engine::Ref<engine::CanvasGroup> buttonCloseCanvasGroup;

 private:
  void OnButton1Clicked();
  void OnButton2Clicked();

  ButtonGroupState button1Group_;
  ButtonGroupState button2Group_;
  ButtonGroupState closeGroup_;
};

class P_Generic2ButtonsPanel : public AUiPresenter<Generic2ButtonsPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_Generic2ButtonsPanel>& f) {
    f.Add("_leftButtonText", &P_Generic2ButtonsPanel::_leftButtonText)
        .Add("_leftButton", &P_Generic2ButtonsPanel::_leftButton)
        .Add("_leftButtonCanvasGroup", &P_Generic2ButtonsPanel::_leftButtonCanvasGroup)
        .Add("_rightButtonText", &P_Generic2ButtonsPanel::_rightButtonText)
        .Add("_rightButton", &P_Generic2ButtonsPanel::_rightButton)
        .Add("_rightButtonCanvasGroup", &P_Generic2ButtonsPanel::_rightButtonCanvasGroup)
        .Add("_rightButtonParticlesFx", &P_Generic2ButtonsPanel::_rightButtonParticlesFx);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<Generic2ButtonsPanelParams> parameters) override;
  void OnRecycled() override;

  bool LeftShown() const { return leftGroup_.shown; }
  bool RightShown() const { return rightGroup_.shown; }

  engine::Ref<engine::Label> _leftButtonText;
  engine::Ref<CommonButton> _leftButton;
  engine::Ref<engine::CanvasGroup> _leftButtonCanvasGroup;
  engine::Ref<engine::Label> _rightButtonText;
  engine::Ref<CommonButton> _rightButton;
  engine::Ref<engine::CanvasGroup> _rightButtonCanvasGroup;
  engine::Ref<engine::ParticleSystem> _rightButtonParticlesFx;

 private:
  void OnLeftButtonCallback();
  void OnRightButtonCallback();

  std::function<void()> _leftButtonCallback;
  std::function<void(P_Generic2ButtonsPanel*)> _rightButtonCallback;
  ButtonGroupState leftGroup_;
  ButtonGroupState rightGroup_;
};

}  // namespace zq
