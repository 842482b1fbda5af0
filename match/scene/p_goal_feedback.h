// P_GoalFeedback: a celebration on the match field (the goal and the fault feedback use the same
// component): the crowd's goal sound and the object's timeline, shown while it plays.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/timeline.h"

namespace zq {

class P_GoalFeedback : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_GoalFeedback>& f) {
    f.Add("_animation", &P_GoalFeedback::_animation).Add("content", &P_GoalFeedback::content);
  }

  void Setup() {}
  void ShowFeedback();
  int ShownCount() const { return shown_; }

  engine::Ref<engine::Timeline> _animation;
  // Shown while the timeline plays.
  engine::Ref<engine::GameObject> content;

 private:
  void Awake() override;
  int shown_ = 0;
};

}  // namespace zq
