/*
 * Shows a long list of units through a fixed set of row views that are rebound as the list
 * scrolls. Setup waits for the row prefab, the user level and the squad size, then makes the rows.
 * DisplayUnits, called after that, sorts the units and sizes the content; BindRows then matches
 * list rows in view to row views, and BindRow fills their cards from the units and the selection.
 * A tap travels from the card to the selection, which decides what to report; the grid is rebound
 * and the owner's callback runs. rowIndex_ holds the list row of each view, or -1 when idle.
 */
#include "screens/home/p_squad_displayer.h"

#include <algorithm>
#include <cmath>

#include "backend/assets/uc_load_asset.h"
#include "economy/claims/claim_groups.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/lineup/uc_check_unit_in_line_ups.h"
#include "economy/progression/uc_get_user_progression.h"
#include "economy/progression/uc_player_squad_subscription.h"
#include "economy/progression/uc_user_progression_subscription.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/units/unit.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_ui.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

constexpr const char* kUnitsBundle = "units";

// Tolerates an unset reference, so a template may leave out any of the optional marks and icons.
void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// --- ASquadDisplayerCardContainer

void ASquadDisplayerCardContainer::Awake() {
  P_UnitCardContainer::Awake();
  _layoutSize = ELayoutViewSize::MEDIUM;
  // The flag keeps a repeated Awake from adding a second listener, with which one tap would select
  // a unit and at once deselect it.
  if (unitButton && !buttonBound_) {
    unitButton->AddListener([this] { OnTapped(); });
    buttonBound_ = true;
  }
  SetObjectActive(glowModifier, false);
  SetObjectActive(darkenModifier, false);
}

void ASquadDisplayerCardContainer::OnTapped() {
  // Checked here as well as in the canvas group's flags, so a card without a canvas group still
  // ignores taps while hidden, empty or invalid.
  if (!slotUnit_ || !visible_ || !valid_) return;
  if (onClickCallback_) onClickCallback_(this);
}

void ASquadDisplayerCardContainer::SetUnitCard(const std::shared_ptr<Unit>& unit, TapCallback tap,
                                               bool, const std::shared_ptr<Unit>&) {
  // Stored first because the derived card reads SlotUnit() right after this call, for the level-up
  // bonus and for matching the line-up answer.
  slotUnit_ = unit;
  onClickCallback_ = std::move(tap);
  P_UnitCardContainer::SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  if (UnitCardLayout) UnitCardLayout->SetVisible(true);
}

// Takes the marks off along with the unit. The tap callback stays, but OnTapped does nothing while
// the slot has no unit; Clear is what drops the callback.
void ASquadDisplayerCardContainer::RemoveUnit() {
  SetSelectedAsSecundary(false, -1);
  SetSelectedAsMain(false);
  slotUnit_.reset();
  P_UnitCardContainer::RemoveUnit();
}

void ASquadDisplayerCardContainer::SetSelectedAsMain(bool enabled) {
  main_ = enabled;
  SetObjectActive(glowModifier, enabled);
  if (UnitCardLayout) UnitCardLayout->SetGlow(enabled, false, true);
}

void ASquadDisplayerCardContainer::SetSelectedAsSecundary(bool enabled, int) {
  secondary_ = enabled;
  SetObjectActive(darkenModifier, enabled);
}

// Hides by alpha and leaves the object active. The alpha of 1 set here is provisional: for a
// visible but invalid card ApplyInteractivity lowers it to kInvalidAlpha.
void ASquadDisplayerCardContainer::SetVisible(bool visible) {
  visible_ = visible;
  if (canvasGroup) canvasGroup->SetAlpha(visible ? 1.f : 0.f);
  ApplyInteractivity();
}

void ASquadDisplayerCardContainer::SetValid(bool valid) {
  valid_ = valid;
  if (UnitCardLayout) UnitCardLayout->SetValid(valid);
  ApplyInteractivity();
}

// Combines both flags, so SetVisible and SetValid can be called in either order. A hidden card
// keeps the alpha of 0 that SetVisible gave it, whatever its validity; a card takes input only
// when it is both visible and valid.
void ASquadDisplayerCardContainer::ApplyInteractivity() {
  if (!canvasGroup) return;
  // An invalid card stays in view, dimmed.
  if (visible_) canvasGroup->SetAlpha(valid_ ? 1.f : kInvalidAlpha);
  canvasGroup->SetInteractable(visible_ && valid_);
  canvasGroup->SetBlocksRaycasts(visible_ && valid_);
}

void ASquadDisplayerCardContainer::SetGleamEffect(bool enabled) {
  if (UnitCardLayout) UnitCardLayout->SetGleamEffect(enabled);
}

void ASquadDisplayerCardContainer::SetButtonEnabled(bool enabled) {
  if (unitButton) unitButton->SetEnabled(enabled);
}

// Returns the slot to an unused state and releases the callback and the unit. The button is
// enabled again because SetButtonEnabled may have turned it off for the last user.
void ASquadDisplayerCardContainer::Clear() {
  onClickCallback_ = nullptr;
  SetButtonEnabled(true);
  SetSelectedAsSecundary(false, -1);
  SetSelectedAsMain(false);
  slotUnit_.reset();
}

void ASquadDisplayerCardContainer::OnRecycled() {
  Clear();
  P_UnitCardContainer::OnRecycled();
}

// --- P_SquadDisplayerCardContainer

void P_SquadDisplayerCardContainer::Awake() {
  ASquadDisplayerCardContainer::Awake();
  SetLineupSign(false);
  SetIsOnLeagueIcon(false);
  SetNeedsActionIcon(ELayoutActionIcon::NONE);
  SetObjectActive(numberCircle, false);
}

void P_SquadDisplayerCardContainer::SetUnitCard(const std::shared_ptr<Unit>& unit, TapCallback tap,
                                                bool hasClaims,
                                                const std::shared_ptr<Unit>& selectedUnit) {
  // The base call must come first: it sets the slot's unit, which the line-up answer and
  // SetLevelUpBonus both read. The selected unit is not passed on, as the bonus is handled below.
  ASquadDisplayerCardContainer::SetUnitCard(unit, std::move(tap), hasClaims, nullptr);
  SetClaim(unit, hasClaims);
  if (!unit) return;
  auto check = ObjectPool::Get<UC_CheckUnitInLineUps>();
  engine::Ref<P_SquadDisplayerCardContainer> self(this);
  // The id is copied into the callback because the slot may have been given another unit by the
  // time the answer comes, as happens when the list scrolls.
  const std::string id = unit->instanceId;
  check->CheckAll(unit).OnSuccess([self, id](bool inLineUp) {
    // A late answer for a unit this slot no longer shows changes nothing.
    if (self && self->SlotUnit() && self->SlotUnit()->instanceId == id) {
      self->SetLineupSign(inLineUp);
    }
  });
  SetIsOnLeagueIcon(check->CheckIsOnLeague(unit));
  SetNeedsActionIcon(unit->CanPromote() || unit->CanRankUp() ? ELayoutActionIcon::ARROW_ON
                                                             : ELayoutActionIcon::NONE);
  // The bonus badge wins over the upgrade arrow, so this has to follow the line that may turn the
  // arrow on.
  if (SetLevelUpBonus(selectedUnit)) SetNeedsActionIcon(ELayoutActionIcon::NONE);
}

void P_SquadDisplayerCardContainer::SetSelectedAsSecundary(bool enabled, int value) {
  ASquadDisplayerCardContainer::SetSelectedAsSecundary(enabled, value);
  SetObjectActive(numberCircle, enabled);
  if (selectedNumber) {
    // The value is shown as given, so the caller passes a position counted from 1; the -1 passed
    // with a disabled mark is never displayed.
    selectedNumber->SetText(enabled ? std::to_string(value) : std::string());
    selectedNumber->SetColor(engine::Color{1, 1, 1, 1});
  }
}

void P_SquadDisplayerCardContainer::SetNeedsActionIcon(ELayoutActionIcon icon) {
  actionIcon_ = icon;
  SetObjectActive(unitRankableIcon, icon != ELayoutActionIcon::NONE);
}

void P_SquadDisplayerCardContainer::SetLineupSign(bool on) {
  SetObjectActive(lineupBall, on);
}

void P_SquadDisplayerCardContainer::SetIsOnLeagueIcon(bool on) {
  SetObjectActive(isOnLeagueIcon, on);
}

bool P_SquadDisplayerCardContainer::SetLevelUpBonus(const std::shared_ptr<Unit>& selectedUnit) {
  // Reset first, so an empty slot or a missing displayer reports no bonus. A null selected unit is
  // handed to the displayer as a null pointer, and its answer decides whether the badge shows.
  bonusShown_ = false;
  if (_levelUpBonusDisplayer && SlotUnit()) {
    bonusShown_ = _levelUpBonusDisplayer->SetUnitLevelUp(*SlotUnit(), selectedUnit.get());
  }
  // The badge's object starts inactive in the template; its image alone would never show.
  if (_levelUpBonusDisplayer) _levelUpBonusDisplayer->GetGameObject().SetActive(bonusShown_);
  return bonusShown_;
}

void P_SquadDisplayerCardContainer::SetClaim(const std::shared_ptr<Unit>& unit, bool hasClaims) {
  if (!_claimable) return;
  if (unit && hasClaims) {
    _claimable->SetIdAndGroup(unit->instanceId, ClaimGroups::Unit);
  } else {
    // Clearing matters on reuse: without it a card bound to a unit with no claims would keep the
    // claim id of the unit it showed before.
    _claimable->Clear();
  }
}

bool P_SquadDisplayerCardContainer::ClaimShown() const {
  return _claimable && _claimable->IsOn();
}

void P_SquadDisplayerCardContainer::RemoveUnit() {
  SetClaim(nullptr, false);
  ASquadDisplayerCardContainer::RemoveUnit();
}

void P_SquadDisplayerCardContainer::OnRecycled() {
  // Undoes what SetUnitCard turned on, so the card leaves the pool again in the state Awake gives
  // a new one. The base call comes last and releases the unit.
  SetLineupSign(false);
  SetIsOnLeagueIcon(false);
  SetNeedsActionIcon(ELayoutActionIcon::NONE);
  if (_levelUpBonusDisplayer) {
    _levelUpBonusDisplayer->Recycle();
    _levelUpBonusDisplayer->GetGameObject().SetActive(false);
  }
  bonusShown_ = false;
  SetClaim(nullptr, false);
  ASquadDisplayerCardContainer::OnRecycled();
}

// --- P_SquadDisplayerRow

ASquadDisplayerCardContainer* P_SquadDisplayerRow::GetContainerAt(int index) const {
  // An index outside the row gives null, and so can an unset entry inside it; callers have to
  // check the result in both cases.
  if (index < 0 || index >= GetItemsPerRow()) return nullptr;
  return cardContainers[static_cast<size_t>(index)].Get();
}

void P_SquadDisplayerRow::SetUnit(const std::shared_ptr<Unit>& unit, int index,
                                  ASquadDisplayerCardContainer::TapCallback tap, bool hasClaims,
                                  const std::shared_ptr<Unit>& selectedUnitToLevelUp) {
  ASquadDisplayerCardContainer* slot = GetContainerAt(index);
  if (!slot) return;
  if (!unit) {
    // A null unit marks an unused cell at the end of the last row. The slot is emptied and hidden,
    // since it may still hold a unit from the list row it showed earlier.
    slot->RemoveUnit();
    slot->SetVisible(false);
    return;
  }
  slot->SetUnitCard(unit, std::move(tap), hasClaims, selectedUnitToLevelUp);
  slot->SetVisible(true);
}

void P_SquadDisplayerRow::SetVisible(bool visible) {
  visible_ = visible;
  home::SetGroupVisible(canvasGroup, visible);
}

void P_SquadDisplayerRow::OnDestroy() {
  // Drops the tap callbacks and units held by the cards when the row goes away.
  for (auto& slot : cardContainers) {
    if (slot) slot->Clear();
  }
}

// --- P_SquadDisplayer

void P_SquadDisplayer::Setup(SquadDisplayerSetupData data) {
  data_ = std::move(data);
  selection_.SetMode(data_.SelectionMode);
  if (initialized_) {
    // Set up before: the rows and the subscriptions are in place already.
    if (data_.OnSetupComplete) data_.OnSetupComplete();
    return;
  }
  // Set before the first request, because an answer may arrive while Setup is still running. It
  // must equal the number of requests below. A failed request does not lower it, so the setup then
  // never reports completion.
  setupCount_ = 3;
  // Answers carry this number, and those of an earlier Setup are ignored. Otherwise the level
  // answers of two calls plus one prefab could bring the count from 3 to 0 while the squad size
  // was still unknown.
  const uint64_t setup = ++setup_;
  engine::Ref<P_SquadDisplayer> self(this);
  const char* rowName =
      rowType == ESquadDisplayerRowType::Substitution ? "SquadRowSubstitution" : "SquadRowSquad";
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_SquadDisplayerRow>(kUnitsBundle, rowName, LoadingAssetType::Synchronous)
      .OnSuccess([self, setup](const std::shared_ptr<P_SquadDisplayerRow>& prefab) {
        if (!self || self->setup_ != setup) return;
        self->rowTemplate_ = prefab;
        --self->setupCount_;
        self->TryFinishSetup();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  ObjectPool::Get<UC_GetUserProgression>()
      ->GetUserProgression()
      .OnSuccess([self, setup](const Server::UserProgression& progression) {
        if (!self || self->setup_ != setup) return;
        self->userLevel_ = progression.level;
        --self->setupCount_;
        self->TryFinishSetup();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  ObjectPool::Get<UC_GetPlayerUnits>()
      ->GetSquadSize()
      .OnSuccess([self, setup](int size) {
        if (!self || self->setup_ != setup) return;
        self->squadSize_ = size;
        --self->setupCount_;
        self->TryFinishSetup();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Called after each answer; passes once, when the last of the three has come.
void P_SquadDisplayer::TryFinishSetup() {
  if (setupCount_ != 0 || initialized_) return;
  // Starts with a single pick, or none in mode NONE. A mode that takes more needs SetSelectionMode
  // with its own limit afterwards.
  selection_.SetMaxSelectionCount(data_.SelectionMode == ESelectionTypeMode::NONE ? 0 : 1);
  engine::GameObject* parent = content ? &content->GetGameObject() : &GetGameObject();
  for (int i = 0; i < kRowsCreatedInAdvance && rowTemplate_; ++i) {
    P_SquadDisplayerRow* row = ObjectPool::Get<P_SquadDisplayerRow>(*rowTemplate_, parent, false);
    if (!row) break;
    // New rows start hidden and idle. rows_ and rowIndex_ grow together and are read with the same
    // index, so they must keep equal length.
    row->SetVisible(false);
    rows_.push_back(row);
    rowIndex_.push_back(-1);
  }
  initialized_ = true;
  // Units passed to DisplayUnits before this point are not shown, as the row count goes back to 0
  // here. The owner should wait for OnSetupComplete.
  itemCount_ = 0;
  UpdateSquadNumbers();
  if (!subscribed_) {
    ObjectPool::Get<UC_UserProgressionSubscription>()->Subscribe(
        UC_UserProgressionSubscription::Handler::Bind(this, &P_SquadDisplayer::OnUserProgression));
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Subscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_SquadDisplayer::OnSquad));
    subscribed_ = true;
  }
  // Runs last, so the callback can call DisplayUnits straight away with rows, level and squad size
  // in place.
  if (data_.OnSetupComplete) data_.OnSetupComplete();
}

void P_SquadDisplayer::OnUserProgression(const Server::UserProgression& progression) {
  userLevel_ = progression.level;
  UpdateSquadNumbers();
}

// Takes the size from the whole squad, not from units_, which may be just the part of it on
// display.
void P_SquadDisplayer::OnSquad(const Units& squad) {
  squadSize_ = static_cast<int>(squad.size());
  UpdateSquadNumbers();
}

void P_SquadDisplayer::UpdateSquadNumbers() {
  if (!squadNumbers) return;
  const int limit = FormulasManager::CalculateSquadLimit(userLevel_);
  squadNumbers->SetText(SquadNumbersText(squadSize_, limit));
  // A full squad keeps the normal colour: with a limit of 30, 30 units are normal and 31 turn the
  // text to the worse colour.
  squadNumbers->SetColor(squadSize_ > limit ? worseColor : normalColor);
}

void P_SquadDisplayer::SetSelectionMode(ESelectionTypeMode mode, int maxSelection) {
  selection_.SetMode(mode);
  selection_.SetMaxSelectionCount(maxSelection);
}

// Rebinds nothing, so shown cards keep their state for now. The validator is asked only while
// hasInvalid_ is set, and the next DisplayUnits replaces the list given here with its own, or with
// an empty one.
void P_SquadDisplayer::SetValidator(SquadDisplayerSetupData::Units invalid,
                                    decltype(SquadDisplayerSetupData::UnitValidator) validator) {
  data_.UnitValidator = std::move(validator);
  invalid_ = std::move(invalid);
}

void P_SquadDisplayer::DisplayUnits(const Units& units, const Units* invalid, bool disableAllUnits,
                                    bool hasClaims, const std::shared_ptr<Unit>& unitToLevelUp) {
  units_ = units;
  // A null pointer and an empty list differ: with null no unit is validated, while an empty list
  // still sends every unit through the validator.
  hasInvalid_ = invalid != nullptr;
  invalid_ = invalid ? *invalid : Units{};
  disableAllUnits_ = disableAllUnits;
  hasClaims_ = hasClaims;
  levelUpReference_ = unitToLevelUp;
  SortShown();
  // At least 1, as it divides below.
  const int perRow = rowTemplate_ ? std::max(1, rowTemplate_->GetItemsPerRow()) : 4;
  // Rounds up, so a partly filled row counts: 10 units at 4 per row give (10 + 3) / 4 = 3 rows,
  // and no units give 0.
  itemCount_ = static_cast<int>((units_.size() + static_cast<size_t>(perRow) - 1) /
                                static_cast<size_t>(perRow));
  if (content) {
    engine::Vector2 size = content->SizeDelta();
    // The content gets the height of the full list, though few rows exist, so that scrolling
    // covers all of it.
    size.y = static_cast<float>(itemCount_) * RowPitch();
    content->SetSizeDelta(size);
  }
  RefreshShownItems();
}

void P_SquadDisplayer::SortShown() {
  // The order of the two steps matters: sorting by power after the invalid units were moved to the
  // end would mix them in again.
  SquadUnitsOrder::Sort(units_, unitsOrder);
  if (hasInvalid_) SquadUnitsOrder::InvalidLast(units_, data_.UnitValidator, invalid_);
}

void P_SquadDisplayer::ChangeUnitsOrder() {
  unitsOrder = unitsOrder == EOrderType::POWER_DESCENDING ? EOrderType::POWER_ASCENDING
                                                          : EOrderType::POWER_DESCENDING;
  // The number of units is unchanged, so the content keeps its size and just the cards are bound
  // again.
  SortShown();
  RefreshShownItems();
}

// Distance between the tops of two neighbouring rows. Content height, row positions and the
// visible range all use it, so they stay in step; 300 stands in for the row height while there is
// no template or it has no rect.
float P_SquadDisplayer::RowPitch() const {
  float height = 300.f;
  if (rowTemplate_) {
    if (auto* rect = rowTemplate_->GetGameObject().GetComponent<engine::RectTransform>()) {
      height = rect->SizeDelta().y;
    }
  }
  return height + kRowSpacing;
}

void P_SquadDisplayer::RefreshShownItems() {
  // BindRows skips a list row that already has a view, so changed units, order or selection would
  // not show without first marking all views idle.
  for (size_t i = 0; i < rows_.size(); ++i) rowIndex_[i] = -1;
  BindRows();
}

void P_SquadDisplayer::UpdateLayout() {
  // No viewport has a height of -1. If setup is not finished, BindRows returns at once and this
  // value makes the first Update afterwards bind the rows.
  lastViewport_ = -1.f;
  BindRows();
}

void P_SquadDisplayer::ScrollTo(int row) {
  if (!content) return;
  engine::Vector2 position = content->AnchoredPosition();
  // A negative row counts as 0. With a pitch of 320, row 3 moves the content to y = 960, and
  // BindRows then starts at 960 / 320 = 3.
  position.y = static_cast<float>(std::max(0, row)) * RowPitch();
  content->SetAnchoredPosition(position);
  BindRows();
}

void P_SquadDisplayer::Update() {
  if (!initialized_ || !content) return;
  const float scroll = content->AnchoredPosition().y;
  const float height = viewport ? viewport->Size().y : 0.f;
  // Compares exactly, as BindRows stores the very values read here; an unmoved list costs no
  // binding.
  if (scroll != lastScroll_ || height != lastViewport_) BindRows();
}

void P_SquadDisplayer::BindRows() {
  if (!initialized_) return;
  const float pitch = RowPitch();
  // Pulled past its top, the list has a negative offset; it is treated as 0 so that first never
  // goes below 0.
  const float scroll = content ? std::max(0.f, content->AnchoredPosition().y) : 0.f;
  const float height = viewport ? viewport->Size().y : pitch * 6;
  // Stored unclamped. With the clamped value, Update would see a difference and bind again on
  // every frame while the list is held past its top.
  lastScroll_ = content ? content->AnchoredPosition().y : 0.f;
  // Without a viewport this is 0, as in Update, and not the six rows assumed above, for the same
  // reason.
  lastViewport_ = viewport ? viewport->Size().y : 0.f;
  const int first = static_cast<int>(std::floor(scroll / pitch));
  // With a pitch of 300, an offset of 650 and a height of 1200, first is 2 and last is ceil(1850 /
  // 300) = 7, one row past the lower edge. An empty list gives last = -1, so nothing is bound and
  // all views end up hidden.
  const int last = std::min(itemCount_ - 1, static_cast<int>(std::ceil((scroll + height) / pitch)));
  // Rows out of view go back to the idle ones.
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rowIndex_[i] >= 0 && (rowIndex_[i] < first || rowIndex_[i] > last)) rowIndex_[i] = -1;
  }
  // Views still in range keep their row and cards; just the list rows that came into view take an
  // idle one. No views are made here, so a list row that finds none idle stays without one.
  for (int index = first; index <= last; ++index) {
    bool bound = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (rowIndex_[i] == index) bound = true;
    }
    if (bound) continue;
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (rowIndex_[i] >= 0) continue;
      rowIndex_[i] = index;
      BindRow(*rows_[i], index);
      break;
    }
  }
  // Hiding waits until the end, so a view freed above and reused at once is not switched off in
  // between.
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rowIndex_[i] < 0 && rows_[i]) rows_[i]->SetVisible(false);
  }
}

void P_SquadDisplayer::BindRow(P_SquadDisplayerRow& row, int index) {
  if (index < 0 || units_.empty()) return;
  const int perRow = row.GetItemsPerRow();
  if (static_cast<size_t>(index) * static_cast<size_t>(perRow) >= units_.size()) return;
  if (auto* rect = row.GetGameObject().GetComponent<engine::RectTransform>()) {
    // Rows go downwards from the top of the content, hence the negative y.
    rect->SetAnchoredPosition({0.f, -static_cast<float>(index) * RowPitch()});
  }
  row.SetVisible(true);
  engine::Ref<P_SquadDisplayer> self(this);
  // The reference is checked at the tap, so a card that outlives the displayer does nothing.
  auto tap = [self](ASquadDisplayerCardContainer* slot) {
    if (self) self->OnUnitContainerClicked(slot);
  };
  for (int j = 0; j < perRow; ++j) {
    const size_t k =
        static_cast<size_t>(index) * static_cast<size_t>(perRow) + static_cast<size_t>(j);
    if (k >= units_.size()) {
      row.SetUnit(nullptr, j, nullptr, false, levelUpReference_);
      continue;
    }
    const std::shared_ptr<Unit>& unit = units_[k];
    bool valid = !disableAllUnits_;
    // The validator can only rule a unit out further; with disableAllUnits_ set it is not asked.
    if (valid && hasInvalid_ && data_.UnitValidator) valid = data_.UnitValidator(unit, invalid_);
    row.SetUnit(unit, j, tap, hasClaims_, levelUpReference_);
    ASquadDisplayerCardContainer* slot = row.GetContainerAt(j);
    if (!slot) continue;
    slot->SetValid(valid);
    // The slot may carry marks from the unit it showed before, so they are cleared before the
    // current selection is applied.
    slot->SetSelectedAsMain(false);
    slot->SetSelectedAsSecundary(false, -1);
    slot->SetGleamEffect(valid && gleamEnabled_);
    if (selection_.IsMain(*unit)) {
      slot->SetSelectedAsMain(true);
      continue;
    }
    const int picked = selection_.SecondaryIndex(*unit);
    if (picked >= 0) {
      // The index counts from 0 and the card's number from 1, so the first pick shows 1. Picked
      // cards do not gleam.
      slot->SetSelectedAsSecundary(true, picked + 1);
      slot->SetGleamEffect(false);
    }
    if (selection_.MultiMainIndex(*unit) >= 0) slot->SetSelectedAsMain(true);
  }
}

void P_SquadDisplayer::OnUnitContainerClicked(ASquadDisplayerCardContainer* slot) {
  // Comes before the slot check and regardless of the selection's answer, so each tap that gets
  // here completes the unit claim group, if a claims service is registered.
  if (auto claims = Containers::TryResolve<IUC_ClaimCompleted>()) {
    Server::ClaimGroup group;
    group.groupName = ClaimGroups::Unit;
    claims->GroupCompleted(group);
  }
  if (!slot || !slot->SlotUnit()) return;
  // A copy, because rebinding the grid below can put another unit into this slot.
  const std::shared_ptr<Unit> unit = slot->SlotUnit();
  // Must be read before Tap, which changes the selection: afterwards a newly picked unit could not
  // be told from one picked earlier. It limits the sound to picking, so deselecting is silent.
  const bool picksMain = selection_.Mode() == ESelectionTypeMode::MULTI_MAIN_SELECTION &&
                         selection_.MultiMainIndex(*unit) < 0;
  switch (selection_.Tap(unit)) {
    case SquadSelection::Report::Nothing:
      return;
    case SquadSelection::Report::Main:
      // Here and in the cases below, the grid is rebound before the callback, so whatever the
      // callback then changes in the grid is what stays on screen.
      RefreshShownItems();
      if (data_.OnMainUnitSelected) data_.OnMainUnitSelected(selection_.MainSelected());
      if (selection_.Mode() == ESelectionTypeMode::NONE && data_.OnMainUnitSelected) return;
      return;
    case SquadSelection::Report::Secondary:
      RefreshShownItems();
      if (data_.OnSecondaryUnitsSelected) {
        data_.OnSecondaryUnitsSelected(selection_.Secondary(), levelUpReference_);
      }
      return;
    case SquadSelection::Report::MultiMain:
      if (picksMain) home::Play(Sound::SelectUnit);
      RefreshShownItems();
      if (data_.OnMultiMainUnitsSelected) data_.OnMultiMainUnitsSelected(selection_.MultiMain());
      return;
  }
}

// Lets the owner remove a pick without a tap and reports it as a tap would. A unit that was not
// picked causes neither a redraw nor a callback.
void P_SquadDisplayer::DeselectSecundary(const std::shared_ptr<Unit>& unit) {
  if (selection_.DeselectSecondary(unit) == SquadSelection::Report::Nothing) return;
  RefreshShownItems();
  if (data_.OnSecondaryUnitsSelected) {
    data_.OnSecondaryUnitsSelected(selection_.Secondary(), levelUpReference_);
  }
}

// Redraws but does not call OnMainUnitSelected, so the owner can use it without being called back.
void P_SquadDisplayer::SetMainSelected(const std::shared_ptr<Unit>& unit) {
  selection_.SetMainSelected(unit);
  RefreshShownItems();
}

// Like the two methods below, changes the selection alone. Cards keep their marks until they are
// next bound, so the caller follows up with a refresh or DisplayUnits.
void P_SquadDisplayer::ClearMainSelection() {
  selection_.ClearMainSelection();
}
void P_SquadDisplayer::ClearSecundarySelection() {
  selection_.ClearSecondarySelection();
}
void P_SquadDisplayer::ClearMultiMainSelection() {
  selection_.ClearMultiMainSelection();
}

// Finds the view by its place in the list; a row scrolled out of range has none and gives null.
P_SquadDisplayerRow* P_SquadDisplayer::RowAt(int row) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rowIndex_[i] == row) return rows_[i];
  }
  return nullptr;
}

ASquadDisplayerCardContainer* P_SquadDisplayer::SlotOf(const Unit& unit) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Idle views are hidden but their slots still hold the units they last showed, so without this
    // check a hidden card could be returned.
    if (rowIndex_[i] < 0 || !rows_[i]) continue;
    for (int j = 0; j < rows_[i]->GetItemsPerRow(); ++j) {
      ASquadDisplayerCardContainer* slot = rows_[i]->GetContainerAt(j);
      // The slot found shows this unit just until the next binding, so the pointer should not be
      // kept.
      if (slot && slot->SlotUnit() && SquadSelection::Same(*slot->SlotUnit(), unit)) return slot;
    }
  }
  return nullptr;
}

void P_SquadDisplayer::Clear() {
  if (subscribed_) {
    // Object and method must match the ones bound in TryFinishSetup for the handler to be taken
    // off.
    ObjectPool::Get<UC_UserProgressionSubscription>()->UnSubscribe(
        UC_UserProgressionSubscription::Handler::Bind(this, &P_SquadDisplayer::OnUserProgression));
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Unsubscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_SquadDisplayer::OnSquad));
    subscribed_ = false;
  }
  selection_.ClearMainSelection();
  selection_.ClearSecondarySelection();
  selection_.ClearMultiMainSelection();
  // Releases the owner's callbacks and the validator, together with anything they hold.
  data_ = SquadDisplayerSetupData{};
  units_.clear();
  invalid_.clear();
  itemCount_ = 0;
  gleamEnabled_ = false;
  // With itemCount_ already at 0 the visible range is empty, so this hides every row; it has to
  // come after the reset.
  RefreshShownItems();
}

// The subscriptions are bound to the plain this pointer, unlike the load callbacks with their
// checked reference, so they must end before the object does.
void P_SquadDisplayer::OnDestroy() {
  Clear();
}

}  // namespace zq
