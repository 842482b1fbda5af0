// The slider progress bar's view and its variants, which differ only in how they write numbers:
//
//   - V_ProgressBar: plain counts, rounded to whole numbers ("3 / 10").
//   - V_ProgressBarBytes: byte counts in readable units ("1.50MB / 12.00MB"), the download bar.
//   - V_ProgressBarTimeCountdown: the bar's value alone as hours:minutes:seconds ("01:02:05").
//   - V_ProgressBarTourStage: stages; the caller gives 0 and the stage count - 1 as the range and
//     the bar's maximum becomes the stage count ("2 / 5").
//
// SetMinMax and SetProgress rewrite the caption (current / maximum); SetText puts any text there
// until the next rewrite. SetExtra places the optional extra segment (a scroll bar's handle)
// right after the filled part. The caption and the extra bar are optional; P_ProgressBar
// (ui/progress/p_progress_bar.h) drives the view of its object.
//
// Template fields: "progressText" (label), "progressBar" (slider), "extraBar" (scroll bar).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/scrollbar.h"
#include "platform/engine/ui/slider.h"

namespace zq {

class AV_ProgressBar : public engine::Component {
 public:
  template <class V>
  static void DescribeCommon(engine::FieldList<V>& f) {
    f.Add("progressText",
          static_cast<engine::Ref<engine::Label> V::*>(&AV_ProgressBar::progressText))
        .Add("progressBar",
             static_cast<engine::Ref<engine::Slider> V::*>(&AV_ProgressBar::progressBar))
        .Add("extraBar",
             static_cast<engine::Ref<engine::Scrollbar> V::*>(&AV_ProgressBar::extraBar));
  }

  void SetMinMax(float minValue, float maxValue);
  void SetProgress(float current);
  virtual void SetText(const std::string& text);
  void SetExtra(float extra);
  void Show();
  void Hide();

  engine::Ref<engine::Label> progressText;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Scrollbar> extraBar;
  float min = 0.f;
  float max = 0.f;
  float currentProgress = 0.f;

 protected:
  virtual void UpdateBarMinMax();
  virtual void UpdateBarProgress();
  virtual void UpdateText();
  virtual std::string FormatValue(float value) const = 0;
};

class V_ProgressBar : public AV_ProgressBar {
 public:
  static void DescribeFields(engine::FieldList<V_ProgressBar>& f) { DescribeCommon(f); }

 protected:
  std::string FormatValue(float value) const override;
};

class V_ProgressBarBytes : public AV_ProgressBar {
 public:
  static void DescribeFields(engine::FieldList<V_ProgressBarBytes>& f) { DescribeCommon(f); }

 protected:
  std::string FormatValue(float value) const override;
};

class V_ProgressBarTimeCountdown : public AV_ProgressBar {
 public:
  static void DescribeFields(engine::FieldList<V_ProgressBarTimeCountdown>& f) {
    DescribeCommon(f);
  }
  // Seconds as hours:minutes:seconds, each at least two digits; below zero reads as zero.
  static std::string FormatCountdown(float totalSeconds);

 protected:
  void UpdateText() override;
  std::string FormatValue(float value) const override { return FormatCountdown(value); }
};

class V_ProgressBarTourStage : public AV_ProgressBar {
 public:
  static void DescribeFields(engine::FieldList<V_ProgressBarTourStage>& f) { DescribeCommon(f); }

 protected:
  void UpdateBarMinMax() override;
  void UpdateBarProgress() override;
  std::string FormatValue(float value) const override;
};

}  // namespace zq
