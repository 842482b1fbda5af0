// TutorialDialogPanel: the tutorial's speech box on the tutorial layer (template
// "TutorialDialogPanel" of the "tutorial" bundle). ShowText slides the box in (the enter timeline
// and the creation sound, once while it is shown) or only replaces its text, and places it at the
// module's position; the continue tap is taken once the text has been up for the library's
// waiting time, when the arrow shows too, and raises OnTextEnded. Hide slides it out (the exit
// timeline, then OnTextHided) and does nothing on a hidden box. BlockUserInput switches the
// full-screen blocker.
#pragma once

#include <memory>
#include <string>

#include "frame/audio/i_audio.h"
#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/timeline.h"
#include "tutorial/i_tutorial_dialog.h"
#include "tutorial/tutorial_chapter.h"
#include "ui/buttons/common_button.h"

namespace zq {

class TutorialDialogPanel : public PoolableComponent, public ITutorialDialog {
 public:
  static void DescribeFields(engine::FieldList<TutorialDialogPanel>& f) {
    f.Add("_canvasBlocker", &TutorialDialogPanel::_canvasBlocker)
        .Add("_dialogGroup", &TutorialDialogPanel::_dialogGroup)
        .Add("_messageContainer", &TutorialDialogPanel::_messageContainer)
        .Add("_continueButton", &TutorialDialogPanel::_continueButton)
        .Add("_dialogText", &TutorialDialogPanel::_dialogText)
        .Add("_timeline", &TutorialDialogPanel::_timeline)
        .Add("_arrow", &TutorialDialogPanel::_arrow)
        .Add("_enterDialogPlayableAsset", &TutorialDialogPanel::_enterDialogPlayableAsset)
        .Add("_exitDialogPlayableAsset", &TutorialDialogPanel::_exitDialogPlayableAsset);
  }

  // The name the panel reports to UIManager::OnScreenChanged when a text has settled (its arrow
  // shows) and when the box has left.
  static constexpr const char* kScreenName = "TutorialDialog";

  void ShowText(const std::string& textToShow, TutorialVector3 textPosition) override;
  void Hide() override;
  void BlockUserInput(bool enable) override;
  bool IsVisible() const override { return _isVisible; }

  void SetLibrary(const TutorialLibrary& library) { _tutorialLibrary = library; }
  // Where the sounds go; without one, the project's IAudio.
  void SetAudio(std::shared_ptr<IAudio> audio) { audio_ = std::move(audio); }
  // Hooks the continue button and sets the initial state (Awake does it; a panel built in code
  // calls it again once its fields are set).
  void Wire();
  bool ArrowShown() const { return _arrow && _arrow->ActiveSelf(); }

  engine::Ref<engine::GameObject> _canvasBlocker;
  engine::Ref<engine::CanvasGroup> _dialogGroup;
  engine::Ref<engine::RectTransform> _messageContainer;
  engine::Ref<CommonButton> _continueButton;
  engine::Ref<engine::Label> _dialogText;
  engine::Ref<engine::Timeline> _timeline;
  engine::Ref<engine::GameObject> _arrow;
  engine::TimelineAsset _enterDialogPlayableAsset;
  engine::TimelineAsset _exitDialogPlayableAsset;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnContinueButtonClicked();
  void OnAnimationHideCompleted(engine::Timeline&);
  void SetCanvasInteractable(bool isInteractable);
  void EnableArrow(bool enable);
  void PlaySound(Sound sound);
  bool SkipAllowed() const;

  TutorialLibrary _tutorialLibrary;
  std::shared_ptr<IAudio> audio_;
  double _setTextTime = 0;
  bool _isVisible = false;
  bool hiding_ = false;
  base::EventHandle stoppedListener_;
};

}  // namespace zq
