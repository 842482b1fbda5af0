// The STATS content views of a unit card: the three area stats (attack, defense, pass) with the
// player's name and surname. BIG and SMALL show just that; MEDIUM also draws the stat
// background of the card's (frame, metal) and colours the stat labels and icons by metal.
#pragma once

#include <memory>

#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/cards/av_unit_layout_view_type.h"
#include "ui/libraries/frame_library.h"

namespace zq {

class V_UnitLayout_STATS_BIG : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_STATS_BIG>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;

  engine::Ref<engine::Label> playerName;
  engine::Ref<engine::Label> playerSurname;
  engine::Ref<engine::Label> attack;
  engine::Ref<engine::Label> pass;
  engine::Ref<engine::Label> defense;
};

// The same as the big view, at the small size.
class V_UnitLayout_STATS_SMALL : public V_UnitLayout_STATS_BIG {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_STATS_SMALL>& f);
};

class V_UnitLayout_STATS_MEDIUM : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_STATS_MEDIUM>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;
  void SetLibrary(std::shared_ptr<const FrameLibrary> library) {
    frameLibrary = std::move(library);
  }

  engine::Ref<engine::Image> attackIcon;
  engine::Ref<engine::Image> passIcon;
  engine::Ref<engine::Image> defenseIcon;
  engine::Ref<engine::Label> playerName;
  engine::Ref<engine::Label> playerSurname;
  engine::Ref<engine::Label> attack;
  engine::Ref<engine::Label> pass;
  engine::Ref<engine::Label> defense;
  engine::Ref<engine::RectTransform> backgroundRect;
  engine::Ref<engine::Image> backgroundImage;

 private:
  std::shared_ptr<const FrameLibrary> frameLibrary;
};

}  // namespace zq
