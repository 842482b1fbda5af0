// The line-up editor's small widgets, each instantiated from its own template by the loader:
//
// - P_LineUpPowerNumbers ("LineUpNumbers"): the line-up's power, attack, pass and defence,
//   styled better or worse against the baseline SetInfo took; "----" for a line-up that does
//   not fit its league.
// - P_FormationSelector ("FormationSelection") with P_FormationList and its items
//   ("ui"/"FormationItem"): a button naming the shown line-up's formation that opens the list
//   of the player's formations sorted by name; choosing one re-seats and stores the line-up.
// - P_LineUpSelector ("LineUpSelection") with P_LineUpSelectorItem: one tab per line-up slot,
//   locked past the line-ups owned; a tap makes that line-up the active one.
// - P_LineUpChangeView ("LineUpChangeView"): cycles the field's cards through the standard,
//   stats and level views.
//
// The list items and tabs complete their claim badges ("Formation", "AvailableSlot") on tap.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/claims/claimable.h"
#include "frame/pool/poolable_component.h"
#include "frame/pool/prefab_pool_helper.h"
#include "match/engine/formations/formation.h"
#include "match/engine/lineup/line_up.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/common_button.h"
#include "ui/libraries/layout_view_size.h"
#include "ui/libraries/unit_stat_style_library.h"

namespace zq {

// A forward declaration is enough because the header only handles LeagueEntity through a
// shared_ptr; code that reads its members has to include the full definition.
class LeagueEntity;

// Read-only after construction: the four flags have getters but no setters, so a different choice
// of numbers means building another config and passing it to P_LineUpPowerNumbers::Setup.
class PowerNumbersConfig {
 public:
  // The four parameters share one type, so a swapped pair compiles unnoticed; the order is power,
  // attack, pass, defence. The constructor is not explicit, so a lone bool converts to a config:
  // false alone hides the power and leaves the other three shown.
  PowerNumbersConfig(bool showPower = true, bool showAttack = true, bool showPass = true,
                     bool showDefense = true)
      : _showPower(showPower),
        _showAttack(showAttack),
        _showPass(showPass),
        _showDefense(showDefense) {}
  bool ShowPower() const { return _showPower; }
  bool ShowAttack() const { return _showAttack; }
  bool ShowPass() const { return _showPass; }
  bool ShowDefense() const { return _showDefense; }

 private:
  bool _showPower, _showAttack, _showPass, _showDefense;
};

class P_LineUpPowerNumbers : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_LineUpPowerNumbers>& f);

  void Setup(const PowerNumbersConfig& config);
  // Both calls take the whole line-up and the fit flag. The order matters: SetInfo supplies the
  // baseline, so it has to come before an UpdateInfo that is meant to be compared with it.
  void SetInfo(const LineUp& lineUp, bool lineUpFitsRequirements);
  void UpdateInfo(const LineUp& lineUp, bool lineUpFitsRequirements);

  engine::Ref<engine::GameObject> teamPowerContainer, teamAttackContainer, teamPassContainer,
      teamDefenseContainer;
  engine::Ref<engine::Label> teamPowerValueText, teamAttackValueText, teamPassValueText,
      teamDefenseValueText;
  // Attack, pass and defence have an arrow image each, but the team power has none, so code that
  // styles the power cannot count on an arrow being there.
  engine::Ref<engine::Image> attackBetterOrWorseImage, passBetterOrWorseImage,
      defenseBetterOrWorseImage;
  engine::Sprite betterArrowSprite;
  engine::Sprite worseArrowSprite;
  // Filled by a member initialiser, so a new instance has styles before any template data or Setup
  // reaches it. DefaultStyles is static and therefore cannot read members that are not yet
  // initialised at that point.
  UnitStatStyleLibrary unitStatStyleLibrary = DefaultStyles();
  int teamPower = 0, teamAttack = 0, teamPass = 0, teamDefense = 0;

 protected:
  // Creation and recycling run the same reset, so an instance taken from the pool starts out like
  // a new one instead of showing the numbers of its previous user.
  void Awake() override { EmptyTexts(); }
  void OnRecycled() override { EmptyTexts(); }

 private:
  static UnitStatStyleLibrary DefaultStyles();
  void EmptyTexts();
  void Style(const engine::Ref<engine::Label>& text, const engine::Ref<engine::Image>& arrow,
             int difference, bool isPower);
};

// One pooled row of the formation list. The same instance can stand for different formations over
// its life, so whatever depends on the formation has to be set again in SetInfo.
class P_FormationListItem : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_FormationListItem>& f);
  // The formation is shared with the list, not copied, and the callback receives that same pointer
  // type, so the receiver gets the formation itself and needs no lookup by name or index.
  void SetInfo(const std::shared_ptr<Formation>& formation, int listIndex,
               std::function<void(const std::shared_ptr<Formation>&)> onSelected);
  const std::shared_ptr<Formation>& GetFormation() const { return _formation; }

  engine::Ref<engine::Label> _formationName;
  engine::Ref<CommonButton> _button;
  // The "new" badge of the formation, re-targeted at every SetInfo.
  engine::Ref<DynamicClaimable> _claimable;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClicked();
  std::function<void(const std::shared_ptr<Formation>&)> _onSelected;
  std::shared_ptr<Formation> _formation;
  bool bound_ = false;
};

// Holds the formations and a pool of rows to show them. Unlike its rows it is a plain component,
// not a pooled one.
class P_FormationList : public engine::Component {
 public:
  using Formations = std::vector<std::shared_ptr<Formation>>;
  static void DescribeFields(engine::FieldList<P_FormationList>& f) {
    f.Add("container", &P_FormationList::container)
        .Add("canvasGroup", &P_FormationList::canvasGroup);
  }
  // Ascending by localized name, case folded first so "a" and "B" sort as a reader expects.
  static void OrderFormationsByName(Formations& formations);

  void Setup(std::function<void(const std::shared_ptr<Formation>&)> onSelected,
             std::function<void()> onSetupComplete);
  void UpdateFormationList(const Formations& formations);
  void Show();
  void Hide();
  bool IsVisible() const;
  void Clear();
  // Hands out a reference to the member, so a caller sees later changes to the list and must not
  // keep the reference longer than the component lives; copy the vector to keep a snapshot.
  const Formations& AllFormations() const { return allFormations; }
  // The pointer is null until a helper has been assigned, since the field starts empty; test it
  // before walking the rows.
  const std::shared_ptr<PrefabPoolHelper<P_FormationListItem>>& Items() const { return poolHelper; }

  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::CanvasGroup> canvasGroup;

 protected:
  // There is no OnRecycled here because the component is not poolable, so destruction is the
  // moment that has to trigger Clear; an owner that is itself recycled must call Clear on its own.
  void OnDestroy() override { Clear(); }

 private:
  void OnItemSelected(const std::shared_ptr<Formation>& formation);
  void OnFormationsUpdated(const Formations& formations);

  std::function<void(const std::shared_ptr<Formation>&)> OnSelected;
  std::function<void()> OnSetupComplete;
  Formations allFormations;
  std::shared_ptr<PrefabPoolHelper<P_FormationListItem>> poolHelper;
  bool _isSetupCompleted = false;
  bool subscribed_ = false;
};

// Ties the button to its list. The line-up is held by shared_ptr, so a formation change made
// through this widget is seen by the other holders of the same line-up.
class P_FormationSelector : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_FormationSelector>& f);
  // The first callback takes no argument: a receiver that needs the new formation has to read it
  // from the line-up, which it can reach through CurrentLineUp.
  void Setup(std::shared_ptr<LineUp> currentLineup, std::function<void()> onFormationUpdated,
             std::function<void()> onSetupComplete, std::shared_ptr<LeagueEntity> leagueEntity);
  void SetLineUp(std::shared_ptr<LineUp> lineUp);
  void HideFormationList();
  void ToggleFormationListVisibility();
  void OnFormationSelected(const std::shared_ptr<Formation>& formation);
  void Clear();
  const std::shared_ptr<LineUp>& CurrentLineUp() const { return _currentLineup; }

  engine::Ref<CommonButton> formationButton;
  engine::Ref<engine::Label> formationButtonText;
  engine::Ref<P_FormationList> formationList;
  engine::Ref<engine::RectTransform> formationButtonArrow;

 protected:
  // Recycling goes through the public Clear, so an owner dropping the widget early and the pool
  // taking it back leave it in the same state.
  void OnRecycled() override { Clear(); }

 private:
  void SetArrowOpen(bool open);
  std::shared_ptr<LineUp> _currentLineup;
  std::function<void()> _onFormationUpdated;
  bool playingMatch_ = false;
  std::shared_ptr<LeagueEntity> _leagueEntity;
};

// A tab carries two separate flags, valid for a slot that can be used and active for the one being
// shown; both start false, so a tab is neither until Setup has run.
class P_LineUpSelectorItem : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_LineUpSelectorItem>& f);
  // The callback takes an int, so one handler can serve the whole row of tabs and tell them apart
  // by the index given here.
  void Setup(int index, bool active, bool valid, std::function<void(int)> clickCallback);
  void SetActive(bool active);
  void SetValid(bool valid);
  bool IsValid() const { return valid_; }
  bool IsActiveTab() const { return active_; }

  engine::Ref<engine::Image> _backgroundImage;
  engine::Sprite _activeSprite;
  engine::Sprite _inActiveSprite;
  engine::Ref<CommonButton> _button;
  engine::Ref<engine::Label> _textField;
  engine::Ref<engine::GameObject> _lockImage;
  int index = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClicked();
  std::function<void(int)> clickCallback;
  bool bound_ = false;
  bool valid_ = false;
  bool active_ = false;
};

// The tabs come from the template as a ready list and are not created per line-up, so the template
// sets the upper limit of slots. With five tabs and three line-ups owned, the last two are locked.
class P_LineUpSelector : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_LineUpSelector>& f) {
    f.Add("items", &P_LineUpSelector::items);
  }
  void Setup(int lineUpCount, int activeLineUp);
  std::vector<engine::Ref<P_LineUpSelectorItem>> items;

 private:
  void OnItemClicked(int index);
};

class P_LineUpChangeView : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_LineUpChangeView>& f) {
    f.Add("cardViewSwitchButton", &P_LineUpChangeView::cardViewSwitchButton)
        .Add("cardViewSwitchButtonText", &P_LineUpChangeView::cardViewSwitchButtonText);
  }
  // The label key and screen event of each view.
  static const char* LabelKey(ELayoutViewType type);
  static const char* ScreenEvent(ELayoutViewType type);

  // The callback receives the view type itself, so the listener needs no knowledge of the order in
  // which the views are cycled.
  void Setup(ELayoutViewType initialLayoutViewType,
             std::function<void(ELayoutViewType)> onChangeUnitLayoutViewOption);
  void Cycle();
  void Clear();
  ELayoutViewType CurrentLayoutViewType() const { return currentLayoutViewType; }

  engine::Ref<CommonButton> cardViewSwitchButton;
  engine::Ref<engine::Label> cardViewSwitchButtonText;

 protected:
  void OnRecycled() override { Clear(); }

 private:
  // The order here is the order a player steps through: standard, stats, level, then standard
  // again. A new view also needs the array size raised and an answer from both LabelKey and
  // ScreenEvent.
  static constexpr std::array<ELayoutViewType, 3> unitLayoutOptions = {
      ELayoutViewType::STANDARD, ELayoutViewType::STATS, ELayoutViewType::LEVEL};
  // Position in unitLayoutOptions. It has to move together with currentLayoutViewType: index 1
  // goes with STATS. The initial values agree, as entry 0 is STANDARD.
  int unitLayoutIndex = 0;
  std::function<void(ELayoutViewType)> onChangeUnitLayoutViewOption;
  ELayoutViewType currentLayoutViewType = ELayoutViewType::STANDARD;
};

}  // namespace zq
