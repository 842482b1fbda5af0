/*
 * Lets a line-up slot show a unit card, report taps on it and have the card dragged to another
 * slot. UnitTransformGesture turns pointer events into movement of its rectangle and raises start
 * and completion events; the slot attaches to it once a card has loaded, passes those events on
 * and holds swipe navigation off meanwhile. SetUnitToSlot is the main entry: it tears down the old
 * card, its gesture and the completion listeners before building the new state, so drop listeners
 * must be added again after it. holdsSwipe_ ties drag, return animation and teardown together, so
 * a slot gives back only what it took.
 */
#include "screens/home/p_line_up_card_container.h"

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {

namespace {

void UpdateSwipe(bool enabled) {
  // With no swipe navigation registered this does nothing, so the slots also work where there is
  // none.
  if (auto swipe = UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>()) {
    swipe->UpdateEnableSwipeNavigation(enabled);
  }
}

// Nearer than this to its home the card is put back at once.
constexpr float kGoBackMinDistance = 0.1f;

}  // namespace

engine::Sprite LineUpSlotLibrary::GetSprite(int rarity, bool isArea) const {
  // Tested before the metal, so GetSprite(3, true) is green and not gold.
  if (isArea) return greenBackground;
  switch (rarity) {
    case 1:
      return bronzeBackground;
    case 2:
      return silverBackground;
    case 3:
      return goldBackground;
    default:
      return {};
  }
}

// --- UnitTransformGesture

bool UnitTransformGesture::PointerInParent(engine::Vector2 screen, engine::Vector2& out) const {
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  engine::Canvas* canvas = rect->RootCanvas();
  if (canvas == nullptr) return false;
  // The point goes from screen to canvas space and then into the parent's space, the one
  // LocalPosition is measured in; only there can OnDrag add a pointer difference to the card's
  // position. A rectangle without a parent uses the canvas point as it is.
  const engine::Vector2 world = canvas->ScreenToCanvasPoint(screen);
  engine::RectTransform* parent = rect->ParentRect();
  if (parent == nullptr) {
    out = world;
    return true;
  }
  return parent->WorldToLocal(world, out);
}

void UnitTransformGesture::OnBeginDrag(engine::PointerEventData& event) {
  // A second begin during a running drag is ignored, so the start point and start position stay
  // those of the first.
  if (!gestureEnabled_ || !IsActiveAndEnabled() || dragging_) return;
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  // The drag counts from the press, so a card follows the finger from where it was touched.
  if (rect == nullptr || !PointerInParent(event.pressPosition, startPointer_)) return;
  const engine::Vector3 local = rect->LocalPosition();
  startPosition_ = {local.x, local.y};
  // Set before the event is raised: a listener that calls Cancel clears it again, and the OnDrag
  // below then leaves the card where it was.
  dragging_ = true;
  OnStarted.Raise();
  OnDrag(event);
}

void UnitTransformGesture::OnDrag(engine::PointerEventData& event) {
  if (!dragging_) return;
  auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
  engine::Vector2 pointer;
  if (rect == nullptr || !PointerInParent(event.position, pointer)) return;
  // Worked out from the start each time rather than added up, so a skipped event loses nothing.
  // With the press at (100, 50), the card at (0, 0) and the pointer now at (130, 40), the card
  // goes to (30, -10).
  const engine::Vector2 at = startPosition_ + (pointer - startPointer_);
  rect->SetLocalPosition({at.x, at.y, rect->LocalPosition().z});
}

void UnitTransformGesture::OnEndDrag(engine::PointerEventData& event) {
  // After Cancel, or once the gesture has been disabled, the end of the drag arrives here and
  // raises no completion.
  if (!dragging_) return;
  // The last move is applied before OnCompleted, because its listeners measure the card where it
  // was let go.
  OnDrag(event);
  dragging_ = false;
  OnCompleted.Raise();
}

// --- P_LineUpCardContainer

void P_LineUpCardContainer::DescribeFields(engine::FieldList<P_LineUpCardContainer>& f) {
  using Base = P_UnitCardContainer;
  // The field belongs to the base class, so its member pointer has a base type; the cast turns it
  // into a member pointer of this class like those that follow.
  f.Add("container",
        static_cast<engine::Ref<engine::RectTransform> P_LineUpCardContainer::*>(&Base::container))
      .Add("background", &P_LineUpCardContainer::background)
      .Add("canvasGroup", &P_LineUpCardContainer::canvasGroup)
      .Add("backgroundLibrary", &P_LineUpCardContainer::backgroundLibrary)
      .Add("synergyStarCondition", &P_LineUpCardContainer::synergyStarCondition)
      .Add("anchorPoints", &P_LineUpCardContainer::anchorPoints)
      .Add("anchorPointsWithSynergyVisuals", &P_LineUpCardContainer::anchorPointsWithSynergyVisuals)
      .Add("_goBackDragAndDropAnimationTime",
           &P_LineUpCardContainer::_goBackDragAndDropAnimationTime);
}

// SetUnitToSlot and SetOffset call this themselves, as they may run before the engine does. The
// guard keeps a second run from adding another click listener or from taking an already shifted
// position for the original one.
void P_LineUpCardContainer::Awake() {
  if (awoken_) return;
  awoken_ = true;
  _unitButton = GetGameObject().GetComponent<CommonButton>();
  _rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
  _parent = GetGameObject().Parent();
  if (_rectTransform) {
    const engine::Vector3 local = _rectTransform->LocalPosition();
    _originalLocalPosition = {local.x, local.y};
  }
  if (background) _originalBgColor = background->GetColor();
  ResetSynergyFeedback();
  if (_unitButton) {
    _unitButton->AddListener(
        base::Callback<void()>::Bind(this, &P_LineUpCardContainer::UnitClicked));
  }
}

// The callback is empty until the slot is first put on a formation and again after recycling; a
// tap then does nothing.
void P_LineUpCardContainer::UnitClicked() {
  if (_onSlotClickedCallback) _onSlotClickedCallback(_slotId);
}

// Both the callback and the unit are taken by value, which lets ChangeViewTypeLayout pass the
// slot's own members although RemoveUnit runs before they are used. Off the formation the unit is
// not shown, and the slot id and callback keep their earlier values behind a disabled button.
void P_LineUpCardContainer::SetUnitToSlot(int slotId, std::function<void(int)> onSlotClicked,
                                          std::shared_ptr<const Unit> unit, bool isOnFormation,
                                          ELayoutViewType viewType, bool fitRequirements) {
  Awake();
  RemoveUnit();
  if (background && backgroundLibrary)
    background->SetSprite(backgroundLibrary->GetSprite(1, false));
  _isOnFormation = isOnFormation;
  _fitRequirements = fitRequirements;
  viewType_ = viewType;
  if (isOnFormation) {
    if (canvasGroup) {
      canvasGroup->SetAlpha(1);
      canvasGroup->SetInteractable(true);
      canvasGroup->SetBlocksRaycasts(true);
    }
    _slotId = slotId;
    _onSlotClickedCallback = std::move(onSlotClicked);
    // Behind a card the background is transparent; an empty slot shows it in the colour read in
    // Awake.
    if (background) background->SetColor(unit ? _transparentColor : _originalBgColor);
    SetButtonEnabled(true);
    if (unit) SetUnitCard(unit, viewType, ELayoutViewSize::SMALL);
  } else {
    if (canvasGroup) {
      canvasGroup->SetAlpha(0);
      canvasGroup->SetInteractable(false);
      canvasGroup->SetBlocksRaycasts(false);
    }
    if (background) background->SetColor(_transparentColor);
    SetButtonEnabled(false);
  }
}

// The offset is added to the position read in Awake, so repeated calls do not add up: from (10,
// 20), an offset of (0, 5) gives (10, 25) however often it is set.
void P_LineUpCardContainer::SetOffset(engine::Vector2 offset) {
  Awake();
  if (!_rectTransform) return;
  const engine::Vector2 at = _originalLocalPosition + offset;
  _rectTransform->SetLocalPosition({at.x, at.y, _rectTransform->LocalPosition().z});
}

void P_LineUpCardContainer::SetButtonEnabled(bool enabled) {
  // Without a button the background's raycast setting is left alone too.
  if (!_unitButton) return;
  _unitButton->SetIsInteractable(enabled);
  if (background) background->SetRaycastTarget(enabled);
}

void P_LineUpCardContainer::ChangeViewTypeLayout(ELayoutViewType viewType) {
  SetUnitToSlot(_slotId, _onSlotClickedCallback, unit_ ? unit_ : nullptr, _isOnFormation, viewType,
                _fitRequirements);
  // SetUnitToSlot has just made the background transparent for an occupied slot, so the look of a
  // unit that does not fit has to be applied again.
  SetFitRequirementsConfiguration();
}

// A unit that does not fit stays assigned to the slot, but its card is hidden and the background
// gets its colour back, as in an empty slot.
void P_LineUpCardContainer::SetFitRequirementsConfiguration() {
  if (UnitCardLayout) UnitCardLayout->GetGameObject().SetActive(_fitRequirements);
  if (!_fitRequirements && background) background->SetColor(_originalBgColor);
}

void P_LineUpCardContainer::SetUnitCard(const std::shared_ptr<const Unit>& unit,
                                        ELayoutViewType viewType, ELayoutViewSize viewSize) {
  P_UnitCardContainer::SetUnitCard(unit, viewType, viewSize);
}

void P_LineUpCardContainer::OnUnitPrefabLoaded(const P_UnitLayout& prefab) {
  P_UnitCardContainer::OnUnitPrefabLoaded(prefab);
  DetachGesture();
  SetDragAndDropEnabled(false);
  // A gesture on the container is preferred to one inside the loaded card, and it is attached only
  // when there is a card layout to drag.
  UnitTransformGesture* gesture =
      container ? container->GetGameObject().GetComponent<UnitTransformGesture>() : nullptr;
  if (gesture == nullptr && UnitCardLayout) {
    gesture = UnitCardLayout->GetGameObject().GetComponentInChildren<UnitTransformGesture>(true);
  }
  if (gesture != nullptr && UnitCardLayout) AttachGesture(gesture);
  SetFitRequirementsConfiguration();
}

void P_LineUpCardContainer::AttachGesture(UnitTransformGesture* gesture) {
  // Detaching first keeps a repeated attach from registering the handlers twice, which would raise
  // each drag event twice.
  DetachGesture();
  if (gesture == nullptr) return;
  _unitTransformGesture = gesture;
  startedHandle_ = gesture->OnStarted.Add(this, &P_LineUpCardContainer::OnGestureStarted);
  completedHandle_ = gesture->OnCompleted.Add(this, &P_LineUpCardContainer::OnGestureCompleted);
  _cardRectTransform = gesture->GetGameObject().GetComponent<engine::RectTransform>();
  if (_cardRectTransform) _cardRectTransform->SetLocalScale({1, 1, 1});
  SetDragAndDropEnabled(true);
}

void P_LineUpCardContainer::RemoveUnit() {
  // Done while the card still exists, since detaching moves its rectangle and removes handlers
  // from its gesture. Listeners for started drags are kept; only those for completed ones are
  // cleared.
  DetachGesture();
  dragCompleted_.Clear();
  P_UnitCardContainer::RemoveUnit();
}

void P_LineUpCardContainer::DetachGesture() {
  if (_unitTransformGesture) {
    // Cancel raises nothing, so a card removed in mid-drag does not count as dropped.
    _unitTransformGesture->Cancel();
    _unitTransformGesture->SetGestureEnabled(false);
    if (startedHandle_) _unitTransformGesture->OnStarted.Remove(startedHandle_);
    if (completedHandle_) _unitTransformGesture->OnCompleted.Remove(completedHandle_);
  }
  startedHandle_ = {};
  completedHandle_ = {};
  _unitTransformGesture.Reset();
  // The animation holds its own reference to the card's rectangle and would go on moving it after
  // the reset below.
  if (goBack_.IsActive()) goBack_.Kill();
  if (_cardRectTransform) _cardRectTransform->SetLocalPosition({0, 0, 0});
  _cardRectTransform.Reset();
  // A slot that loses its card mid-drag gives swiping back.
  ReleaseSwipe();
  _dragAndDropEnabled = false;
}

// The flag is also set on a slot without a gesture, so it does not prove that there is a card to
// drag.
void P_LineUpCardContainer::SetDragAndDropEnabled(bool enabled) {
  if (_unitTransformGesture) _unitTransformGesture->SetGestureEnabled(enabled);
  _dragAndDropEnabled = enabled;
}

void P_LineUpCardContainer::OnGestureStarted() {
  // Keeps the release at the end of the drag from counting as a tap on the slot.
  SetButtonEnabled(false);
  // Moved to the end of its siblings, so that it draws above the other slots.
  engine::GameObject* parent = _parent.Get();
  if (parent != nullptr && parent->Parent() != nullptr && _rectTransform) {
    const engine::Vector3 local = _rectTransform->LocalPosition();
    GetGameObject().SetParent(parent->Parent());
    GetGameObject().SetParent(parent);
    _rectTransform->SetLocalPosition(local);
  }
  // The hold can outlast a cancelled drag until the card is home, so a new drag may find it
  // already taken.
  if (!holdsSwipe_) {
    holdsSwipe_ = true;
    UpdateSwipe(false);
  }
  dragStarted_.Raise(*this);
}

void P_LineUpCardContainer::OnGestureCompleted() {
  // The slot is back to normal before listeners run. One that fills the slot anew may turn the
  // button off, and enabling it after the event would undo that.
  RestoreParent();
  ReleaseSwipe();
  SetButtonEnabled(true);
  dragCompleted_.Raise(*this);
}

void P_LineUpCardContainer::ReleaseSwipe() {
  // A slot that holds nothing leaves navigation alone; otherwise refilling idle slots would turn
  // swiping on during another slot's drag.
  if (!holdsSwipe_) return;
  holdsSwipe_ = false;
  UpdateSwipe(true);
}

void P_LineUpCardContainer::RestoreParent() {
  engine::GameObject* parent = _parent.Get();
  if (parent != nullptr && GetGameObject().Parent() != parent) GetGameObject().SetParent(parent);
}

// Leaves the card where it is and swiping off; MoveToOriginalPosition then brings the card home
// and releases the swipe.
void P_LineUpCardContainer::CancelDragAndDrop() {
  if (_unitTransformGesture) _unitTransformGesture->Cancel();
  RestoreParent();
  SetButtonEnabled(true);
}

void P_LineUpCardContainer::MoveToOriginalPosition() {
  if (!_cardRectTransform) {
    ReleaseSwipe();
    return;
  }
  const engine::Vector3 at = _cardRectTransform->LocalPosition();
  const engine::Vector2 from{at.x, at.y};
  // Home is the parent's origin, so the length of the local position is the distance left. At
  // (0.03, 0.04) it is 0.05 and the card jumps home; at (3, 4) it is 5 and the card is animated.
  if (from.Magnitude() <= kGoBackMinDistance) {
    _cardRectTransform->SetLocalPosition({0, 0, at.z});
    ReleaseSwipe();
    return;
  }
  engine::Ref<P_LineUpCardContainer> self(this);
  engine::Ref<engine::RectTransform> card = _cardRectTransform;
  // Two animations must not move the same card at once.
  if (goBack_.IsActive()) goBack_.Kill();
  goBack_ = tween::To(
                [card]() -> engine::Vector2 {
                  if (!card) return {};
                  const engine::Vector3 p = card->LocalPosition();
                  return {p.x, p.y};
                },
                [card](engine::Vector2 p) {
                  if (card) card->SetLocalPosition({p.x, p.y, card->LocalPosition().z});
                },
                engine::Vector2{0, 0}, _goBackDragAndDropAnimationTime)
                .SetEase(tween::Ease::Linear)
                .OnComplete([self, card] {
                  if (card) card->SetLocalPosition({0, 0, card->LocalPosition().z});
                  // On this path the swipe comes back only when the card has arrived, and the
                  // reference is checked because the slot may be gone by then.
                  if (self) self->ReleaseSwipe();
                });
}

engine::Vector2 P_LineUpCardContainer::GetAnchorPosition(int index) const {
  const bool withVisuals = synergyStarCondition && synergyStarCondition->IsVisible() &&
                           !anchorPointsWithSynergyVisuals.empty();
  const std::vector<engine::Vector2>& points =
      withVisuals ? anchorPointsWithSynergyVisuals : anchorPoints;
  // An index outside the chosen list gives the slot's own world position, and a slot without a
  // rectangle gives a default point, so callers get no sign of a bad index.
  if (!_rectTransform || index < 0 || static_cast<size_t>(index) >= points.size()) {
    return _rectTransform ? engine::Vector2{_rectTransform->WorldPosition().x,
                                            _rectTransform->WorldPosition().y}
                          : engine::Vector2{};
  }
  return _rectTransform->LocalToWorld(points[static_cast<size_t>(index)]);
}

void P_LineUpCardContainer::SetSynergyFeedback(const SynergyFeedbackData& data) {
  // Only the sprite changes, not the colour, so behind a card that made the background transparent
  // the metal does not show.
  if (background && backgroundLibrary) {
    background->SetSprite(
        backgroundLibrary->GetSprite(static_cast<int>(data.condition.metal), data.modifier.isArea));
  }
  if (synergyStarCondition) synergyStarCondition->Show(unit_.get(), data.condition);
  if (UnitCardLayout) UnitCardLayout->SetGlow(data.condition.isActive, data.modifier.isArea, false);
}

void P_LineUpCardContainer::ResetSynergyFeedback() {
  if (background && backgroundLibrary)
    background->SetSprite(backgroundLibrary->GetSprite(1, false));
  if (synergyStarCondition) synergyStarCondition->Hide();
  if (UnitCardLayout) UnitCardLayout->SetGlow(false, false, false);
}

// The click listener stays, as does awoken_, so a reused slot does not register it twice.
// Visibility, slot id and formation flags keep their values until the next SetUnitToSlot.
void P_LineUpCardContainer::OnRecycled() {
  RemoveUnit();
  _onSlotClickedCallback = nullptr;
  if (_unitButton) {
    _unitButton->SetEnabled(true);
    _unitButton->SetIsInteractable(true);
  }
  if (background) background->SetRaycastTarget(true);
}

}  // namespace zq
