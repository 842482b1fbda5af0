// P_LineUpsComparison: the marker on the better side of each pair of shown values (player side
// first). CompareLineups hides both markers of every pair, then shows the one whose text shows
// the greater integer; equal values (a "----" counts as 0) show neither.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "ui/lineup_stats/p_stat_text.h"

namespace zq {

class P_LineUpsComparison : public engine::Component {
 public:
  struct StatToCompare {
    engine::Ref<P_StatText> Stat1;
    engine::Ref<engine::Image> Stat1Image;
    engine::Ref<P_StatText> Stat2;
    engine::Ref<engine::Image> Stat2Image;
  };

  static void DescribeFields(engine::FieldList<P_LineUpsComparison>& f) {
    f.Add("_statToCompare", &P_LineUpsComparison::_statToCompare);
  }

  void CompareLineups();

  std::vector<StatToCompare> _statToCompare;
};

}  // namespace zq

namespace engine {

// A pair in a template: {"Stat1": path, "Stat1Image": path, "Stat2": path, "Stat2Image": path}.
template <>
struct FieldCodec<zq::P_LineUpsComparison::StatToCompare> {
  using T = zq::P_LineUpsComparison::StatToCompare;
  static bool Read(FieldReader& r, const nlohmann::json& j, T& out) {
    if (!j.is_object()) return r.Expected("object", j);
    return r.ReadMember(j, "Stat1", out.Stat1) && r.ReadMember(j, "Stat1Image", out.Stat1Image) &&
           r.ReadMember(j, "Stat2", out.Stat2) && r.ReadMember(j, "Stat2Image", out.Stat2Image);
  }
  static void Copy(const T& from, T& to, const FieldCopyContext& ctx) {
    FieldCodec<Ref<zq::P_StatText>>::Copy(from.Stat1, to.Stat1, ctx);
    FieldCodec<Ref<Image>>::Copy(from.Stat1Image, to.Stat1Image, ctx);
    FieldCodec<Ref<zq::P_StatText>>::Copy(from.Stat2, to.Stat2, ctx);
    FieldCodec<Ref<Image>>::Copy(from.Stat2Image, to.Stat2Image, ctx);
  }
};

}  // namespace engine
