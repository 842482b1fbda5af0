/*
 * Evaluates keyframe curves and measures the field geometry from the named objects of a field
 * template.
 */
#include "match/scene/field_types.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

float KeyframeCurve::Evaluate(float t) const {
  if (keys.empty()) return t;
  if (t <= keys.front().first) return keys.front().second;
  // Finds the first key at or after t and interpolates from the one before: keys (0, 0) and (0.5,
  // 10) give 5 at t = 0.25. Where two keys share a time, that exact time reads the first key's
  // value and later times start from the second's.
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& [t1, v1] = keys[i];
    if (t <= t1) {
      const auto& [t0, v0] = keys[i - 1];
      const float span = t1 - t0;
      return span <= 0 ? v1 : v0 + (v1 - v0) * ((t - t0) / span);
    }
  }
  return keys.back().second;
}

namespace {

const engine::RectTransform* RectOf(const engine::GameObject& field, const char* name) {
  const engine::GameObject* o = field.Find(name);
  return o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr;
}

FieldRect GoalSideRect(const engine::RectTransform* r, float goalLine) {
  if (r == nullptr) return {};
  const engine::Vector2 size = r->Size();
  // The anchored x is taken as the centre, so x 10 with width 4 gives a left edge of 8.
  return {r->AnchoredPosition().x - size.x / 2, goalLine, size.x, size.y};
}

}  // namespace

GamePlayFieldNumbers ReadFieldNumbers(const engine::GameObject& field) {
  GamePlayFieldNumbers n;
  if (const engine::RectTransform* area = RectOf(field, "PlayArea")) {
    n.MidfieldPosition = area->AnchoredPosition();
    n.FieldWidth = area->Size().x / 2;
    n.FieldHeight = area->Size().y / 2;
  }
  // The goal lines derive from the play area, which must therefore be read first; without it both
  // are 0.
  const float bottom = n.MidfieldPosition.y - n.FieldHeight;
  const float top = n.MidfieldPosition.y + n.FieldHeight;
  n.PlayerGoal = GoalSideRect(RectOf(field, "PlayerGoal"), bottom);
  n.OpponentGoal = GoalSideRect(RectOf(field, "OpponentGoal"), top);
  n.PlayerGoalSmallArea = GoalSideRect(RectOf(field, "PlayerGoalSmallArea"), bottom);
  n.OpponentGoalSmallArea = GoalSideRect(RectOf(field, "OpponentGoalSmallArea"), top);
  return n;
}

}  // namespace zq
