// CommonButton: every tappable control of the game's screens. It takes the event system's
// pointer-down, pointer-exit and pointer-click events, gives press feedback through its
// ButtonEffects and calls its listeners on a guarded click (see button_effects.h).
//
//   button->AddListener(base::Callback<void()>::Bind(this, &P_Popup::OnOk));
//   button->RemoveListener(base::Callback<void()>::Bind(this, &P_Popup::OnOk));  // no longer fires
//
// Listeners added before the button wakes fire once it has. A listener may add or remove
// listeners, or recycle the button's presenter, while it runs.
#pragma once

#include <memory>

#include "base/callback.h"
#include "base/event.h"
#include "platform/engine/component.h"
#include "ui/buttons/button_effects.h"
#include "ui/buttons/common_button_library.h"

namespace zq {

class CommonButton : public engine::Component {
 public:
  void AddListener(base::Callback<void()> callback);
  void RemoveListener(const base::Callback<void()>& callback);
  void RemoveListeners();
  size_t ListenerCount() const { return OnButtonClickCallback_.Count(); }

  virtual void SetIsInteractable(bool p);
  void SetEnabled(bool p);
  engine::Color ButtonColor() const;
  void SetButtonColor(engine::Color color);

  // Makes and sets up the effects object if there is none (callers that need the button before
  // its own wake-up).
  void ForceAwake();

  virtual void OnPointerDown();
  virtual void OnPointerExit();
  virtual void OnPointerClick();

  // The library the feedback's look comes from (the shared default when none is set).
  void SetLibrary(std::shared_ptr<const CommonButtonLibrary> library) {
    commonButtonLibrary_ = std::move(library);
  }
  const ButtonEffects* Effects() const { return buttonEffects_.get(); }

 protected:
  void Awake() override;
  // The transform that is scaled and the image that is tinted. The base scales and tints
  // nothing; the engine-backed button gives its rect transform and image.
  virtual ButtonGraphic MakeGraphic();

 private:
  void CopyListeners();

  std::shared_ptr<const CommonButtonLibrary> commonButtonLibrary_;
  std::unique_ptr<ButtonEffects> buttonEffects_;
  base::Event<void()> OnButtonClickCallback_;
};

}  // namespace zq
