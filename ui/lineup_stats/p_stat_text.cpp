/*
 * Turns a stat into a truncated integer, a coloured text, an arrow and tinted images. SetStat
 * picks one of three setters, and each stores the integer first and then passes a single
 * comparison code to the text, icon and image steps. The colours and arrows come from a style
 * library found through Style(), which falls back to one default shared by the widgets that have
 * no style of their own.
 */
#include "ui/lineup_stats/p_stat_text.h"

#include <cmath>
#include <limits>

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/resources.h"

namespace zq {

namespace {

std::shared_ptr<const UnitStatStyleLibrary>& DefaultStyle() {
  static std::shared_ptr<const UnitStatStyleLibrary> style;
  return style;
}

// The shipped look, read once from bundle "libraries" (filled in when the bundle answers, which
// may be later); plain white until then and when it cannot be read.
std::shared_ptr<const UnitStatStyleLibrary> LoadShippedStyle() {
  // The callbacks share ownership of this object and fill it in place, so a late answer still
  // reaches the pointer already returned. A widget styled before that keeps its old colour until
  // its next SetStat.
  auto style = std::make_shared<UnitStatStyleLibrary>();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::TextAsset>("libraries", "UnitStatStyleLibrary",
                                     LoadingAssetType::Synchronous)
      .OnSuccess([style](const std::shared_ptr<engine::TextAsset>& text) {
        std::string error;
        if (auto read = UnitStatStyleLibrary::FromJson(text->Text(), &error)) {
          *style = *read;
        } else {
          LoggerUtil::LogWarning(LoggerTags::Items, "UnitStatStyleLibrary unreadable: {0}", error);
        }
      })
      .OnFail([](const ZqError& e) {
        LoggerUtil::LogWarning(LoggerTags::Items, "UnitStatStyleLibrary missing: {0}",
                               e.ToString());
      });
  return style;
}

// Truncation toward zero, saturating at the int range (and 0 for NaN).
int32_t Truncated(float v) {
  if (std::isnan(v)) return 0;
  // The limits are compared in double because a float cannot hold 2147483647 exactly. 12.9 gives
  // 12, -12.9 gives -12 and 3e9 gives 2147483647.
  const double t = std::trunc(static_cast<double>(v));
  if (t >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (t <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

}  // namespace

void P_StatText::SetDefaultStyle(std::shared_ptr<const UnitStatStyleLibrary> style) {
  DefaultStyle() = std::move(style);
}

const UnitStatStyleLibrary& P_StatText::Style() const {
  if (_style) return *_style;
  // The result is stored even when the load fails, so the bundle is not asked again unless
  // SetDefaultStyle(nullptr) clears it.
  if (!DefaultStyle()) DefaultStyle() = LoadShippedStyle();
  return *DefaultStyle();
}

void P_StatText::SetStat(const Stat& stat) {
  if (!stat.HasToShow) {
    SetEmpty();
  } else if (stat.IsBeingCompared) {
    SetCompared(stat);
  } else {
    SetNotCompared(stat);
  }
}

void P_StatText::SetEmpty() {
  _showedValue = 0;
  SetTextWithStyles(kEmptyText, NO_COMPARISION);
  SetIcon(NO_COMPARISION);
  SetInkableImagesColor(NO_COMPARISION);
}

void P_StatText::SetNotCompared(const Stat& stat) {
  _showedValue = Truncated(stat.RealValue);
  SetTextWithStyles(std::to_string(_showedValue), NO_COMPARISION);
  SetIcon(NO_COMPARISION);
  SetInkableImagesColor(NO_COMPARISION);
}

void P_StatText::SetCompared(const Stat& stat) {
  // The style follows the stat's own Comparision, not the integers shown: 12.9 and 12.1 both read
  // 12 here, yet each may carry a better or worse colour.
  _showedValue = Truncated(stat.ComparedValue);
  SetTextWithStyles(std::to_string(_showedValue), stat.Comparision);
  SetIcon(stat.Comparision);
  SetInkableImagesColor(stat.Comparision);
}

void P_StatText::SetTextWithStyles(const std::string& text, int32_t comparision) {
  engine::Label* label = _text.Get();
  // The value was stored before this return, so a widget without a label still counts in a line-up
  // comparison.
  if (label == nullptr) return;
  const UnitStatStyleLibrary::StatStyle& style = Style().GetTextStyle(comparision);
  label->SetColor(style.textColor);
  label->SetText(text);
}

void P_StatText::SetIcon(int32_t comparision) {
  engine::Image* icon = _betterOrWorseIcon.Get();
  if (icon == nullptr) return;
  if (comparision != NO_COMPARISION) {
    icon->SetEnabled(true);
    icon->SetSprite(Style().GetArrow(comparision));
  } else {
    icon->SetEnabled(false);
    // Clearing the sprite as well as hiding the icon keeps an arrow from an earlier comparison
    // from staying on the image.
    icon->SetSprite({});
  }
}

void P_StatText::SetInkableImagesColor(int32_t comparision) {
  for (const auto& image : _inkableStatComparision) {
    if (image) image->SetComparisionColor(comparision);
  }
}

}  // namespace zq
