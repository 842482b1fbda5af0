// MatchAudio: the match views' sounds through the project's audio service; without one (a test
// that binds none) nothing plays.
#pragma once

#include "frame/audio/sound.h"

namespace zq {

class MatchAudio {
 public:
  static void PlaySound(Sound sound);
  static void StopSound(Sound sound);
};

}  // namespace zq
