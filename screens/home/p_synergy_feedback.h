// The line-up editor's synergy feedback and its field read-outs.
//
// - P_SynergyFeedback (a child of the field): after each layout, Refresh colours every slot a
//   synergy condition looks at (metal background, required stars, glow when met), draws an
//   arrow for each synergy from one slot to another and a line for each synergy into a field
//   area, and plays SynergyOn or SynergyOff when the number of met synergies rises or falls
//   (never from zero, so the first drawing after Setup or Clear is silent).
// - P_SynergyArrow, P_SynergyLine ("ui"/"SynergyArrow", "ui"/"SynergyLine"): one drawn arrow or
//   line, stretched from its origin to its destination and turned toward it.
// - P_SynergyStarCondition: the centred row of stars a slot's condition requires.
// - SynergyFeedbackAreaAnchors, SynergyLibrary: the three field areas of the overlay, lit when a
//   synergy targets them, and where a line into an area ends.
// - P_FieldAreaValues: one field area's attack, pass and defence of both line-ups.
// - P_FieldStatComparision: the before-and-after field statistics of the substitution popup.
//
//   feedback->Setup([&] { /* arrows and lines are loaded */ });
//   feedback->Refresh(lineUp->GetSynergyFeedbackData());
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/global/global_values.h"
#include "frame/pool/poolable_component.h"
#include "frame/pool/prefab_pool_helper.h"
#include "match/engine/formations/synergy_feedback.h"
#include "match/engine/lineup/line_up.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/lineup_stats/p_line_up_stats.h"

namespace zq {

class P_LineUpCardContainer;
class StarsLibrary;

void RegisterSynergyFeedbackComponents();

class P_SynergyArrow : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_SynergyArrow>& f);
  // The anchors an arrow leaves from and arrives at, by line difference (from - to) and column
  // difference.
  static void GetAnchorIndices(int lineDiff, int columnDiff, int& fromIndex, int& toIndex);
  void SetInfo(const SynergyFeedbackData& data, engine::Vector2 origin,
               engine::Vector2 destination);

  engine::Ref<engine::Image> arrowImage;
  engine::Ref<engine::Image> glowFxImage;
  engine::Sprite arrowSprite;
  engine::Sprite arrowGlowSprite;
  engine::Color bronzeColor, bronzeGlowColor, silverColor, silverGlowColor, goldColor,
      goldGlowColor;
};

class P_SynergyLine : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_SynergyLine>& f);
  // The line reaches this far past its destination, under the area's edge.
  static constexpr float kOvershoot = 8.0f;
  void SetInfo(const SynergyFeedbackData& data, engine::Vector2 origin,
               engine::Vector2 destination);

  engine::Ref<engine::Image> arrowImage;
  engine::Ref<engine::Image> glowFxImage;
  engine::Sprite normalSprite;
  engine::Sprite glowSprite;
};

class P_SynergyStarCondition : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_SynergyStarCondition>& f);
  void Show(const Unit* unitInSlot, const SynergyFeedbackConditionData& condition);
  void Hide();
  bool IsVisible() const;
  void SetLibrary(std::shared_ptr<const StarsLibrary> library) {
    starsLibrary = std::move(library);
  }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::vector<engine::Ref<engine::Image>> stars;

 private:
  const StarsLibrary& Library();
  std::shared_ptr<const StarsLibrary> starsLibrary;
};

class SynergyLibrary : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<SynergyLibrary>& f);
  // The area's sprite, lit or dimmed; none for a value that is not an area.
  engine::Sprite GetSprite(int area, bool enabled) const;
  engine::Sprite GetSprite(EFieldAreas area, bool enabled) const {
    return GetSprite(static_cast<int>(area), enabled);
  }

  engine::Sprite attack, attackDisabled, midfield, midfieldDisabled, defense, defenseDisabled;
};

class SynergyFeedbackAreaAnchors : public engine::Component {
 public:
  static constexpr size_t kAreas = 3;
  static void DescribeFields(engine::FieldList<SynergyFeedbackAreaAnchors>& f);

  void DisableAllAreas();
  void SetAreaActive(int index, bool isActive);
  // Where a line from the world point `origin` into the area ends, in world space.
  engine::Vector2 GetAnchorPosition(engine::Vector2 origin, int toArea) const;
  static int GetAnchorIndices(int slotColumnFrom, int rowFrom, int areaTo);
  static float GetWidthAtY(float y);
  bool IsAreaActive(int index) const;
  bool IsAreaPresent(int index) const;

  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<SynergyLibrary> synergyLibrary;
  std::vector<engine::Ref<engine::Image>> fieldAreaImages;
  std::vector<engine::Ref<engine::Image>> fieldAreaFxsImages;

 private:
  std::array<bool, kAreas> fieldAreaActive{};
  std::array<bool, kAreas> fieldAreaPresent{};
};

class P_SynergyFeedback : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_SynergyFeedback>& f);

  void Setup(std::function<void()> onSetupComplete);
  void Refresh(const std::vector<SynergyFeedbackData>& feedbackData);
  void Clear();

  int CurrentActiveSynergies() const { return _currentActiveSynergies; }
  std::vector<P_SynergyArrow*> Arrows() const;
  std::vector<P_SynergyLine*> Lines() const;

  engine::Ref<engine::RectTransform> container;
  engine::Ref<SynergyFeedbackAreaAnchors> fieldAreaFeedback;
  std::vector<engine::Ref<P_LineUpCardContainer>> slots;

 protected:
  void OnDestroy() override { Clear(); }

 private:
  void StepDone();
  P_LineUpCardContainer* Slot(int index) const;

  std::function<void()> OnSetupComplete;
  std::shared_ptr<PrefabPoolHelper<P_SynergyArrow>> _arrowPrefabHelper;
  std::shared_ptr<PrefabPoolHelper<P_SynergyLine>> _linePrefabHelper;
  int _setupSteps = 2;
  int _currentActiveSynergies = 0;
};

class P_FieldAreaValues : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_FieldAreaValues>& f);
  void Setup(EFieldAreas area, const ILineUp& player, const ILineUp& opponent);
  void SetSelected(bool isSelected);

  engine::Ref<engine::Label> title, playerAttack, playerPass, playerDefense, opponentAttack,
      opponentPass, opponentDefense;
  std::string normalFont;
  std::string selectedFont;
};

class P_FieldStatComparision : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_FieldStatComparision>& f);
  void Setup(const ILineUp& player, const ILineUp* enemy);
  void AddComparision(const ILineUp& playerComparision);
  void CleanComparision();

  engine::Ref<P_LineUpStats> _beforePlayer, _beforeEnemy, _afterPlayer, _afterEnemy;
};

}  // namespace zq
