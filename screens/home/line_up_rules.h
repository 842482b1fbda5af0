// The line-up editor's arithmetic, apart from its views so that it can be checked on its own:
// the anchors synergy arrows and lines attach to, the narrowing field overlay, the star row of a
// slot, the better-or-worse styling of the power numbers, the synergy sound, the drop target of
// a dragged card and the extra substitution rules of league line-ups.
//
//   lineup::ArrowAnchorIndices(1, 0);                 // {7, 3}: own-goal edge to attack edge
//   lineup::FindDropTarget(dragged, rects, 0.75f);    // lowest overlapping slot, or -1
//
// Not for drawing: the views (P_SynergyFeedback, P_LineUpField...) call these.
#pragma once

#include <memory>
#include <vector>

#include "frame/global/global_values.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/ui_types.h"

namespace zq {

class LeagueEntity;
class LineUp;
class Unit;

namespace lineup {

// The from and to indices into a slot's eight anchor points: 3 on the edge toward the attack,
// 7 toward the own goal, 1 on the side of the lower columns, 5 of the higher ones, and the
// corners 0 (between 7 and 1), 2 (1-3), 4 (3-5) and 6 (5-7).
struct AnchorPair {
  int from = 0;
  int to = 0;
  bool operator==(const AnchorPair&) const = default;
};

// An arrow from a slot to another, by line difference (from - to) and column difference.
AnchorPair ArrowAnchorIndices(int lineDiff, int columnDiff);
// The anchor a line into a field area leaves from, by the slot's line (the column is not used).
int AreaAnchorIndex(int slotColumnFrom, int lineFrom, EFieldAreas areaTo);

// The field overlay is a trapezoid narrowing toward the attack: its width at local height y.
float FieldWidthAtY(float y);
// Where a line from `originLocal` (overlay space) into the area ends, in overlay space: on the
// area's edge, keeping the origin's relative position across the field's width.
engine::Vector2 AreaAnchorLocal(engine::Vector2 originLocal, int toArea);

// The x of star j of a centred row of `shown` stars of width `starWidth` with gaps of 2, in a
// row `ownWidth` wide.
float StarX(int j, int shown, float starWidth, float ownWidth);

// A shown number against its baseline.
enum class EValueChange { NORMAL, BETTER, WORSE };
EValueChange ValueChangeOf(int difference);
// What the power numbers show for a line-up that does not fit its league.
inline constexpr const char* kNotFittingValueText = "----";

// Nearest whole number, halves to even.
int RoundHalfToEven(float value);

// The sound a synergy refresh plays, from the previous count of active synergies to the new.
enum class ESynergySound { NONE, ON, OFF };
ESynergySound SynergySoundFor(int previousActive, int active);

// A card slot as the drop search sees it.
struct DropCandidate {
  int slotId = 0;
  bool hasUnit = false;
  bool dragEnabled = false;
  engine::Rect card;  // world space
};
// The rectangle scaled about its own centre.
engine::Rect ScaledAboutCentre(const engine::Rect& rect, float scale);
// The slot a card dropped with rectangle `dragged` swaps with: the first candidate in list
// order, other than the dragged slot, holding a unit with drag and drop on, whose rectangle
// overlaps the dragged one once both are scaled by `scale`; -1 when none.
int FindDropTarget(int draggedSlotId, const engine::Rect& dragged,
                   const std::vector<DropCandidate>& candidates, float scale);

using Units = std::vector<std::shared_ptr<Unit>>;

// The league rules of a substitution: the shown league line-up, the unit going out (null for
// an empty slot), the stored league line-up (read at half time), the player's active normal
// line-up, and whether a match is being played.
struct LeagueSubstitution {
  const LeagueEntity* league = nullptr;
  const LineUp* shown = nullptr;
  const Unit* outgoing = nullptr;
  const LineUp* registered = nullptr;
  const LineUp* nonLeagueActive = nullptr;
  bool atHalfTime = false;
};
// Adds the squad units a league forbids: those that do not fit it (at half time only when the
// stored league line-up lacks them) and second cards of a player on the line-up.
void AddLeagueInvalidUnits(Units& invalid, const Units& squad, const LeagueSubstitution& rules);
// Takes units off the list again where the normal line-up seats the same player on the same
// slot of both line-ups.
void RemoveLeagueAllowedUnits(Units& invalid, const LeagueSubstitution& rules);

// Whether a slot's unit shows as fitting: always once enrolled, in a match, on an empty slot
// and outside leagues; else by the league's requirements.
bool SlotFits(bool userEnrolled, bool onMatch, const Unit* unit, const LeagueEntity* league);

}  // namespace lineup
}  // namespace zq
