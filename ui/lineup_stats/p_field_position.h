// P_FieldPosition: the offence or the defence value of one field area of a line-up, shown by its
// P_StatText.
#pragma once

#include "match/engine/lineup/area.h"
#include "match/engine/simulation/play_data.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/lineup_stats/p_stat_text.h"

namespace zq {

class P_FieldPosition : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_FieldPosition>& f) {
    f.Add("_text", &P_FieldPosition::_text)
        .Add("_type", &P_FieldPosition::_type)
        .Add("_isOffense", &P_FieldPosition::_isOffense);
  }

  bool IsOffense() const { return _isOffense; }
  void SetVisible(bool visible) { GetGameObject().SetActive(visible); }
  void UpdateStat(const Field& field) {
    if (_text) _text->SetStat(field.GetStat(_type, _isOffense));
  }

  engine::Ref<P_StatText> _text;
  EFieldAreas _type = EFieldAreas::DEFENSE;
  bool _isOffense = true;
};

}  // namespace zq
