// PlayableDirectorExtensions: helpers on the engine's timeline player.
//
//   PlayableDirectorExtensions::Play(director, [this] { ShowRewards(); });
//   PlayableDirectorExtensions::End(director);        // jump to the end, keys on the way applied
//   PlayableDirectorExtensions::SetGenericBindings(
//       director, PlayableDirectorAnimatorBindings({wheel, arrow}));
//
// Play starts the timeline and a routine on the current scheduler that calls back once the
// timeline no longer plays: at the earliest one frame after the start, also when someone else
// stopped or paused it. The routine belongs to the timeline: if the timeline's object is
// destroyed first, the callback never runs.
//
// PlayableDirectorAnimatorBindings maps the object names of animation components to them; a
// timeline's tracks are bound by name to the component of the same name (tracks without one keep
// their binding).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ui/timeline.h"
#include "platform/routines/routine.h"

namespace zq {

class PlayableDirectorAnimatorBindings {
 public:
  explicit PlayableDirectorAnimatorBindings(std::vector<engine::Component*> animators)
      : _animators(std::move(animators)) {}

  // Object name to component. Two components on objects of one name are an error of the data:
  // the first is kept and the clash is logged.
  std::map<std::string, engine::Component*, std::less<>> ToDictionary() const;

 private:
  std::vector<engine::Component*> _animators;
};

class PlayableDirectorExtensions {
 public:
  // Plays `timelineAsset` (or the director's own asset) and calls onAnimationEnded when it has
  // stopped. Returns at once; nothing happens without a current scheduler or a director.
  static void Play(engine::Timeline* director, const engine::TimelineAsset& timelineAsset,
                   std::function<void()> onAnimationEnded);
  static void Play(engine::Timeline* director, std::function<void()> onAnimationEnded);

  // Steps the timeline from its time to its end at 60 steps per second of timeline time,
  // evaluating each step (the last frame included).
  static void End(engine::Timeline* director);

  static void SetGenericBindings(engine::Timeline* director,
                                 const PlayableDirectorAnimatorBindings& bindings);

  // The longest timeline End steps through frame by frame; a longer (or broken) duration jumps
  // straight to the end with one evaluation.
  static constexpr double kMaxEndSeconds = 3600.0;

 private:
  static routines::Routine PlayAndWait(engine::Ref<engine::Timeline> director,
                                       std::function<void()> onAnimationEnded);
  static void StartWaiting(engine::Timeline* director, std::function<void()> onAnimationEnded);
};

}  // namespace zq
