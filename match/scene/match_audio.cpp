/*
 * Resolves IAudio on each call rather than holding it, so sounds go to whatever service is bound
 * at that moment.
 */
#include "match/scene/match_audio.h"

#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"

namespace zq {

void MatchAudio::PlaySound(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(sound);
}

void MatchAudio::StopSound(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopSound(sound);
}

}  // namespace zq
