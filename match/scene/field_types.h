// The match field's value types: the field geometry the scene sets up (GamePlayFieldNumbers),
// one team's three field-area rectangles (FieldAreaRects), the curves of one ball flight
// (BallMovementCurves) and the small keyframe curve they are made of.
//
// Coordinates are the field's UI units: the midfield spot is MidfieldPosition, the player's goal
// at the bottom (low y), the opponent's at the top. A rectangle is x, y (its minimum corner unless
// said otherwise), width and height.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/ui/ui_types.h"

namespace engine {
class GameObject;
}

namespace zq {

using FieldPoint = engine::Vector2;
using FieldRect = engine::Rect;

struct GamePlayFieldNumbers {
  FieldRect PlayerGoal;
  FieldRect OpponentGoal;
  FieldRect PlayerGoalSmallArea;
  FieldRect OpponentGoalSmallArea;
  // Half extents of the field around the midfield spot.
  float FieldWidth = 0;
  float FieldHeight = 0;
  FieldPoint MidfieldPosition;
};

// One team's field areas; each rectangle's y is its top edge (see P_TeamManager).
struct FieldAreaRects {
  FieldRect attackRect;
  FieldRect midfieldRect;
  FieldRect defenseRect;
};

// A piecewise-linear curve over keys (time, value), times ascending; empty reads as the
// identity, one key as a constant. Times outside the keys take the nearest key's value.
struct KeyframeCurve {
  std::vector<std::pair<float, float>> keys;

  bool Empty() const { return keys.empty(); }
  float Evaluate(float t) const;
};

struct BallMovementCurves {
  KeyframeCurve xMovement;
  KeyframeCurve yMovement;
  KeyframeCurve scale;
};

// The field geometry of a field template: the lined area "PlayArea" (its centre the midfield
// spot, half its size the field's half extents), the goals "PlayerGoal" / "OpponentGoal" and the
// small areas "PlayerGoalSmallArea" / "OpponentGoalSmallArea", all children of one parent, in
// that parent's coordinates. A goal or small area rectangle takes its object's x, width and
// height, and for y the goal line of its side (the lined area's bottom edge for the player's,
// whose goal is at the bottom, its top edge for the opponent's). Missing objects read as zero.
GamePlayFieldNumbers ReadFieldNumbers(const engine::GameObject& field);

}  // namespace zq
