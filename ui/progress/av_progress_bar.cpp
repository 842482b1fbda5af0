/*
 * Keeps range and progress in the view and pushes them to the slider and the caption. Variants
 * override the formatting and, where needed, how the range reaches the slider. The caption takes
 * its maximum from the slider when there is one, so the slider's range must be set before the text
 * is written.
 */
#include "ui/progress/av_progress_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

// Halfway values follow the C library's rounding, normally to even, so 2.5 gives "2". The longest
// finite float needs 39 digits and a sign, which fits the buffer.
std::string Whole(float value) {
  if (!std::isfinite(value)) return "0";
  char text[48];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
  return text;
}

}  // namespace

void AV_ProgressBar::SetMinMax(float minValue, float maxValue) {
  min = minValue;
  max = maxValue;
  UpdateBarMinMax();
  UpdateText();
}

void AV_ProgressBar::SetProgress(float current) {
  currentProgress = current;
  UpdateText();
  UpdateBarProgress();
}

void AV_ProgressBar::SetText(const std::string& text) {
  if (progressText) progressText->SetText(text);
}

void AV_ProgressBar::Show() {
  GetGameObject().SetActive(true);
}
void AV_ProgressBar::Hide() {
  GetGameObject().SetActive(false);
}

void AV_ProgressBar::UpdateBarMinMax() {
  if (!progressBar) return;
  progressBar->SetMinValue(min);
  progressBar->SetMaxValue(max);
}

void AV_ProgressBar::UpdateBarProgress() {
  if (progressBar) progressBar->SetValue(currentProgress);
}

void AV_ProgressBar::UpdateText() {
  if (!progressText) return;
  const float maximum = progressBar ? progressBar->MaxValue() : max;
  SetText(FormatValue(currentProgress) + " / " + FormatValue(maximum));
}

void AV_ProgressBar::SetExtra(float extra) {
  if (!extraBar) return;
  if (!std::isfinite(extra)) extra = 0.f;
  extra = std::clamp(extra, 0.f, 1.f);
  // Kept just under 1 even for a full segment, so that the span divided by below stays above zero.
  const float s = std::max(0.f, extra - 0.00001f);
  extraBar->SetSize(s);
  float p = 0.f;
  if (progressBar && std::fabs(progressBar->MaxValue()) > 0.f)
    p = progressBar->Value() / progressBar->MaxValue();
  // First guess: the segment's centre, half its size past the filled part.
  extraBar->SetValue(p + s / 2.f);
  const float v = extraBar->Value();
  const float sign = v > 0.5f ? 1.f : -1.f;
  const float d = sign > 0.f ? v - s / 2.f : s / 2.f - v;
  const float k = sign > 0.f ? -1.f : 1.f;
  const float span = 0.5f - s / 2.f;
  // A segment as wide as the whole bar has nowhere to move.
  if (!(span > 0.f)) return;
  // Corrects the centre for the handle's own width; both signs come to p / (1 - s) if the scroll
  // bar keeps the value it was given. With value 3 of 10 and extra 0.2, p is 0.3, v is 0.4, d is
  // -0.3 and span is 0.4, so the result is 0.4 - 0.1 * 0.25 = 0.375, and 0.375 * 0.8 is 0.3 again.
  extraBar->SetValue(v + sign * (s / 2.f) * (k + d / span));
}

std::string V_ProgressBar::FormatValue(float value) const {
  return Whole(value);
}

std::string V_ProgressBarBytes::FormatValue(float value) const {
  return GeneralUtils::BytesToReadableString(value);
}

std::string V_ProgressBarTimeCountdown::FormatCountdown(float totalSeconds) {
  if (!std::isfinite(totalSeconds) || totalSeconds < 0.f) totalSeconds = 0.f;
  // Far beyond any countdown, yet within what a 64-bit count holds.
  const double seconds = std::min(static_cast<double>(totalSeconds), 1e15);
  // The cap above keeps this cast in range. For 3725 seconds, hours is 1 and rest is 125, which
  // gives "01:02:05"; hours grow past two digits when needed.
  const int64_t whole = static_cast<int64_t>(std::floor(seconds));
  const int64_t hours = whole / 3600;
  const int64_t rest = whole % 3600;
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(rest / 60), static_cast<long long>(rest % 60));
  return text;
}

void V_ProgressBarTimeCountdown::UpdateText() {
  if (!progressText) return;
  // The value just given: the bar itself takes it only after the caption is written.
  SetText(FormatValue(currentProgress));
}

void V_ProgressBarTourStage::UpdateBarMinMax() {
  if (!progressBar) return;
  progressBar->SetMinValue(min);
  // The range arrives as 0 to count - 1, so five stages come as 0 to 4 and the slider's maximum
  // becomes 5, which UpdateText then reads back for the caption.
  progressBar->SetMaxValue(max + 1.f);
}

void V_ProgressBarTourStage::UpdateBarProgress() {
  if (progressBar) progressBar->SetValue(currentProgress);
}

std::string V_ProgressBarTourStage::FormatValue(float value) const {
  return Whole(value);
}

}  // namespace zq
