// ExecuteActionOnVideoEnd: runs Action when its video player reaches the end of its clip (the
// loop point), subscribed when the component first wakes. PlayVideoOnVideoEnd chains two videos:
// it hides the finished player's object and shows and starts the next one.
#pragma once

#include "base/event.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/video_player.h"

namespace zq {

class ExecuteActionOnVideoEnd : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> _videoPlayer;

 protected:
  virtual void Action(engine::VideoPlayer& videoPlayer) = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::VideoPlayer> subscribed_;
  base::EventHandle endHandle_;
};

class PlayVideoOnVideoEnd : public ExecuteActionOnVideoEnd {
 public:
  static void DescribeFields(engine::FieldList<PlayVideoOnVideoEnd>& f);

  engine::Ref<engine::VideoPlayer> _videoPlayerToPlay;

 protected:
  void Action(engine::VideoPlayer& videoPlayer) override;
};

}  // namespace zq
