// The line-up field's card slots and what they are configured with.
//
// - LineUpScreenLibrary, LineUpSlotLibrary: the editor's two configuration holders, set in the
//   field template: the share of a card that must cover another for a swap (0.75), and the
//   slot backgrounds by metal (green for a synergy into a field area).
// - UnitTransformGesture: the drag gesture of a slot's card. While enabled it follows one
//   pointer's drag (moving its own rectangle in its parent's space) and raises OnStarted and
//   OnCompleted; Cancel ends a running drag without completing it.
// - P_LineUpCardContainer: one of the 24 slots. SetUnitToSlot shows it (with a card or empty)
//   when the formation uses it and hides it, untouchable, when not; a tap reports the slot id;
//   dragging the card raises DragAndDropStarted and DragAndDropCompleted for the field's swap.
//   While a card is dragged the slot draws above its siblings and swipe navigation between the
//   home screens is off; every end of a drag (completed, or cancelled and sent home) turns it
//   back on exactly once.
// - P_LineUpFieldAreas: the field-area overlay image, off until asked.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/event.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/pointer_events.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/tween/tween.h"
#include "screens/home/p_synergy_feedback.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/widgets/i_drag_and_drop.h"

namespace zq {

class LineUpScreenLibrary : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<LineUpScreenLibrary>& f) {
    f.Add("percentageOfCardThatShoulbeInsideOtherCardToSwapThese",
          &LineUpScreenLibrary::percentageOfCardThatShoulbeInsideOtherCardToSwapThese);
  }
  float PercentageOfCardThatShoulbeInsideOtherCardToSwapThese() const {
    return percentageOfCardThatShoulbeInsideOtherCardToSwapThese;
  }
  float percentageOfCardThatShoulbeInsideOtherCardToSwapThese = 0.75f;
};

class LineUpSlotLibrary : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<LineUpSlotLibrary>& f) {
    f.Add("emptyBackground", &LineUpSlotLibrary::emptyBackground)
        .Add("bronzeBackground", &LineUpSlotLibrary::bronzeBackground)
        .Add("silverBackground", &LineUpSlotLibrary::silverBackground)
        .Add("goldBackground", &LineUpSlotLibrary::goldBackground)
        .Add("greenBackground", &LineUpSlotLibrary::greenBackground);
  }
  // Green for an area synergy, else the metal's background (1 bronze, 2 silver, 3 gold); no
  // sprite for another metal.
  engine::Sprite GetSprite(int rarity, bool isArea) const;
  const engine::Sprite& GetEmptySprite() const { return emptyBackground; }

  engine::Sprite emptyBackground;
  engine::Sprite bronzeBackground;
  engine::Sprite silverBackground;
  engine::Sprite goldBackground;
  engine::Sprite greenBackground;
};

class UnitTransformGesture : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  static void DescribeFields(engine::FieldList<UnitTransformGesture>&) {}

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;
  void Cancel() { dragging_ = false; }
  bool IsDragging() const { return dragging_; }
  void SetGestureEnabled(bool enabled) {
    gestureEnabled_ = enabled;
    if (!enabled) dragging_ = false;
  }
  bool GestureEnabled() const { return gestureEnabled_; }

  base::Event<void()> OnStarted;
  base::Event<void()> OnCompleted;

 private:
  bool PointerInParent(engine::Vector2 screen, engine::Vector2& out) const;

  bool gestureEnabled_ = false;
  bool dragging_ = false;
  engine::Vector2 startPointer_;
  engine::Vector2 startPosition_;
};

class P_LineUpCardContainer : public P_UnitCardContainer,
                              public IDragAndDrop,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
 public:
  // A drag that starts on the slot rather than on its card is the card's drag all the same.
  void OnBeginDrag(engine::PointerEventData& event) override {
    if (_unitTransformGesture) _unitTransformGesture->OnBeginDrag(event);
  }
  void OnDrag(engine::PointerEventData& event) override {
    if (_unitTransformGesture) _unitTransformGesture->OnDrag(event);
  }
  void OnEndDrag(engine::PointerEventData& event) override {
    if (_unitTransformGesture) _unitTransformGesture->OnEndDrag(event);
  }

  static void DescribeFields(engine::FieldList<P_LineUpCardContainer>& f);

  void SetUnitToSlot(int slotId, std::function<void(int)> onSlotClicked,
                     std::shared_ptr<const Unit> unit, bool isOnFormation, ELayoutViewType viewType,
                     bool fitRequirements);
  void SetOffset(engine::Vector2 offset);
  void SetButtonEnabled(bool enabled);
  void ChangeViewTypeLayout(ELayoutViewType viewType);
  void SetFitRequirementsConfiguration();
  int SlotId() const { return _slotId; }
  bool IsOnFormation() const { return _isOnFormation; }
  bool FitsRequirements() const { return _fitRequirements; }
  // What recycling does: no unit, no tap callback, the button back on.
  void ResetSlot() { OnRecycled(); }
  // World point of anchor `index` (0..7) around the card; around the card and its star row
  // while the row shows.
  engine::Vector2 GetAnchorPosition(int index) const;
  // The look a synergy condition on this slot gives it: the metal's background (green for a
  // synergy into an area), the required stars, the card's glow when the condition is met.
  void SetSynergyFeedback(const SynergyFeedbackData& data);
  void ResetSynergyFeedback();

  void SetUnitCard(const std::shared_ptr<const Unit>& unit, ELayoutViewType viewType,
                   ELayoutViewSize viewSize) override;
  void OnUnitPrefabLoaded(const P_UnitLayout& prefab) override;
  void RemoveUnit() override;

  // IDragAndDrop, and the rest of the slot's drag and drop.
  base::Event<void(IDragAndDrop&)>& DragAndDropStarted() override { return dragStarted_; }
  base::Event<void(P_LineUpCardContainer&)>& DragAndDropCompleted() { return dragCompleted_; }
  engine::RectTransform* CardRectTransform() const { return _cardRectTransform.Get(); }
  bool DragAndDropEnabled() const { return _dragAndDropEnabled; }
  void SetDragAndDropEnabled(bool enabled);
  // Follows the drag gesture of the card just loaded (drag and drop on); null leaves it off.
  void AttachGesture(UnitTransformGesture* gesture);
  void CancelDragAndDrop() override;
  void MoveToOriginalPosition() override;

  engine::Ref<engine::Image> background;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<LineUpSlotLibrary> backgroundLibrary;
  engine::Ref<P_SynergyStarCondition> synergyStarCondition;
  std::vector<engine::Vector2> anchorPoints;
  std::vector<engine::Vector2> anchorPointsWithSynergyVisuals;
  float _goBackDragAndDropAnimationTime = 0.5f;

 protected:
  void Awake() override;
  void OnRecycled() override;

 private:
  void UnitClicked();
  void OnGestureStarted();
  void OnGestureCompleted();
  void DetachGesture();
  // Swipe navigation is given back once per drag start, whichever way the drag ends.
  void ReleaseSwipe();
  void RestoreParent();

  base::Event<void(IDragAndDrop&)> dragStarted_;
  base::Event<void(P_LineUpCardContainer&)> dragCompleted_;
  std::function<void(int)> _onSlotClickedCallback;
  int _slotId = 0;
  bool _isOnFormation = false;
  bool _fitRequirements = true;
  bool _dragAndDropEnabled = false;
  ELayoutViewType viewType_ = ELayoutViewType::STANDARD;
  engine::Ref<CommonButton> _unitButton;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::GameObject> _parent;
  int siblingIndex_ = 0;
  engine::Vector2 _originalLocalPosition;
  engine::Color _originalBgColor = engine::Color::White();
  engine::Color _transparentColor{0, 0, 0, 0};
  engine::Ref<UnitTransformGesture> _unitTransformGesture;
  engine::Ref<engine::RectTransform> _cardRectTransform;
  base::EventHandle startedHandle_;
  base::EventHandle completedHandle_;
  bool holdsSwipe_ = false;
  tween::Tween goBack_;
  bool awoken_ = false;
};

class P_LineUpFieldAreas : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_LineUpFieldAreas>& f) {
    f.Add("image", &P_LineUpFieldAreas::image);
  }
  void SetVisible(bool visible) {
    if (image) image->SetEnabled(visible);
  }
  engine::Ref<engine::Image> image;

 protected:
  void Awake() override { SetVisible(false); }
};

}  // namespace zq
