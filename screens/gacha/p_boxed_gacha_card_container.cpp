/*
 * Drives one card through eight animated values, each a channel with a getter, a setter, a
 * duration, an ease and at most one running tween. Bind wires the channels to the card's
 * transforms and fade groups; every move then sets timings with Configure, jumps with Instant and
 * animates with To. A move made of several tweens gives its end callback to just one of them, so a
 * step is reported once through StepComplete. MoveOut is the exception: its end starts MoveIn, and
 * the pair reports as one step.
 */
#include "screens/gacha/p_boxed_gacha_card_container.h"

#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/engine/random/random.h"

namespace zq {

namespace {

// Radians in one degree, since std::cos and std::sin take radians.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;

// A turn of `degrees` about the vertical axis, drawn as the width it leaves.
void ApplyTurn(engine::RectTransform* rect, float degrees) {
  // The width is written as an absolute scale, not multiplied into the old one: 0 degrees gives 1,
  // 60 gives 0.5, 90 gives about 0. fabs keeps the card from being mirrored past 90.
  if (!rect) return;
  engine::Vector3 scale = rect->LocalScale();
  scale.x = std::fabs(std::cos(degrees * kDegrees));
  rect->SetLocalScale(scale);
  engine::Vector3 euler = rect->LocalEulerAngles();
  euler.y = degrees;
  rect->SetLocalEulerAngles(euler);
}

}  // namespace

// Neighbouring indexes lie 40 degrees apart, so nine cards fill the circle and index 9 falls on
// index 0's angle again. Index 0 with both draws 0 lands at (876, -674); u1 = 100 moves it out to
// x = 976.
engine::Vector2 P_BoxedGachaCardContainer::FanTarget(int32_t index, float u1, float u2) {
  const float r = 300.f + u1;
  const float a = (40.f * static_cast<float>(index) + u2) * kDegrees;
  return {kCentreX + r * std::cos(a), kCentreY + r * std::sin(a)};
}

void P_BoxedGachaCardContainer::DescribeFields(engine::FieldList<P_BoxedGachaCardContainer>& f) {
  // `container` is inherited, so its member pointer has the base class's type; the cast turns it
  // into one of this class, which the list is made for.
  f.Add("container", static_cast<engine::Ref<engine::RectTransform> P_BoxedGachaCardContainer::*>(
                         &P_BoxedGachaCardContainer::container))
      .Add("button", &P_BoxedGachaCardContainer::button)
      .Add("cardContainerCanvas", &P_BoxedGachaCardContainer::cardContainerCanvas)
      .Add("cardContainerTransform", &P_BoxedGachaCardContainer::cardContainerTransform)
      .Add("cardBackgroundCanvas", &P_BoxedGachaCardContainer::cardBackgroundCanvas)
      .Add("cardBackgroundTransform", &P_BoxedGachaCardContainer::cardBackgroundTransform)
      .Add("_animatorController", &P_BoxedGachaCardContainer::_animatorController);
}

void P_BoxedGachaCardContainer::Awake() {
  P_UnitCardContainer::Awake();
  Bind();
  if (button) {
    button->AddListener(base::Callback<void()>::Bind(this, &P_BoxedGachaCardContainer::OnClicked));
  }
}

// Moves stop before the base class is torn down, because the channel setters write to this card.
// The listener is named by the same object and method as in Awake, so change the two together.
void P_BoxedGachaCardContainer::OnDestroy() {
  StopAnimations();
  if (button) {
    button->RemoveListener(
        base::Callback<void()>::Bind(this, &P_BoxedGachaCardContainer::OnClicked));
  }
  P_UnitCardContainer::OnDestroy();
}

// Both callbacks go, so a reused card cannot call into the panel that held it before.
void P_BoxedGachaCardContainer::OnRecycled() {
  StopAnimations();
  OnAnimationStepComplete_ = nullptr;
  onButtonClicked_ = nullptr;
  P_UnitCardContainer::OnRecycled();
}

void P_BoxedGachaCardContainer::Bind() {
  // Runs once per card. Instant and To call it as well, so Setup works even on a card whose Awake
  // has not run yet.
  if (bound_) return;
  bound_ = true;
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  engine::Ref<engine::RectTransform> self(rect);
  channels_[kX].get = [self] { return self ? self->AnchoredPosition().x : 0.f; };
  channels_[kX].set = [self](float v) {
    // Writes x and keeps the current y, as the Y channel does the other way round, so both tweens
    // can run side by side on one position.
    if (self) self->SetAnchoredPosition({v, self->AnchoredPosition().y});
  };
  channels_[kY].get = [self] { return self ? self->AnchoredPosition().y : 0.f; };
  channels_[kY].set = [self](float v) {
    if (self) self->SetAnchoredPosition({self->AnchoredPosition().x, v});
  };
  channels_[kRotation].get = [self] { return self ? self->LocalEulerAngles().z : 0.f; };
  channels_[kRotation].set = [self](float v) {
    if (!self) return;
    engine::Vector3 e = self->LocalEulerAngles();
    e.z = v;
    self->SetLocalEulerAngles(e);
  };
  channels_[kScale].get = [self] { return self ? self->LocalScale().x : 0.f; };
  channels_[kScale].set = [self](float v) {
    if (self) self->SetLocalScale({v, v, 1.f});
  };
  channels_[kFaceAlpha].get = [this] { return FaceAlpha(); };
  channels_[kFaceAlpha].set = [this](float v) {
    if (cardContainerCanvas) cardContainerCanvas->SetAlpha(v);
  };
  channels_[kBackAlpha].get = [this] { return BackAlpha(); };
  channels_[kBackAlpha].set = [this](float v) {
    if (cardBackgroundCanvas) cardBackgroundCanvas->SetAlpha(v);
  };
  // The angle is kept in a field because the drawn width cannot give it back: 60 and -60 degrees
  // leave the same width.
  channels_[kFaceTurn].get = [this] { return faceTurn_; };
  channels_[kFaceTurn].set = [this](float v) {
    faceTurn_ = v;
    ApplyTurn(cardContainerTransform.Get(), v);
  };
  channels_[kBackTurn].get = [this] { return backTurn_; };
  channels_[kBackTurn].set = [this](float v) {
    backTurn_ = v;
    ApplyTurn(cardBackgroundTransform.Get(), v);
  };
}

// Takes effect at the next To, which reads the duration and ease when it builds its tween; a tween
// already running keeps its own.
void P_BoxedGachaCardContainer::Configure(ChannelId id, float duration, tween::Ease ease) {
  channels_[id].duration = duration;
  channels_[id].ease = ease;
}

void P_BoxedGachaCardContainer::Instant(ChannelId id, float value) {
  Bind();
  Channel& c = channels_[id];
  // The old tween must go first, or its next update would overwrite the value set here.
  if (c.running.IsActive()) c.running.Kill(false);
  c.set(value);
}

// Replaces the channel's running tween. The getter is handed to the tween, so the move leaves from
// the card's current value; a move that needs another start calls Instant first.
void P_BoxedGachaCardContainer::To(ChannelId id, float value, float delay,
                                   std::function<void()> onEnd) {
  Bind();
  Channel& c = channels_[id];
  if (c.running.IsActive()) c.running.Kill(false);
  tween::Tween t = tween::To(c.get, c.set, value, c.duration).SetDelay(delay).SetEase(c.ease);
  if (onEnd) t.OnComplete(std::move(onEnd));
  c.running = LinkTween(std::move(t));
}

void P_BoxedGachaCardContainer::StepComplete() {
  // A copy: the callback may replace itself.
  std::function<void()> step = OnAnimationStepComplete_;
  if (step) step();
}

// A null unit empties the slot instead of showing a card. The face is left open and upright with
// the back hidden, also on a card last left face down.
void P_BoxedGachaCardContainer::Setup(const std::shared_ptr<const Unit>& pUnit, int32_t pPosition,
                                      std::function<void(int32_t)> pSelectCallback) {
  slotPosition_ = pPosition;
  onButtonClicked_ = std::move(pSelectCallback);
  if (pUnit) {
    SetUnitCard(pUnit, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  } else {
    RemoveUnit();
  }
  Instant(kBackAlpha, 0.f);
  Instant(kFaceAlpha, 1.f);
  Instant(kFaceTurn, 0.f);
}

// Needs the animation parameters set beforehand, since the starting scale comes from them; PopIn
// grows the card from there to 1.
void P_BoxedGachaCardContainer::SetInitialState() {
  Instant(kFaceAlpha, 1.f);
  Instant(kFaceTurn, 0.f);
  Instant(kBackAlpha, 0.f);
  Instant(kBackTurn, 0.f);
  Instant(kScale, animationParams.initialPopInScale);
  SetHoverAnimationActive(true);
}

void P_BoxedGachaCardContainer::SetButtonEnabled(bool pValue) {
  // Kept beside the button's own state because OnClicked tests this flag, which also covers a card
  // without a button.
  buttonEnabled_ = pValue;
  if (button) button->SetIsInteractable(pValue);
}

void P_BoxedGachaCardContainer::SetHoverAnimationActive(bool isActive) {
  hoverActive_ = isActive;
  if (!_animatorController) return;
  if (isActive) {
    _animatorController->Play();
  } else {
    _animatorController->Stop();
  }
}

void P_BoxedGachaCardContainer::PopIn(float pDelay) {
  Configure(kScale, animationParams.popInTime, animationParams.popInEase);
  To(kScale, 1.f, pDelay, [this] { StepComplete(); });
}

// The face closes first, then the back opens. With a first half of 0.2 s and a delay of 0.1 s, the
// face turns from 0.1 to 0.3 and the back starts at 0.3. The back can be made opaque at once
// because at 90 degrees it has no width. The step ends with the second half.
void P_BoxedGachaCardContainer::RotateShowBackground(float pDelay) {
  const BoxedGachaAnimationParams& p = animationParams;
  Configure(kBackTurn, p.flipTimeSecond, p.flipEaseSecond);
  Configure(kFaceTurn, p.flipTimeFirst, p.flipEaseFirst);
  Instant(kFaceAlpha, 1.f);
  To(kFaceTurn, 90.f, pDelay);
  Instant(kBackAlpha, 1.f);
  Instant(kBackTurn, 90.f);
  To(kBackTurn, 0.f, p.flipTimeFirst + pDelay, [this] { StepComplete(); });
}

// The reverse flip, so the two halves swap timings: the back closes with the first set, the face
// opens with the second. The face's alpha is restored here because MoveToFinalPosition leaves it
// at 0.
void P_BoxedGachaCardContainer::RotateShowCard() {
  const BoxedGachaAnimationParams& p = animationParams;
  Configure(kBackTurn, p.flipTimeFirst, p.flipEaseFirst);
  Configure(kFaceTurn, p.flipTimeSecond, p.flipEaseSecond);
  To(kBackTurn, 90.f, 0.f);
  Instant(kFaceAlpha, 1.f);
  Instant(kFaceTurn, 90.f);
  To(kFaceTurn, 0.f, p.flipTimeFirst, [this] { StepComplete(); });
}

void P_BoxedGachaCardContainer::MoveOut(float pDelay, int32_t pIndex) {
  const BoxedGachaAnimationParams& p = animationParams;
  auto draw = [this](float min, float max) {
    return random_ ? random_(min, max) : engine::Random::Range(min, max);
  };
  // The draws, in this order: distance, angle, spin, extra time.
  const float u1 = draw(0.f, 100.f);
  const float u2 = draw(-p.minDistributionRandomAngle, p.minDistributionRandomAngle);
  const float rotation = draw(p.minRotationAngle, p.maxRotationAngle);
  const float u3 = draw(0.f, p.moveOutRandomTime);
  lastTarget_ = FanTarget(pIndex, u1, u2);
  lastMoveOutDuration_ = p.moveOutTime + u3;
  lastMoveOutDelay_ = pDelay;
  Configure(kX, lastMoveOutDuration_, p.moveOutEase);
  Configure(kY, lastMoveOutDuration_, p.moveOutEase);
  Configure(kScale, lastMoveOutDuration_, p.moveOutEase);
  // The spin gets the new duration but keeps the ease its channel already has, Linear until MoveIn
  // or MoveBackToPosition configures another.
  Configure(kRotation, lastMoveOutDuration_, channels_[kRotation].ease);
  // All four tweens share one delay and duration, so the end of X stands for the end of the whole
  // flight.
  To(kX, lastTarget_.x, pDelay, [this] { MoveIn(); });
  To(kY, lastTarget_.y, pDelay);
  To(kRotation, rotation, pDelay);
  To(kScale, p.moveOutScale, pDelay);
}

void P_BoxedGachaCardContainer::MoveIn() {
  const BoxedGachaAnimationParams& p = animationParams;
  for (ChannelId id : {kX, kY, kRotation, kScale}) Configure(id, p.moveInTime, p.moveInEase);
  To(kX, kCentreX, p.moveInDelay, [this] { StepComplete(); });
  To(kY, kCentreY, p.moveInDelay);
  To(kRotation, 0.f, p.moveInDelay);
  To(kScale, p.moveInScale, p.moveInDelay);
}

void P_BoxedGachaCardContainer::MoveBackToPosition(engine::Vector2 pPosition, float pDelay) {
  const BoxedGachaAnimationParams& p = animationParams;
  for (ChannelId id : {kX, kY, kRotation, kScale}) Configure(id, p.moveBackTime, p.moveBackEase);
  To(kX, pPosition.x, pDelay, [this] { StepComplete(); });
  To(kY, pPosition.y, pDelay);
  To(kScale, p.moveBackScale, pDelay);
}

// Places the card face down at its target without animating. All eight channels are set, so
// nothing of an interrupted shuffle can move it afterwards. The step callback runs before this
// returns.
void P_BoxedGachaCardContainer::MoveToFinalPosition(engine::Vector2 pPosition) {
  Instant(kRotation, 0.f);
  Instant(kFaceTurn, 0.f);
  Instant(kBackTurn, 0.f);
  Instant(kBackAlpha, 1.f);
  Instant(kFaceAlpha, 0.f);
  Instant(kX, pPosition.x);
  Instant(kY, pPosition.y);
  Instant(kScale, animationParams.moveBackScale);
  StepComplete();
}

void P_BoxedGachaCardContainer::StopAnimations() {
  for (Channel& c : channels_) {
    if (c.running.IsActive()) c.running.Kill(false);
  }
}

bool P_BoxedGachaCardContainer::IsMoving() const {
  for (const Channel& c : channels_) {
    if (c.running.IsActive()) return true;
  }
  return false;
}

// X speaks for both axes, as the scale channel writes the same value to x and y.
float P_BoxedGachaCardContainer::Scale() const {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->LocalScale().x : 0.f;
}

float P_BoxedGachaCardContainer::Rotation() const {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->LocalEulerAngles().z : 0.f;
}

engine::Vector2 P_BoxedGachaCardContainer::GetCurrentPosition() const {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->AnchoredPosition() : engine::Vector2{};
}

void P_BoxedGachaCardContainer::SetPosition(engine::Vector2 anchoredPosition) {
  if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(anchoredPosition);
  }
}

void P_BoxedGachaCardContainer::Clear() {
  onButtonClicked_ = nullptr;
}

void P_BoxedGachaCardContainer::OnClicked() {
  if (!buttonEnabled_) return;
  // A copy, so the handler may call Clear or Setup on this card without destroying the function
  // that is running.
  std::function<void(int32_t)> select = onButtonClicked_;
  if (select) select(slotPosition_);
}

}  // namespace zq
