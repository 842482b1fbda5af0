// P_StatText: one stat number with comparison styling. SetStat shows a stat that is not to be
// shown as "----" (value 0), a compared stat as its compared value in the better / worse style
// with the matching arrow, and any other stat as its real value in the normal style; values are
// truncated toward zero and the shown integer is kept (ShowedValue) for the better-side markers.
// The text and the icon are optional; the inkable images are tinted by the comparison.
//
// The look comes from a UnitStatStyleLibrary: the one set on the widget, else the shipped
// "UnitStatStyleLibrary" of bundle "libraries" (read once), else plain white text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/stat.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "ui/counters/inkable_stat_comparision.h"
#include "ui/libraries/unit_stat_style_library.h"

namespace zq {

class P_StatText : public engine::Component {
 public:
  static constexpr int32_t NO_COMPARISION = 0;
  static constexpr const char* kEmptyText = "----";

  static void DescribeFields(engine::FieldList<P_StatText>& f) {
    f.Add("_text", &P_StatText::_text)
        .Add("_betterOrWorseIcon", &P_StatText::_betterOrWorseIcon)
        .Add("_inkableStatComparision", &P_StatText::_inkableStatComparision);
  }

  void SetStat(const Stat& stat);
  int32_t ShowedValue() const { return _showedValue; }

  // The look every widget without its own uses (null: the shipped library, read on first use).
  static void SetDefaultStyle(std::shared_ptr<const UnitStatStyleLibrary> style);

  std::shared_ptr<const UnitStatStyleLibrary> _style;
  engine::Ref<engine::Label> _text;
  engine::Ref<engine::Image> _betterOrWorseIcon;
  std::vector<engine::Ref<InkableStatComparision>> _inkableStatComparision;

 private:
  void SetEmpty();
  void SetNotCompared(const Stat& stat);
  void SetCompared(const Stat& stat);
  void SetTextWithStyles(const std::string& text, int32_t comparision);
  void SetIcon(int32_t comparision);
  void SetInkableImagesColor(int32_t comparision);
  const UnitStatStyleLibrary& Style() const;

  int32_t _showedValue = 0;
};

}  // namespace zq
