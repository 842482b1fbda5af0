/*
 * Keeps one side's tokens on the field. Setup stores what the tokens need, computes the area
 * rectangles and loads the token template; the units of the line-up then become pooled tokens,
 * filed by slot in _lineUpGameplayUnits and by grid cell in rows_. GotoFieldArea moves the rows of
 * one area and records the tokens it moved in _validUnitsForCurrentPlay, from which
 * GetCurrentValidUnits answers. These lists hold bare pointers to pooled tokens, so they are
 * emptied or refilled whenever the tokens are recycled.
 */
#include "match/scene/p_team_manager.h"

#include <algorithm>
#include <utility>

#include "backend/assets/uc_load_asset.h"
#include "frame/errors/zq_error.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/random/random_selection.h"
#include "platform/engine/sibling_order.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

// Built on first use and kept until the program ends, so the address Setup stores in library_
// stays valid.
const GameplayUnitLibrary& DefaultLibrary() {
  static const GameplayUnitLibrary library = GameplayUnitLibrary::Default();
  return library;
}

using Grid = GlobalValues::Formation;

// Answers null when the load fails or has not answered by the return; Setup then stops before
// placing tokens.
std::shared_ptr<P_GameplayUnit> LoadFromBundle() {
  // An answer after the return (a bundle not open yet) lands in a slot of its own.
  auto loaded = std::make_shared<std::shared_ptr<P_GameplayUnit>>();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_GameplayUnit>("gameplay", "GameplayUnit", LoadingAssetType::Synchronous)
      .OnSuccess([loaded](const std::shared_ptr<P_GameplayUnit>& t) { *loaded = t; })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  return *loaded;
}

// One loader shared by all teams. As a function-local static it is built on first use, whatever
// order the program's globals are built in.
P_TeamManager::TemplateLoader& Loader() {
  static P_TeamManager::TemplateLoader loader = &LoadFromBundle;
  return loader;
}

}  // namespace

void P_TeamManager::DescribeFields(engine::FieldList<P_TeamManager>& f) {
  f.Add("playerType", &P_TeamManager::playerType)
      .Add("unitContainer", &P_TeamManager::unitContainer)
      .Add("outOfFieldPositionReference", &P_TeamManager::outOfFieldPositionReference)
      .Add("areas", &P_TeamManager::areas)
      .Add("outOfFieldPosition", &P_TeamManager::outOfFieldPosition);
}

// An empty loader restores the bundle loader, so Setup never calls an empty function. A change
// takes effect at a team's next Setup.
void P_TeamManager::SetTemplateLoader(TemplateLoader loader) {
  Loader() = loader ? std::move(loader) : TemplateLoader(&LoadFromBundle);
}

// random, fieldNumbers and library are kept as bare pointers and handed on to the tokens, so the
// caller must keep them alive as long as the team is in use.
void P_TeamManager::Setup(std::shared_ptr<LineUp> lineUp, FGRandom* random,
                          const GamePlayFieldNumbers* fieldNumbers,
                          std::shared_ptr<const GameplayAnimationParams> params,
                          const GameplayUnitLibrary* library) {
  _lineUp = std::move(lineUp);
  _random = random;
  _fieldNumbers = fieldNumbers;
  params_ = std::move(params);
  library_ = library != nullptr ? library : &DefaultLibrary();
  // Room for the largest area: defense and midfield have three rows of five cells each.
  _validUnitsForCurrentPlay.reserve(15);
  _tempUnitList.reserve(20);
  // Done before the template is loaded, so GetFieldAreaRect answers even when the load fails.
  BuildFieldAreaRects();
  template_ = Loader()();
  if (!template_) {
    LoggerUtil::LogError(LoggerTags::MatchSimulation,
                         "The token template GameplayUnit did not load");
    // Leaves the team without new tokens, and OnSetupComplete is not raised.
    return;
  }
  if (!_unitPrefabHelper) _unitPrefabHelper = ObjectPool::Get<PrefabPoolHelper<P_GameplayUnit>>();
  // The helper gets a bare pointer; template_ shares ownership of the object behind it.
  _unitPrefabHelper->RegisterPrefab(template_.get());
  InstantiateUnitsOnInitialPosition();
  OnSetupComplete();
}

// Swaps the line-up after Setup, reusing its random source, params and library. The old tokens go
// back to the pool before new ones are taken. OnSetupComplete is not raised again.
void P_TeamManager::UpdateLineUp(std::shared_ptr<LineUp> lineUp) {
  _lineUp = std::move(lineUp);
  RecycleTokens();
  InstantiateUnitsOnInitialPosition();
}

void P_TeamManager::RecycleTokens() {
  if (_unitPrefabHelper) _unitPrefabHelper->RecycleAllInstances();
}

// The pointer lists are emptied along with the recycling, since their tokens now belong to the
// pool. The line-up and the helper stay, so a later UpdateLineUp can place tokens again.
void P_TeamManager::Clear() {
  RecycleTokens();
  for (Units& row : rows_) row.fill(engine::Ref<P_GameplayUnit>());
  _lineUpGameplayUnits.clear();
  _validUnitsForCurrentPlay.clear();
  _tempUnitList.clear();
}

// A row whose rectangle is missing from areas counts as lying at the origin.
engine::Vector2 P_TeamManager::RowPosition(ERow row) const {
  if (static_cast<size_t>(row) >= areas.size() || !areas[row]) return {};
  return areas[row]->AnchoredPosition();
}

void P_TeamManager::BuildFieldAreaRects() {
  // Takes the anchored position as the rectangle's centre: sign -1 gives the bottom-left corner,
  // +1 the top-right one.
  auto corner = [this](ERow row, float sign) {
    if (static_cast<size_t>(row) >= areas.size() || !areas[row]) return engine::Vector2{};
    return areas[row]->AnchoredPosition() + areas[row]->Size() * (0.5f * sign);
  };
  // x and width from the bottom-left and top-right corners; y is the top edge.
  auto rect = [&](ERow bottom, ERow top) {
    // For example, a bottom row centred at (0, -300) and a top row at (0, 100), both 1000 x 200,
    // give b = (-500, -400) and t = (500, 200): x -500, y 200, width 1000, height 600.
    const engine::Vector2 b = corner(bottom, -1);
    const engine::Vector2 t = corner(top, 1);
    return FieldRect(b.x, t.y, t.x - b.x, t.y - b.y);
  };
  // The two sides face each other, so the row that is lowest for the player is highest for the
  // opponent; the arguments swap to keep the height positive.
  if (playerType == EPlayerType::PLAYER) {
    fieldAreaRects_.defenseRect = rect(defense_Goalkeeper, defense_DefenseMidfield);
    fieldAreaRects_.midfieldRect = rect(midfield_DefenseMidfield, midfield_MidfieldAttack);
    fieldAreaRects_.attackRect = rect(attack_MidfieldAttack, attack_Attack);
  } else {
    fieldAreaRects_.defenseRect = rect(defense_DefenseMidfield, defense_Goalkeeper);
    fieldAreaRects_.midfieldRect = rect(midfield_MidfieldAttack, midfield_DefenseMidfield);
    fieldAreaRects_.attackRect = rect(attack_Attack, attack_MidfieldAttack);
  }
}

FieldRect P_TeamManager::GetFieldAreaRect(EFieldAreas area) const {
  switch (area) {
    case EFieldAreas::ATTACK:
      return fieldAreaRects_.attackRect;
    case EFieldAreas::MIDFIELD:
      return fieldAreaRects_.midfieldRect;
    case EFieldAreas::DEFENSE:
      return fieldAreaRects_.defenseRect;
  }
  return {};
}

void P_TeamManager::InstantiateUnitsOnInitialPosition() {
  // The rows are emptied first, so a missing line-up or helper leaves no pointers to recycled
  // tokens behind.
  for (Units& row : rows_) row.fill(engine::Ref<P_GameplayUnit>());
  _lineUpGameplayUnits.clear();
  _lineUpGameplayUnits.reserve(Grid::FORMATION_SIZE);
  if (!_lineUp || !_unitPrefabHelper) return;
  const LineUp::Units& units = _lineUp->GetUnits();
  engine::GameObject* parent = unitContainer ? &unitContainer->GetGameObject() : &GetGameObject();
  for (int slot = 0; slot < Grid::FORMATION_SIZE; ++slot) {
    // The conditional yields a temporary pointer; binding it to a const reference keeps it alive
    // for this pass of the loop.
    const std::shared_ptr<Unit>& unit =
        static_cast<size_t>(slot) < units.size() ? units[slot] : nullptr;
    if (!unit) {
      // An empty slot still gets an entry, so that the index in this list equals the slot number,
      // which AddToAreaFromSynergy relies on.
      _lineUpGameplayUnits.push_back(nullptr);
      continue;
    }
    P_GameplayUnit* token = _unitPrefabHelper->GetNewInstance(parent);
    if (token == nullptr) {
      _lineUpGameplayUnits.push_back(nullptr);
      continue;
    }
    token->SetInfo(unit, playerType, _random, _fieldNumbers, params_, library_);
    _lineUpGameplayUnits.push_back(token);
    AddToArea(token, slot);
  }
  // Runs after the slot loop because a synergy looks its token up by slot and may replace the
  // token already in a cell; with two synergies for one cell the later wins.
  for (const SynergyFeedbackData& d : _lineUp->GetSynergyFeedbackData()) {
    if (d.condition.isActive && d.modifier.isArea)
      AddToAreaFromSynergy(d.modifier.slotFrom, d.modifier.slotTo);
  }
  // Each call clears the valid list and moves its rows, so the order counts: with MIDFIELD last,
  // tokens that belong to two areas end at their midfield spot and the valid list holds the
  // midfield tokens.
  GotoFieldArea(EFieldAreas::ATTACK, true);
  GotoFieldArea(EFieldAreas::DEFENSE, true);
  GotoFieldArea(EFieldAreas::MIDFIELD, true);
}

void P_TeamManager::AddToArea(P_GameplayUnit* token, int slot) {
  const int column = Grid::GetSlotColumn(slot);
  // A row has five cells, so a column outside 0 to 4 would index past the array.
  if (column < 0 || column > 4) return;
  switch (Grid::GetSlotRow(slot)) {
    case ERowAreas::GOAL_KEEPER:
      rows_[defense_Goalkeeper][column] = token;
      break;
    case ERowAreas::DEFENSE:
      rows_[defense_Defense][column] = token;
      break;
    case ERowAreas::DEFENSE_MIDFIELD:
      rows_[defense_DefenseMidfield][column] = token;
      rows_[midfield_DefenseMidfield][column] = token;
      break;
    case ERowAreas::MIDFIELD:
      rows_[midfield_Midfield][column] = token;
      break;
    case ERowAreas::MIDFIELD_ATTACK:
      rows_[midfield_MidfieldAttack][column] = token;
      rows_[attack_MidfieldAttack][column] = token;
      break;
    case ERowAreas::ATTACK:
      rows_[attack_Attack][column] = token;
      break;
    default:
      break;
  }
}

// slotFrom is a slot number, but slotTo holds an EFieldAreas value. The token keeps the cells it
// already has and gains one in the target area, in the same column.
void P_TeamManager::AddToAreaFromSynergy(int slotFrom, int slotTo) {
  if (slotFrom < 0 || slotFrom >= static_cast<int>(_lineUpGameplayUnits.size())) return;
  P_GameplayUnit* token = _lineUpGameplayUnits[slotFrom];
  const int column = Grid::GetSlotColumn(slotFrom);
  if (token == nullptr || column < 0 || column > 4) return;
  const ERowAreas from = Grid::GetSlotRow(slotFrom);
  switch (static_cast<EFieldAreas>(slotTo)) {
    case EFieldAreas::ATTACK:
      rows_[attack_MidfieldAttack][column] = token;
      break;
    case EFieldAreas::DEFENSE:
      rows_[defense_DefenseMidfield][column] = token;
      break;
    case EFieldAreas::MIDFIELD:
      // The row depends on where the token comes from: a defender joins the rear midfield row, an
      // attacker the front one. Tokens from other rows gain nothing.
      if (from == ERowAreas::DEFENSE) rows_[midfield_DefenseMidfield][column] = token;
      if (from == ERowAreas::ATTACK) rows_[midfield_MidfieldAttack][column] = token;
      break;
  }
}

// row picks the cells and the rectangle, rowArea the matching formation row, so callers must pass
// a pair that belongs together.
void P_TeamManager::PositionUnitsInRow(ERow row, ERowAreas rowArea, bool instant) {
  const engine::Vector2 rowPosition = RowPosition(row);
  for (int index = 0; index < 5; ++index) {
    P_GameplayUnit* token = rows_[row][index].Get();
    if (token == nullptr) continue;
    // The slot of the cell, not of the token: a token added by a synergy takes the formation
    // offset of the cell it fills here.
    const int slot = Grid::RowIndexToSlotIndex(rowArea, index);
    // Spreads the five columns about the row's centre: index 0 lies at -437.7, index 2 at -0.1 and
    // index 4 at 437.5.
    engine::Vector2 base =
        rowPosition + engine::Vector2(static_cast<float>(index) * 218.8f - 437.7f, 0);
    const auto& formation = _lineUp ? _lineUp->formation() : nullptr;
    if (formation && slot >= 0 && static_cast<size_t>(slot) < formation->slotsOffset.size()) {
      base += engine::Vector2(formation->slotsOffset[slot].x, formation->slotsOffset[slot].y);
    }
    // Clamped after the random shift, since the shift itself could leave the field.
    const FieldPoint target = token->ClampInsideField(token->GetRandomPositionAround(base));
    token->MoveTo(target, instant, true);
    _validUnitsForCurrentPlay.push_back(token);
  }
}

// The answer refers to the member list, which the next call clears. After several calls in a row
// only the tokens of the last area are valid.
const P_TeamManager::UnitList& P_TeamManager::GotoFieldArea(EFieldAreas area, bool instant) {
  _validUnitsForCurrentPlay.clear();
  switch (area) {
    case EFieldAreas::ATTACK:
      PositionUnitsInRow(attack_MidfieldAttack, ERowAreas::MIDFIELD_ATTACK, instant);
      PositionUnitsInRow(attack_Attack, ERowAreas::ATTACK, instant);
      break;
    case EFieldAreas::MIDFIELD:
      PositionUnitsInRow(midfield_DefenseMidfield, ERowAreas::DEFENSE_MIDFIELD, instant);
      PositionUnitsInRow(midfield_Midfield, ERowAreas::MIDFIELD, instant);
      PositionUnitsInRow(midfield_MidfieldAttack, ERowAreas::MIDFIELD_ATTACK, instant);
      break;
    case EFieldAreas::DEFENSE:
      PositionUnitsInRow(defense_Goalkeeper, ERowAreas::GOAL_KEEPER, instant);
      PositionUnitsInRow(defense_Defense, ERowAreas::DEFENSE, instant);
      PositionUnitsInRow(defense_DefenseMidfield, ERowAreas::DEFENSE_MIDFIELD, instant);
      break;
  }
  return _validUnitsForCurrentPlay;
}

// Works on a copy, so leaving out the keeper does not change the valid list. GetKickOffUnit and
// PlayIntroduction overwrite the same scratch list, so callers that need it longer must copy it.
const P_TeamManager::UnitList& P_TeamManager::GetCurrentValidUnits(bool excludeGoalKeeper) {
  _tempUnitList = _validUnitsForCurrentPlay;
  if (excludeGoalKeeper) {
    P_GameplayUnit* keeper = GetGoalKeeper();
    std::erase(_tempUnitList, keeper);
  }
  return _tempUnitList;
}

P_GameplayUnit* P_TeamManager::GetGoalKeeper() const {
  for (const auto& token : rows_[defense_Goalkeeper]) {
    if (token) return token.Get();
  }
  return nullptr;
}

// Looks from the front midfield row backwards and draws only among the first row that has tokens.
// With the front row empty and two tokens in the middle row, the draw is between those two.
P_GameplayUnit* P_TeamManager::GetKickOffUnit() {
  _tempUnitList.clear();
  for (ERow row : {midfield_MidfieldAttack, midfield_Midfield, midfield_DefenseMidfield}) {
    for (const auto& token : rows_[row]) {
      if (token) _tempUnitList.push_back(token.Get());
    }
    if (!_tempUnitList.empty()) break;
  }
  if (_tempUnitList.empty()) {
    // Without a midfield the first token in slot order kicks off (no draw), so the play that
    // follows always has a holder.
    LoggerUtil::LogWarning(LoggerTags::MatchSimulation, "LineUp has no units in Midfield!");
    for (P_GameplayUnit* token : _lineUpGameplayUnits) {
      if (token != nullptr) return token;
    }
    return nullptr;
  }
  return RandomSelection::SelectRandomItem(*_random, _tempUnitList);
}

P_GameplayUnit* P_TeamManager::PlayIntroduction(bool hasBallControl, FieldPoint midfield) {
  // Picked before the list below is built, because GetKickOffUnit fills the same scratch list.
  P_GameplayUnit* kickOff = hasBallControl ? GetKickOffUnit() : nullptr;
  _tempUnitList.clear();
  for (ERow row : {midfield_MidfieldAttack, midfield_Midfield, midfield_DefenseMidfield}) {
    for (const auto& token : rows_[row]) {
      if (token) _tempUnitList.push_back(token.Get());
    }
  }
  // A kick-off token from outside the midfield (a line-up without one) enters with the others.
  if (kickOff != nullptr &&
      std::find(_tempUnitList.begin(), _tempUnitList.end(), kickOff) == _tempUnitList.end()) {
    _tempUnitList.push_back(kickOff);
  }
  for (P_GameplayUnit* token : _tempUnitList) {
    if (token == kickOff) {
      // Subtracting the foot offset puts the token's feet, not its origin, on the midfield point.
      token->MoveTo(midfield - token->GetFootPosition(), true, false);
      token->SetBallControl(true, false);
    }
    token->EnterField(outOfFieldPosition);
  }
  return kickOff;
}

void P_TeamManager::SetBallControl() {
  // Drawn above the other team: every other sibling goes before it, in its own order.
  engine::GameObject* parent = GetGameObject().Parent();
  if (parent == nullptr) return;
  // Collected first, because moving siblings changes the indices the loop reads.
  std::vector<engine::GameObject*> others;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    if (parent->Child(i) != &GetGameObject()) others.push_back(parent->Child(i));
  }
  // Going backwards keeps the order: for others A, B, C, moving C, then B, then A to the front
  // gives A, B, C and then this team.
  for (auto it = others.rbegin(); it != others.rend(); ++it) engine::SetAsFirstSibling(**it);
}

void P_TeamManager::SetGameSpeed(float scale) {
  // Uses the slot list rather than rows_, where a token of two areas would come up twice.
  for (P_GameplayUnit* token : _lineUpGameplayUnits) {
    if (token != nullptr) token->SetGameSpeed(scale);
  }
}

void P_TeamManager::GoToOutOfField() {
  const FieldPoint target =
      outOfFieldPositionReference ? outOfFieldPositionReference->AnchoredPosition() : FieldPoint{};
  for (P_GameplayUnit* token : _lineUpGameplayUnits) {
    if (token == nullptr) continue;
    // The ball is released before the token is sent off. Without a position reference the target
    // is a default FieldPoint.
    token->SetBallControl(false, false);
    token->MoveToEndOfTime(target, false, false);
  }
}

}  // namespace zq
