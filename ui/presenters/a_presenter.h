// APresenter<T>: the least presenter base, for a presenter that drives one view component of
// type T on its own object (the slider progress bar's presenter over its view, say). When the
// presenter wakes it takes the object's T as its view; without one, View() is null and the
// presenter's calls do nothing.
//
//   class P_ProgressBar : public APresenter<AV_ProgressBar> { ... view ... };
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace zq {

template <class T>
class APresenter : public engine::Component {
 public:
  T* View() const { return view.Get(); }

 protected:
  void Awake() override { view = GetGameObject().template GetComponent<T>(); }

  engine::Ref<T> view;
};

}  // namespace zq
