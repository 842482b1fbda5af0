// OpenCloseAnimation: folds and unfolds a list entry by tweening its layout height (minimum and
// preferred height of `_container`) between `_closedHeight` and `_openHeight`.
//
//   entry->Open(/*pInstant=*/false, [this] { ScrollTo(entry); });
//   entry->Toggle();                        // closes it again, never instant, no callback
//
// Each request kills the running tween without completing it, so an interrupted request's
// callback never runs and the next one starts from the height reached. Both directions last
// `_openAnimationDuration`.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace zq {

class OpenCloseAnimation : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<OpenCloseAnimation>& f);

  void Open(bool pInstant, std::function<void()> onCompleted = nullptr);
  void Close(bool pInstant, std::function<void()> onCompleted = nullptr);
  void Toggle();
  void SetupOpenHeight(float openHeight) { _openHeight = openHeight; }
  bool IsOpen() const { return isOpen_; }

  engine::Ref<engine::LayoutElement> _container;
  float _openAnimationDuration = 1.2f;
  tween::Ease _openEase = tween::Ease::OutExpo;
  tween::Ease _closeEase = tween::Ease::OutExpo;
  float _openHeight = 0.f;
  float _closedHeight = 0.f;

 private:
  void AnimateTo(float height, tween::Ease ease, bool instant, std::function<void()> onCompleted);
  float ReadHeight() const;
  void WriteHeight(float height);

  tween::Tween _openCloseTween;
  bool isOpen_ = false;
};

}  // namespace zq
