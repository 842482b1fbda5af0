// The squad screen's upgrade area for the selected unit: three tabs (improve, rank up, promote),
// each opening its box. A box shows what the upgrade costs, takes its sacrifices from the squad
// grid (the screen switches the grid's selection mode when a box opens), previews the result in
// the unit detail, refuses with a popup when something is missing, and applies the upgrade
// through the unit progression use cases.
//
//   P_ImproveUnitBox  up to five sacrifices for their experience, for credits ("free" while the
//                     player's first level-up is pending); refuses with no sacrifice, when the
//                     sacrifices would leave ten units or fewer, without the credits
//   P_PromoteUnitBox  the next metal for one partner of the same metal that is itself ready
//   P_RankUpUnitBox   the next star for credits and merits: one row per stat with merits to pay
//                     (attack, pass, defense, at the first anchors in that order), each with the
//                     amount held against the amount needed; a merit the player holds none of
//                     counts as 0, and without a "CR" balance the credits count as not enough
//
// Switching boxes blocks input, closes the open box and, once its closing has finished, opens
// the next; a closing whose height animation has nothing to do completes at once, so the next
// box opens and input comes back in every case. The height animation is a HeightAnimator the
// screen gives (instant when none is given), so tests can drive it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/stat_modifier.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "records/shared_values.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"

namespace zq {

class Unit;
struct UpgradedUnitResult;
struct PlayerDataCurrency;

enum class EUnitUpgradeType : int32_t { NONE = 0, IMPROVE = 1, RANKUP = 2, PROMOTE = 3 };

// Animates the area's height to a value over `seconds` and then calls `onComplete`; a request
// for the height it already has completes at once.
class HeightAnimator {
 public:
  virtual ~HeightAnimator() = default;
  virtual void Animate(float height, float seconds, std::function<void()> onComplete) = 0;
};

class AP_UpgradeUnitBox : public engine::Component {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  template <class S>
  static void DescribeBoxFields(engine::FieldList<S>& f) {
    f.Add("canvasGroup", static_cast<engine::Ref<engine::CanvasGroup> S::*>(&S::canvasGroup))
        .Add("_doItButton", static_cast<engine::Ref<CommonButton> S::*>(&S::_doItButton))
        .Add("_closeButton", static_cast<engine::Ref<CommonButton> S::*>(&S::_closeButton))
        .Add("costText", static_cast<engine::Ref<engine::Label> S::*>(&S::costText))
        .Add("titleText", static_cast<engine::Ref<engine::Label> S::*>(&S::titleText));
  }

  // Shows the box for `unit` and answers its height.
  virtual float Show(const std::shared_ptr<Unit>& unit) = 0;
  virtual void UpgradeUnit() = 0;
  virtual void Clear();
  // Closes the box: OnClose with the closing speed and Clear to run once closed; without a
  // handler the box clears at once.
  void Hide();
  void CallOnCloseCompletedOnce();
  void ShowNotEnoughCurrencyPopup();
  // The not-enough-credits popup's shop button: closes the box and moves Home to the shop's
  // coin packs.
  void CloseAndGoToShop();
  static constexpr int32_t kShopCoinsSection = 2;
  bool DoItEnabled() const { return doItEnabled_; }
  const std::shared_ptr<Unit>& UnitToUpgrade() const { return _unitToUpgrade; }

  std::function<void(float, std::function<void()>)> OnClose;
  std::function<void()> OnCloseCompletedOnce;
  std::function<void(const std::shared_ptr<Unit>&, bool, EUnitUpgradeType)> OnPreUpgradeResults;
  // The upgrade was applied: its type, the unit before (a copy) and after, and the units it used
  // up (an improve's sacrifices, a promotion's partner; none for a rank-up).
  using UpgradedHandler = std::function<void(EUnitUpgradeType, const std::shared_ptr<Unit>&,
                                             const std::shared_ptr<Unit>&, const Units&)>;
  UpgradedHandler OnUpgraded;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<CommonButton> _doItButton;
  engine::Ref<CommonButton> _closeButton;
  engine::Ref<engine::Label> costText;
  engine::Ref<engine::Label> titleText;
  float speed = 0.5f;
  static constexpr float kDisabledAlpha = 0.45f;

 protected:
  void Awake() override;
  void SetDoItEnabled(bool on);
  static void ShowOneButtonPopup(const std::string& prefix);
  void SendScreenEvent(const std::string& name) const;

  std::shared_ptr<Unit> _unitToUpgrade;
  float _boxHeight = 250.f;

 private:
  bool doItEnabled_ = false;
};

class P_ImproveUnitBox : public AP_UpgradeUnitBox {
 public:
  static constexpr size_t kMaxSacrifices = 5;

  static void DescribeFields(engine::FieldList<P_ImproveUnitBox>& f) {
    DescribeBoxFields(f);
    f.Add("_instructionsText", &P_ImproveUnitBox::_instructionsText)
        .Add("_sacrificeUnitContainers", &P_ImproveUnitBox::_sacrificeUnitContainers)
        .Add("_sacrificeButtons", &P_ImproveUnitBox::_sacrificeButtons);
  }

  float Show(const std::shared_ptr<Unit>& unit) override;
  void UpgradeUnit() override;
  void Clear() override;
  void SetSacrificeUnits(const Units& units, const std::shared_ptr<Unit>& unitToLevelUp);

  bool HasEnoughMoney() const { return _hasEnoughMoney; }
  bool HasEnoughUnitsOnSquad() const { return _hasEnoughUnitsOnSquad; }
  // Which refusal the do-it button gives now: "" when the improve goes ahead.
  std::string Refusal() const;
  // A sacrifice must leave the squad with more units than this.
  static constexpr int kMinSquadAfterSacrifice = 10;
  // Whether giving up `sacrificed` units leaves a squad of `squadSize` enough of them.
  static bool LeavesEnoughUnits(int squadSize, int sacrificed) {
    return squadSize - sacrificed > kMinSquadAfterSacrifice;
  }
  // The first reason an improve cannot go ahead, in the order the player is told them (the
  // localisation key), or empty.
  static std::string RefusalFor(size_t sacrifices, bool enoughUnits, bool enoughMoney);

  std::function<void(const std::shared_ptr<Unit>&)> OnUnitClicked;

  engine::Ref<engine::Label> _instructionsText;
  std::vector<engine::Ref<P_UnitCardContainer>> _sacrificeUnitContainers;
  std::vector<engine::Ref<CommonButton>> _sacrificeButtons;

 protected:
  void Awake() override;

 private:
  void OnPreview(const std::shared_ptr<UpgradedUnitResult>& result);

  std::shared_ptr<Unit> _unitToImproveWhenSelected;
  Units _unitsToSacrifice;
  bool _hasEnoughMoney = true;
  bool _hasEnoughUnitsOnSquad = true;
  uint64_t preview_ = 0;
};

class P_PromoteUnitBox : public AP_UpgradeUnitBox {
 public:
  static void DescribeFields(engine::FieldList<P_PromoteUnitBox>& f) {
    DescribeBoxFields(f);
    f.Add("descriptionText", &P_PromoteUnitBox::descriptionText)
        .Add("sacrificeUnitContainer", &P_PromoteUnitBox::sacrificeUnitContainer)
        .Add("sacrificeButton", &P_PromoteUnitBox::sacrificeButton);
  }

  float Show(const std::shared_ptr<Unit>& unit) override;
  void UpgradeUnit() override;
  void Clear() override;
  void SetSacrificeUnits(const std::shared_ptr<Unit>& sacrifice);
  // The squad units that may be this unit's partner: ready themselves, of its metal, another.
  static Units SelectValidUnitsToPromote(const Unit& unit, const Units& squad);
  // The text key shown when no partner exists.
  static std::string NoCandidateKey(const Unit& unit);

  std::function<void(const std::shared_ptr<Unit>&)> OnUnitClicked;

  engine::Ref<engine::Label> descriptionText;
  engine::Ref<P_UnitCardContainer> sacrificeUnitContainer;
  engine::Ref<CommonButton> sacrificeButton;

 protected:
  void Awake() override;

 private:
  void OnPreview(const std::shared_ptr<UpgradedUnitResult>& result);

  std::shared_ptr<Unit> _unitToPromoteWhenSelected;
  std::shared_ptr<Unit> _unitToSacrifice;
  std::shared_ptr<Unit> lastPreview_;
  bool _hasEnoughMoney = true;
  bool _hasEnoughtUnitsOnSquad = true;
};

class P_RankUpUnitBox : public AP_UpgradeUnitBox {
 public:
  // One row of merits for one stat, as the box shows it.
  struct MeritRow {
    EStatType stat = EStatType::ATTACK;
    std::vector<Server::Currency> needed;
    std::vector<int32_t> owned;
    bool complete = true;
  };
  using Balances = std::vector<std::shared_ptr<PlayerDataCurrency>>;

  static void DescribeFields(engine::FieldList<P_RankUpUnitBox>& f) {
    DescribeBoxFields(f);
    f.Add("rowTexts", &P_RankUpUnitBox::rowTexts);
  }

  float Show(const std::shared_ptr<Unit>& unit) override;
  void UpgradeUnit() override;
  void Clear() override;

  // The rows of a rank-up's merits: attack, pass, defense, the empty ones left out; ids outside
  // the nine merits are ignored; a merit without a balance counts as 0 held.
  static std::vector<MeritRow> Rows(const std::vector<Server::Currency>& merits,
                                    const Balances& balances);
  // Whether the credits cover the cost: false without a "CR" balance.
  static bool HasEnoughCredits(const Balances& balances, int32_t cost);
  const std::vector<MeritRow>& ShownRows() const { return rows_; }

  // One text per anchor, in placement order.
  std::vector<engine::Ref<engine::Label>> rowTexts;

 private:
  void OnPreview(const std::shared_ptr<UpgradedUnitResult>& result);

  std::shared_ptr<Unit> _unitToRankUpClone;
  Balances _allCurrencies;
  std::vector<MeritRow> rows_;
  bool _hasEnoughCurrencies = false;
};

class P_UnitUpgrade : public engine::Component {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  static constexpr float kButtonsHeight = 115.f;

  static void DescribeFields(engine::FieldList<P_UnitUpgrade>& f) {
    f.Add("canvasGroup", &P_UnitUpgrade::canvasGroup)
        .Add("improveButton", &P_UnitUpgrade::improveButton)
        .Add("rankUpButton", &P_UnitUpgrade::rankUpButton)
        .Add("promoteButton", &P_UnitUpgrade::promoteButton)
        .Add("improveBox", &P_UnitUpgrade::improveBox)
        .Add("rankUpBox", &P_UnitUpgrade::rankUpBox)
        .Add("promoteBox", &P_UnitUpgrade::promoteBox);
  }

  void SetCurrentUnit(const std::shared_ptr<Unit>& unit);
  void ShowImprove();
  void ShowRankUp();
  void ShowPromote();
  void SetSacrifyceUnits(const Units& sacrifices, const std::shared_ptr<Unit>& unitToLevelUp);
  // Closes the open box on a selection reset: no box opens after it, input comes back.
  void CloseUpgradeBox();
  void Clear() { SetCurrentUnit(nullptr); }
  void SetHeightAnimator(std::shared_ptr<HeightAnimator> animator) {
    animator_ = std::move(animator);
  }
  // Blocks and gives back input (the UI manager's input blocker when none is set).
  void SetInputBlocker(std::function<void(bool blocked)> blocker) { blocker_ = std::move(blocker); }

  EUnitUpgradeType CurrentUpgradeType() const { return currentUpgradeType; }
  bool InputBlocked() const { return inputBlocked_; }
  AP_UpgradeUnitBox* BoxOf(EUnitUpgradeType type) const;

  std::function<void(EUnitUpgradeType, float, bool)> OnUpgradeBoxOpen;
  std::function<void(const std::shared_ptr<Unit>&, bool, EUnitUpgradeType)> OnPreUpgrade;
  std::function<void()> OnUpgradeBoxClose;
  std::function<void(const std::shared_ptr<Unit>&)> OnRequestDeselect;
  AP_UpgradeUnitBox::UpgradedHandler OnUpgraded;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<CommonButton> improveButton;
  engine::Ref<CommonButton> rankUpButton;
  engine::Ref<CommonButton> promoteButton;
  // The three boxes; any AP_UpgradeUnitBox serves for the switching.
  engine::Ref<AP_UpgradeUnitBox> improveBox;
  engine::Ref<AP_UpgradeUnitBox> rankUpBox;
  engine::Ref<AP_UpgradeUnitBox> promoteBox;
  P_ImproveUnitBox* ImproveBox() const { return dynamic_cast<P_ImproveUnitBox*>(improveBox.Get()); }
  P_PromoteUnitBox* PromoteBox() const { return dynamic_cast<P_PromoteUnitBox*>(promoteBox.Get()); }

  // Binds the boxes' events (done when the component wakes, again after the boxes change).
  void BindBoxes();

 protected:
  void Awake() override;

 private:
  struct MaxLevelToImproveData {
    bool IsUnitAtMaxLevel = false;
    std::string Prefix;
    std::string ScreenEvent;
  };
  void ShowUpgradePanel(EUnitUpgradeType type, bool canUpgrade, const MaxLevelToImproveData& limit);
  void OpenCurrentUpgradePanel(EUnitUpgradeType type, bool canUpgrade);
  void HideBox(float speed, std::function<void()> onClosed);
  void Animate(float height, float seconds, std::function<void()> onComplete);
  void BlockInput(bool blocked);
  static void ShowBoxCanvas(AP_UpgradeUnitBox* box, bool shown);

  std::shared_ptr<Unit> unitToUpgrade;
  EUnitUpgradeType currentUpgradeType = EUnitUpgradeType::NONE;
  std::shared_ptr<HeightAnimator> animator_;
  std::function<void(bool)> blocker_;
  bool inputBlocked_ = false;
  uint64_t opening_ = 0;
};

}  // namespace zq
