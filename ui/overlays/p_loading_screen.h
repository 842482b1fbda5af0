// P_LoadingScreen: a full-screen overlay that blocks input and fades in and out, behind both
// the loading screen (scene switches) and the waiting-for-server screen (server calls).
//
// Show blocks input at once and fades the alpha from where it is to endAlphaValue; Hide fades to
// 0 and stops blocking when the fade ends. Either stops a running fade where it is, without
// completing it, so a show during a hide's fade fades back in from the alpha reached so far.
// IsVisible is true from a show until a hide's fade has ended.
//
// The overlay's state (alpha, blocking) is applied to its object's canvas group where it has one.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/tween/tween.h"

namespace zq {

class P_LoadingScreen : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_LoadingScreen>& f) {
    f.Add("showAnimationTime", &P_LoadingScreen::showAnimationTime)
        .Add("endAlphaValue", &P_LoadingScreen::endAlphaValue);
  }

  void Show();
  void Hide();
  bool IsVisible() const { return isVisible_; }
  // A hide's fade is running (the overlay is still visible until it ends).
  bool IsHiding() const { return hiding_; }
  // Takes over where `other` is (another look of the same overlay): its alpha, its blocking and
  // whether it is visible, and a fade it is running, a hide's fade included, goes on here.
  void TakeOverFrom(const P_LoadingScreen& other);
  float Alpha() const { return alpha_; }
  bool BlocksInput() const { return blocksRaycasts_; }

  float showAnimationTime = 0.2f;
  float endAlphaValue = 1.f;

  // Where alpha and blocking are shown; called on every change. Left empty, it drives the
  // object's canvas group when it has one.
  std::function<void(float alpha, bool blocksRaycasts)> applyState;
  // Told when IsVisible changes: at a show, and when a hide's fade has ended.
  std::function<void(bool visible)> onVisibilityChanged;

 protected:
  void Awake() override;

 private:
  void SetAlpha(float alpha);
  void SetBlocking(bool blocking);

  float alpha_ = 0.f;
  bool blocksRaycasts_ = false;
  bool isVisible_ = false;
  bool hiding_ = false;
  tween::Tween showHideTween_;
};

}  // namespace zq
