/*
 * Starts timelines and reports their end, steps them to their end on demand, and binds tracks to
 * components by name. Both Play overloads start the director first and then share StartWaiting,
 * which hands the polling coroutine to the scheduler.
 */
#include "ui/animators/playable_director_extensions.h"

#include <cmath>
#include <utility>

#include "frame/logging/logger_util.h"
#include "platform/engine/game_object.h"
#include "platform/routines/scheduler.h"

namespace zq {

std::map<std::string, engine::Component*, std::less<>>
PlayableDirectorAnimatorBindings::ToDictionary() const {
  std::map<std::string, engine::Component*, std::less<>> byName;
  for (engine::Component* animator : _animators) {
    if (!animator) continue;
    const std::string& name = animator->GetGameObject().Name();
    // emplace leaves an existing entry alone, so list order decides which component keeps a shared
    // name.
    if (!byName.emplace(name, animator).second) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Two timeline animators on objects named {0}: the first is kept", name);
    }
  }
  return byName;
}

void PlayableDirectorExtensions::Play(engine::Timeline* director,
                                      const engine::TimelineAsset& timelineAsset,
                                      std::function<void()> onAnimationEnded) {
  if (!director) return;
  director->Play(timelineAsset);
  StartWaiting(director, std::move(onAnimationEnded));
}

void PlayableDirectorExtensions::Play(engine::Timeline* director,
                                      std::function<void()> onAnimationEnded) {
  if (!director) return;
  director->Play();
  StartWaiting(director, std::move(onAnimationEnded));
}

void PlayableDirectorExtensions::StartWaiting(engine::Timeline* director,
                                              std::function<void()> onAnimationEnded) {
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  // The director has already been started here, so without a scheduler only the wait and its
  // callback are dropped.
  if (!scheduler) return;
  scheduler->Start(
      PlayAndWait(engine::Ref<engine::Timeline>(director), std::move(onAnimationEnded)),
      director->AliveToken());
}

// Both parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first suspension.
routines::Routine PlayableDirectorExtensions::PlayAndWait(engine::Ref<engine::Timeline> director,
                                                          std::function<void()> onAnimationEnded) {
  // Waiting before the first check keeps the callback from running inside Play.
  co_await routines::NextFrame();
  while (director && director->IsPlaying()) co_await routines::NextFrame();
  // The loop also ends when the director is gone, so it is checked again before the callback.
  if (director && onAnimationEnded) onAnimationEnded();
}

void PlayableDirectorExtensions::End(engine::Timeline* director) {
  if (!director) return;
  const double time = director->Time();
  const double duration = director->Duration();
  // Casting a non-finite or huge number to an integer is undefined, and the limit bounds the work:
  // 3600 s from time 0 is already 216001 evaluations.
  if (!std::isfinite(time) || !std::isfinite(duration) || duration > kMaxEndSeconds) {
    LoggerUtil::LogWarning(LoggerTags::Default,
                           "Timeline {0} is too long to step through: jumping to its end",
                           director->Asset().name);
    director->SetTime(duration);
    director->Evaluate();
    return;
  }
  // From 0.5 s to 2.0 s this gives frames 30 to 120, which is 91 evaluations. A time past the
  // duration's frame gives none.
  const auto first = static_cast<int64_t>(std::floor(time * 60.0));
  const auto last = static_cast<int64_t>(std::floor(duration * 60.0));
  for (int64_t i = first; i <= last; ++i) {
    // Computing each time from the frame index avoids the rounding drift of adding 1/60
    // repeatedly.
    director->SetTime(static_cast<double>(i) / 60.0);
    director->Evaluate();
  }
}

void PlayableDirectorExtensions::SetGenericBindings(
    engine::Timeline* director, const PlayableDirectorAnimatorBindings& bindings) {
  if (!director) return;
  const auto byName = bindings.ToDictionary();
  for (const std::string& track : director->Asset().tracks) {
    // The map is searched by track name, so components that match no track are simply unused.
    auto it = byName.find(track);
    if (it != byName.end()) director->SetGenericBinding(track, it->second);
  }
}

}  // namespace zq
