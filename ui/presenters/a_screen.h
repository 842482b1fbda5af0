// AScreen: the base of the home screens (shop, gacha, main, squad, line-up). Unlike a popup a
// screen is not shown with parameters and closed: it stays in its scene, and the home screen
// navigator sets each one up once, then moves between them with the Begin/End calls below.
//
//   Setup(done)        the screen prepares itself and calls done (abstract)
//   OnBeginShow(n)     visible and touchable at once, then its ON_SHOW animators; n is the
//                      section to show, for the subclass
//   OnEndHide()        invisible and untouchable
//   OnDataLoaded()     its ON_DATA_LOADED animators, once every screen is set up
//   OnEndShow(), OnBeginHide(), MoveToSection(n): nothing in the base
//   OnSceneExit()      back to the component pool
//
// Not for popups and panels: those are AUiPresenter<T>.
#pragma once

#include <functional>
#include <vector>

#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/animators/i_auto_animator.h"

namespace zq {

class AScreen : public PoolableComponent {
 public:
  template <class S>
  static void DescribeScreenFields(engine::FieldList<S>& f) {
    // Members of this base, named as members of S, which is what S's list takes.
    f.Add("canvasGroup", static_cast<engine::Ref<engine::CanvasGroup> S::*>(&S::canvasGroup))
        .Add("rectTransform",
             static_cast<engine::Ref<engine::RectTransform> S::*>(&S::rectTransform));
  }

  virtual void Setup(std::function<void()> pOnSetupCompleteCallback) = 0;
  virtual void OnDataLoaded();
  virtual void OnBeginShow(int pSectionIndex);
  virtual void OnEndShow() {}
  virtual void OnBeginHide() {}
  virtual void OnEndHide();
  virtual void MoveToSection(int pSectionIndex) {}
  virtual void OnSceneExit();

  void SetAnchoredPosition(engine::Vector2 position);
  const std::vector<IAutoAnimator*>& AutoAnimations() const { return autoAnimations; }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> rectTransform;

 protected:
  void Awake() override;

 private:
  void RunAnimators(EAnimationTiming timing);
  void SetGroup(bool shown);

  std::vector<IAutoAnimator*> autoAnimations;
};

}  // namespace zq
