// P_LineUpStats: one line-up's field-area values, from a Field snapshot: every field position of
// the template shows its area's offence or defence value. A comparison with another line-up shows
// the other's values styled better or worse; the filters show offence only, defence only or both.
//
//   stats->Setup(Field(*lineUp));
//   stats->AddComparision(*otherLineUp);   // values of the other line-up, styled by difference
//   stats->ShowAttackField();              // offence positions only
#pragma once

#include <optional>
#include <vector>

#include "match/engine/lineup/area.h"
#include "match/engine/lineup/line_up.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/lineup_stats/p_field_position.h"

namespace zq {

class P_LineUpStats : public engine::Component {
 public:
  static constexpr bool IS_OFFENSE = true;
  static constexpr bool IS_DEFENCE = false;

  static void DescribeFields(engine::FieldList<P_LineUpStats>& f) {
    f.Add("_stats", &P_LineUpStats::_stats);
  }

  void Setup(const Field& field);
  void AddComparision(const ILineUp& lineUp);
  // Without a field set, nothing happens.
  void CleanComparision();
  void ShowDefenceField();
  void ShowAttackField();
  void ShowBothStats();
  const std::optional<Field>& field() const { return _helper; }

  std::vector<engine::Ref<P_FieldPosition>> _stats;

 private:
  void UpdateValues();
  std::vector<P_FieldPosition*> GetFilteredStats(bool isOffense) const;
  static void SetVisible(const std::vector<P_FieldPosition*>& positions, bool visible);

  std::optional<Field> _helper;
};

}  // namespace zq
