/*
 * Subscribes to a video player's end event in Awake, forwards it to the virtual Action and
 * unsubscribes in OnDestroy. The derived class uses that hook to swap one video for the next.
 */
#include "ui/animators/execute_action_on_video_end.h"

#include "platform/engine/game_object.h"

namespace zq {

void ExecuteActionOnVideoEnd::Awake() {
  engine::VideoPlayer* player = _videoPlayer.Get();
  if (!player) return;
  // Kept apart from the public `_videoPlayer`, which may be reassigned later; the handle must be
  // removed from the player that issued it.
  subscribed_ = player;
  endHandle_ = player->LoopPointReached().Add([this](engine::VideoPlayer& p) { Action(p); });
}

void ExecuteActionOnVideoEnd::OnDestroy() {
  // The player may outlive this component (another object): never call into a freed one.
  if (engine::VideoPlayer* player = subscribed_.Get())
    player->LoopPointReached().Remove(endHandle_);
  subscribed_ = nullptr;
}

void PlayVideoOnVideoEnd::DescribeFields(engine::FieldList<PlayVideoOnVideoEnd>& f) {
  f.Add("_videoPlayer", static_cast<engine::Ref<engine::VideoPlayer> PlayVideoOnVideoEnd::*>(
                            &PlayVideoOnVideoEnd::_videoPlayer))
      .Add("_videoPlayerToPlay", &PlayVideoOnVideoEnd::_videoPlayerToPlay);
}

void PlayVideoOnVideoEnd::Action(engine::VideoPlayer& /*videoPlayer*/) {
  // The finished player is hidden even when there is no next one.
  if (engine::VideoPlayer* finished = _videoPlayer.Get()) {
    finished->GetGameObject().SetActive(false);
  }
  engine::VideoPlayer* next = _videoPlayerToPlay.Get();
  if (!next) return;
  next->GetGameObject().SetActive(true);
  next->Play();
}

}  // namespace zq
