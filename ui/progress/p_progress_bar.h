// P_ProgressBar: the presenter of a slider progress bar; it passes each call on to the view
// (an AV_ProgressBar variant, ui/progress/av_progress_bar.h) on the same object, taken when
// the presenter wakes. Without a view every call does nothing.
//
//   auto* bar = object->GetComponent<P_ProgressBar>();
//   bar->SetMinMax(0, 10);
//   bar->SetProgress(3);          // caption "3 / 10"
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/progress/av_progress_bar.h"

namespace zq {

class P_ProgressBar : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_ProgressBar>&) {}

  void SetMinMax(float minValue, float maxValue);
  void SetProgress(float current);
  void SetText(const std::string& text);
  void SetExtra(float value);
  void Show();
  void Hide();
  AV_ProgressBar* View() const { return view_.Get(); }

 protected:
  void Awake() override;

 private:
  AV_ProgressBar* TheView();

  engine::Ref<AV_ProgressBar> view_;
};

}  // namespace zq
