/*
 * Steps through the sounds by index: from -1, the first click stops nothing and plays sound 0.
 */
#include "tooling/diagnostics/test_audio.h"

namespace zq {

void TestAudio::OnClickNextSound() {
  if (soundToReproduce >= 0) audioManager->StopSound(static_cast<Sound>(soundToReproduce));
  soundToReproduce = (soundToReproduce + 1) % kSoundCount;
  const Sound sound = static_cast<Sound>(soundToReproduce);
  soundNumber = SoundName(sound);
  audioManager->PlaySound(sound);
}

}  // namespace zq
