// P_BoxedGachaCardContainer: one card slot of the boxed gacha panel. It shows a unit on its face
// (a P_UnitCardContainer), has a card back, and runs the moves of the box's shuffle: pop-in,
// flip face down, fly out in a fan around the centre, come together, move back, and flip face
// up when picked. Timings come from BoxedGachaAnimationParams; the fan's geometry is fixed.
//
//   card->Setup(unit, slot, [this](int32_t s) { OnCardSelected(s); });
//   card->SetInitialState();
//   card->SetOnAnimationStepComplete([this] { OnPoppedIn(); });   // replaces any earlier one
//   card->PopIn(0.5f);
//
// Each moved value (X, Y, rotation, scale, and the alpha and turn of the face and of the back)
// has one tween at a time: starting a new value stops the running one without its end callback,
// so MoveToFinalPosition, which sets them all at once, also cancels any delayed move. A card
// holds one step callback at most; it runs whenever one of the card's steps ends.
//
// The turn of the face and of the back is drawn as a squeeze of their width (cos of the angle),
// which is how a flip reads on a flat screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/timeline.h"
#include "platform/tween/tween.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/libraries/boxed_gacha_animation_params.h"

namespace zq {

class P_BoxedGachaCardContainer : public P_UnitCardContainer {
 public:
  // The fan's centre, in the panel's anchored coordinates.
  static constexpr float kCentreX = 576.f;
  static constexpr float kCentreY = -674.f;

  // Where a card of fan index `index` flies for the draws u1 (distance beyond 300, [0, 100])
  // and u2 (angle offset, degrees).
  static engine::Vector2 FanTarget(int32_t index, float u1, float u2);

  static void DescribeFields(engine::FieldList<P_BoxedGachaCardContainer>& f);

  void Setup(const std::shared_ptr<const Unit>& pUnit, int32_t pPosition,
             std::function<void(int32_t)> pSelectCallback);
  void SetAnimationParams(const BoxedGachaAnimationParams& params) { animationParams = params; }
  // Where MoveOut draws its values: uniform in [min, max] (engine::Random until set).
  using RandomRange = std::function<float(float min, float max)>;
  void SetRandom(RandomRange range) { random_ = std::move(range); }
  void SetInitialState();
  void SetButtonEnabled(bool pValue);
  bool ButtonEnabled() const { return buttonEnabled_; }
  void SetHoverAnimationActive(bool isActive);
  bool HoverAnimationActive() const { return hoverActive_; }

  void PopIn(float pDelay);
  void RotateShowBackground(float pDelay);
  void RotateShowCard();
  void MoveOut(float pDelay, int32_t pIndex);
  void MoveIn();
  void MoveBackToPosition(engine::Vector2 pPosition, float pDelay);
  void MoveToFinalPosition(engine::Vector2 pPosition);
  // Stops every move without its callbacks (the panel's recycling).
  void StopAnimations();

  engine::Vector2 GetCurrentPosition() const;
  void SetPosition(engine::Vector2 anchoredPosition);
  void Clear();
  int32_t slotPosition() const { return slotPosition_; }

  // The one step callback (null drops it).
  void SetOnAnimationStepComplete(std::function<void()> callback) {
    OnAnimationStepComplete_ = std::move(callback);
  }
  bool HasStepCallback() const { return static_cast<bool>(OnAnimationStepComplete_); }

  // What the last MoveOut drew (tests and logs).
  engine::Vector2 LastMoveOutTarget() const { return lastTarget_; }
  float LastMoveOutDuration() const { return lastMoveOutDuration_; }
  float LastMoveOutDelay() const { return lastMoveOutDelay_; }
  float Scale() const;
  float Rotation() const;
  float FaceAlpha() const { return cardContainerCanvas ? cardContainerCanvas->Alpha() : 0.f; }
  float BackAlpha() const { return cardBackgroundCanvas ? cardBackgroundCanvas->Alpha() : 0.f; }
  bool IsMoving() const;

  void OnClicked();

  engine::Ref<CommonButton> button;
  engine::Ref<engine::CanvasGroup> cardContainerCanvas;
  engine::Ref<engine::RectTransform> cardContainerTransform;
  engine::Ref<engine::CanvasGroup> cardBackgroundCanvas;
  engine::Ref<engine::RectTransform> cardBackgroundTransform;
  engine::Ref<engine::Timeline> _animatorController;
  BoxedGachaAnimationParams animationParams;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnRecycled() override;

 private:
  // One animated value: a tween at a time, its own duration and ease.
  struct Channel {
    std::function<float()> get;
    std::function<void(float)> set;
    float duration = 0.4f;
    tween::Ease ease = tween::Ease::Linear;
    tween::Tween running;
  };
  enum ChannelId {
    kX,
    kY,
    kRotation,
    kScale,
    kFaceAlpha,
    kFaceTurn,
    kBackAlpha,
    kBackTurn,
    kCount
  };

  void Bind();
  void Configure(ChannelId id, float duration, tween::Ease ease);
  void Instant(ChannelId id, float value);
  void To(ChannelId id, float value, float delay, std::function<void()> onEnd = nullptr);
  void StepComplete();

  Channel channels_[kCount];
  bool bound_ = false;
  bool buttonEnabled_ = false;
  bool hoverActive_ = false;
  int32_t slotPosition_ = -1;
  std::function<void(int32_t)> onButtonClicked_;
  std::function<void()> OnAnimationStepComplete_;
  RandomRange random_;
  engine::Vector2 lastTarget_{};
  float lastMoveOutDuration_ = 0.f;
  float lastMoveOutDelay_ = 0.f;
  float faceTurn_ = 0.f;
  float backTurn_ = 0.f;
};

}  // namespace zq
