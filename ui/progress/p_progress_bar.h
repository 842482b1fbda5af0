// P_ProgressBar: the presenter of a slider progress bar (an APresenter over its view); it passes
// each call on to the view (an AV_ProgressBar variant, ui/progress/av_progress_bar.h) on the same
// object, taken when the presenter wakes. Without a view every call does nothing.
//
//   auto* bar = object->GetComponent<P_ProgressBar>();
//   bar->SetMinMax(0, 10);
//   bar->SetProgress(3);          // caption "3 / 10"
#pragma once

#include <string>

#include "platform/engine/fields.h"
#include "ui/presenters/a_presenter.h"
#include "ui/progress/av_progress_bar.h"

namespace zq {

class P_ProgressBar : public APresenter<AV_ProgressBar> {
 public:
  static void DescribeFields(engine::FieldList<P_ProgressBar>&) {}

  void SetMinMax(float minValue, float maxValue);
  void SetProgress(float current);
  void SetText(const std::string& text);
  void SetExtra(float value);
  void Show();
  void Hide();

 private:
  AV_ProgressBar* TheView();
};

}  // namespace zq
