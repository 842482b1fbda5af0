// P_MatchStats: the stat duel of the match HUD. For every presentation play it shows which
// area value of each side is compared (the pairs the simulation rolls), both numbers and the
// player's share in the duel bar. Both line-ups are those the match started with.
//
// Both values 0 put the bar at one half.
#pragma once

#include <memory>
#include <utility>

#include "match/engine/lineup/line_up.h"
#include "match/engine/simulation/play_data.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/match_stats_comparer_bar_view.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "ui/animators/canvas_group_animator.h"
#include "ui/animators/rect_transform_animator.h"
#include "ui/counters/text_incrementer.h"
#include "ui/libraries/unit_stat_icon_library.h"

namespace zq {

struct TeamPossessionInfo {
  EFieldAreas FieldArea = EFieldAreas::MIDFIELD;
  EStatType StatType = EStatType::ATTACK;
  bool operator==(const TeamPossessionInfo&) const = default;
};

struct BallPossessionInfo {
  TeamPossessionInfo PlayerInfo;
  TeamPossessionInfo OpponentInfo;
};

class P_MatchStats : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_MatchStats>& f);

  // The compared pairs of a play; a side or area outside the table is a programming error
  // (out_of_range naming "ballOwner" or "ballLocation").
  static BallPossessionInfo GetBallPossessionInfo(EPlayerType ballOwner, EFieldAreas ballLocation);
  // p / (p + o) clamped to [0, 1]; one half when both are 0.
  static float BarShare(float p, float o);

  void Setup(std::shared_ptr<LineUp> playerLineUp, std::shared_ptr<LineUp> opponentLineUp,
             EFieldAreas initialArea,
             std::shared_ptr<const GameplayAnimationParams> params = nullptr,
             const UnitStatIconLibrary* icons = nullptr);
  void SetGameSpeed(float scale);
  void SetFieldAreaValues(EPlayerType ballOwner, EFieldAreas fieldArea);
  // The values the last play compared (player, opponent).
  std::pair<float, float> LastValues() const { return lastValues_; }

  engine::Ref<TextCounterAnimator> playerStatAnimator;
  engine::Ref<TextCounterAnimator> opponentStatAnimator;
  engine::Ref<RectTransformAnimator> playerStatRectAnimator;
  engine::Ref<RectTransformAnimator> opponentStatRectAnimator;
  engine::Ref<CanvasGroupAnimator> playerStatCanvasAnimator;
  engine::Ref<CanvasGroupAnimator> opponentStatCanvasAnimator;
  engine::Ref<engine::Image> playerStatIcon;
  engine::Ref<engine::Image> opponentStatIcon;
  engine::Ref<MatchStatsComparerBarView> _statsBarView;

 private:
  void AnimateIcon(engine::Image* icon, RectTransformAnimator* rect, CanvasGroupAnimator* alpha,
                   EStatType stat);
  const GameplayAnimationParams& Params() const;

  std::shared_ptr<const GameplayAnimationParams> params_;
  const UnitStatIconLibrary* icons_ = nullptr;
  std::shared_ptr<LineUp> playerLineUp_;
  std::shared_ptr<LineUp> opponentLineUp_;
  float gameSpeedScale_ = 1;
  std::pair<float, float> lastValues_{0, 0};
};

}  // namespace zq
