// CommonButton: every tappable control of the game's screens. It takes the event system's
// pointer-down, pointer-exit and pointer-click events, gives press feedback through its
// ButtonEffects and calls its listeners on a guarded click (see button_effects.h).
//
//   button->AddListener(base::Callback<void()>::Bind(this, &P_Popup::OnOk));
//   button->RemoveListener(base::Callback<void()>::Bind(this, &P_Popup::OnOk));  // no longer fires
//
// The press feedback scales the object's rect transform and tints its image (either may be
// absent). Listeners added before the button wakes fire once it has. A listener may add or remove
// listeners, or recycle the button's presenter, while it runs.
#pragma once

#include <memory>

#include "base/callback.h"
#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/pointer_events.h"
#include "ui/buttons/button_effects.h"
#include "ui/buttons/common_button_library.h"

namespace zq {

// What a button calls on a guarded click.
using ButtonListener = base::Callback<void()>;

class CommonButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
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

  // The event system's pointer events: a release ends the press feedback, a click (a release
  // over the button that took the press) is the guarded click.
  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnPointerClick(engine::PointerEventData& event) override;

  // The library the feedback's look comes from (the shared default when none is set).
  void SetLibrary(std::shared_ptr<const CommonButtonLibrary> library) {
    commonButtonLibrary_ = std::move(library);
  }
  const ButtonEffects* Effects() const { return buttonEffects_.get(); }

 protected:
  void Awake() override;
  // The transform that is scaled and the image that is tinted: the object's rect transform and
  // image, where it has them.
  virtual ButtonGraphic MakeGraphic();

 private:
  void CopyListeners();

  std::shared_ptr<const CommonButtonLibrary> commonButtonLibrary_;
  std::unique_ptr<ButtonEffects> buttonEffects_;
  base::Event<void()> OnButtonClickCallback_;
};

}  // namespace zq
