/*
 * Forwards each bar call to the view found by TheView, which looks again as long as it has none,
 * so a call made before a view exists is dropped and not replayed later.
 */
#include "ui/progress/p_progress_bar.h"

#include "platform/engine/game_object.h"

namespace zq {

// Gives null while the object has no view, so callers test the result.
AV_ProgressBar* P_ProgressBar::TheView() {
  // A view added after the presenter woke is taken at the first call.
  if (!view) view = GetGameObject().GetComponent<AV_ProgressBar>();
  return view.Get();
}

void P_ProgressBar::SetMinMax(float minValue, float maxValue) {
  if (auto* v = TheView()) v->SetMinMax(minValue, maxValue);
}
void P_ProgressBar::SetProgress(float current) {
  if (auto* v = TheView()) v->SetProgress(current);
}
void P_ProgressBar::SetText(const std::string& text) {
  if (auto* v = TheView()) v->SetText(text);
}
void P_ProgressBar::SetExtra(float value) {
  if (auto* v = TheView()) v->SetExtra(value);
}
void P_ProgressBar::Show() {
  if (auto* v = TheView()) v->Show();
}
void P_ProgressBar::Hide() {
  if (auto* v = TheView()) v->Hide();
}

}  // namespace zq
