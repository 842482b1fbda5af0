// AUiPresenter<T>: the base of every popup and panel, shown with parameters of class T (an
// AUiPresenterParams). UIManager::Show loads the template, takes a pooled instance and calls
// Show(params); Close runs the hide animations, then the presenter returns itself to the
// component pool and its parameters to the object pool.
//
// Contract for a subclass:
//   - Show(params) calls the base first, fills its widgets from Params(), and calls
//     AnimateOnDataLoaded() when its data is ready;
//   - Close() does its own closing work (a close callback of the parameters), then calls the
//     base, which may recycle at once: nothing may read Params() after it;
//   - OnRecycled() calls the base, then removes its listeners and clears its own state;
//   - defaultBackButton() is the button the back key presses, or null.
//
// Close runs once per showing: a second call does nothing. A presenter whose hide animations do
// not all call back within kHideTimeoutSeconds is recycled then all the same.
#pragma once

#include <memory>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/poolable_component.h"
#include "ui/animators/i_auto_animator.h"
#include "ui/buttons/common_button.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/presenters/a_ui_presenter_params.h"
#include "ui/presenters/i_a_ui_presenter.h"

namespace zq {

// The part of a presenter that does not depend on its parameters' class.
class AUiPresenterBase : public PoolableComponent, public IAUiPresenter {
 public:
  base::EventHandle AddOnCloseHandler(OnClose handler) override {
    return OnCloseHandler_.Add(std::move(handler));
  }
  bool RemoveOnCloseHandler(const OnClose& handler) override {
    return OnCloseHandler_.Remove(handler);
  }
  void Close() override;
  void OnDeviceBackButtonPressed() override;
  engine::Object& PresenterObject() override { return *this; }
  virtual CommonButton* defaultBackButton() = 0;

  static constexpr float kHideTimeoutSeconds = 5.f;

  bool IsShown() const { return isShown_; }
  int AnimationsToWait() const { return animationsToWait_; }
  const std::vector<IAutoAnimator*>& AutoAnimations() const { return autoAnimations_; }
  void OnRecycled() override;

  // Runs the enabled ON_DATA_LOADED animators.
  void AnimateOnDataLoaded();

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The base of Show: the disposable state of a showing, the swipe counter, the ON_SHOW animators.
  void BeginShow();
  virtual void DropParams() = 0;

 private:
  void OnCloseAnimationComplete(uint64_t generation);
  routines::Routine RecycleAfterTimeout(uint64_t generation);
  static void UpdateSwipe(bool enabled);

  base::Event<void(IAUiPresenter*)> OnCloseHandler_;
  std::vector<IAutoAnimator*> autoAnimations_;
  int animationsToWait_ = 0;
  bool isShown_ = false;
  // The swipe counter holds one disable for this showing until it closes.
  bool holdsSwipe_ = false;
};

template <class T>
class AUiPresenter : public AUiPresenterBase {
  static_assert(std::is_base_of_v<AUiPresenterParams, T>, "T must be an AUiPresenterParams");

 public:
  using Params_t = T;

  virtual void Show(std::shared_ptr<T> parameters) {
    Params_ = std::move(parameters);
    BeginShow();
  }
  T* Params() const { return Params_.get(); }

 protected:
  void DropParams() override {
    std::shared_ptr<T> params = std::move(Params_);
    Params_.reset();
    // Parameters made outside the pool (the fatal error popup's) are simply dropped.
    if (params && params->PoolGeneration() > 0) params->ForceRecycle();
  }

 private:
  std::shared_ptr<T> Params_;
};

}  // namespace zq
