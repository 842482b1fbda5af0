/*
 * ShowFeedback switches the content on and starts the timeline from zero; the Stopped handler,
 * added once in Awake, hides the content again.
 */
#include "match/scene/p_goal_feedback.h"

#include "match/scene/match_audio.h"

namespace zq {

void P_GoalFeedback::Awake() {
  if (!_animation) return;
  engine::Ref<P_GoalFeedback> self(this);
  _animation->Stopped().Add([self](engine::Timeline&) {
    if (self && self->content) self->content->SetActive(false);
  });
}

void P_GoalFeedback::ShowFeedback() {
  ++shown_;
  MatchAudio::PlaySound(Sound::CrowdGoal);
  if (content) content->SetActive(true);
  if (_animation) {
    // Rewound first, so a repeated call starts the celebration over.
    _animation->SetTime(0);
    _animation->Play();
  }
}

}  // namespace zq
