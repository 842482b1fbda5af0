// The LEVEL content views of a unit card: the flag, the role label, the level out of the
// maximum level and the experience towards the next level. BIG and SMALL show the experience
// on a scrollbar; MEDIUM on a fill bar, over the stat background of the card's (frame, metal),
// with the level texts and the fill coloured by metal.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scrollbar.h"
#include "ui/cards/av_unit_layout_view_type.h"
#include "ui/libraries/frame_library.h"

namespace zq {

class V_UnitLayout_LEVEL_BIG : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_LEVEL_BIG>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;

  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Label> actualLevel;
  engine::Ref<engine::Label> maxLevel;
  engine::Ref<engine::Scrollbar> xpScrollbar;
  engine::Ref<engine::Label> playerType;

 private:
  std::string stringBuilder;
};

// The same as the big view, at the small size.
class V_UnitLayout_LEVEL_SMALL : public V_UnitLayout_LEVEL_BIG {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_LEVEL_SMALL>& f);
};

class V_UnitLayout_LEVEL_MEDIUM : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_LEVEL_MEDIUM>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;
  void SetLibrary(std::shared_ptr<const FrameLibrary> library) {
    frameLibrary = std::move(library);
  }

  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Label> levelTitle;
  engine::Ref<engine::Label> levelSlash;
  engine::Ref<engine::Label> actualLevel;
  engine::Ref<engine::Label> maxLevel;
  engine::Ref<engine::Image> xpBarFillingImage;
  engine::Ref<engine::RectTransform> xpBarFilling;
  engine::Ref<engine::Label> playerType;
  engine::Ref<engine::RectTransform> backgroundRect;
  engine::Ref<engine::Image> backgroundImage;

 private:
  std::shared_ptr<const FrameLibrary> frameLibrary;
  std::string stringBuilder;
};

}  // namespace zq
