/*
 * Opens and closes a container by driving its layout height, either at once or with a tween. Open
 * and Close record the wanted state and hand a height and an ease to AnimateTo, which keeps a
 * single tween running at a time.
 */
#include "ui/animators/open_close_animation.h"

#include <utility>

namespace zq {

void OpenCloseAnimation::DescribeFields(engine::FieldList<OpenCloseAnimation>& f) {
  f.Add("_container", &OpenCloseAnimation::_container)
      .Add("_openAnimationDuration", &OpenCloseAnimation::_openAnimationDuration)
      .Add("_openEase", &OpenCloseAnimation::_openEase)
      .Add("_closeEase", &OpenCloseAnimation::_closeEase)
      .Add("_openHeight", &OpenCloseAnimation::_openHeight)
      .Add("_closedHeight", &OpenCloseAnimation::_closedHeight);
}

void OpenCloseAnimation::Open(bool pInstant, std::function<void()> onCompleted) {
  // Set before the animation ends, so a Toggle halfway through opening closes the entry again.
  isOpen_ = true;
  AnimateTo(_openHeight, _openEase, pInstant, std::move(onCompleted));
}

void OpenCloseAnimation::Close(bool pInstant, std::function<void()> onCompleted) {
  isOpen_ = false;
  AnimateTo(_closedHeight, _closeEase, pInstant, std::move(onCompleted));
}

void OpenCloseAnimation::Toggle() {
  if (isOpen_) {
    Close(false);
  } else {
    Open(false);
  }
}

void OpenCloseAnimation::AnimateTo(float height, tween::Ease ease, bool instant,
                                   std::function<void()> onCompleted) {
  // The old tween must stop first, or two tweens would write different heights to the same
  // container.
  if (_openCloseTween.IsActive()) _openCloseTween.Kill(false);
  if (instant) {
    WriteHeight(height);
    // On the instant path the callback runs before Open or Close returns.
    if (onCompleted) onCompleted();
    return;
  }
  // An entry interrupted at height 60 and reopened to 200 covers 60 to 200 in the full duration,
  // not a shortened one.
  tween::Tween t = tween::To([this] { return ReadHeight(); }, [this](float h) { WriteHeight(h); },
                             height, _openAnimationDuration)
                       .SetEase(ease);
  if (onCompleted) t.OnComplete(std::move(onCompleted));
  _openCloseTween = LinkTween(std::move(t));
}

float OpenCloseAnimation::ReadHeight() const {
  const engine::LayoutElement* container = _container.Get();
  // Reading the preferred height alone is enough after a write, because WriteHeight sets both
  // heights to the same value.
  return container ? container->PreferredHeight() : 0.f;
}

void OpenCloseAnimation::WriteHeight(float height) {
  engine::LayoutElement* container = _container.Get();
  if (!container) return;
  container->SetMinHeight(height);
  container->SetPreferredHeight(height);
}

}  // namespace zq
