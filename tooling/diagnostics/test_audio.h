// TestAudio: a developer's sound check: each OnClickNextSound stops the sound playing and plays
// the next of the game's sounds (back to the first after the last), showing its name; the other
// buttons toggle the mutes, stop the playlist or play the main or the match playlist.
#pragma once

#include <memory>
#include <string>

#include "frame/audio/i_audio.h"

namespace zq {

class TestAudio {
 public:
  explicit TestAudio(std::shared_ptr<IAudio> audioManager)
      : audioManager(std::move(audioManager)) {}

  void OnClickNextSound();
  void OnMuteSound() { audioManager->ToggleMuteSound(); }
  void OnMuteMusic() { audioManager->ToggleMuteMusic(); }
  void OnStopPlaylist() { audioManager->StopPlaylist(); }
  void OnMainChangePlayList() { audioManager->ChangePlayList(PlayList::MainMusic); }
  void OnBackgroundChangePlayList() { audioManager->ChangePlayList(PlayList::Gameplay); }

  // The name of the sound last played (empty before the first).
  std::string soundNumber;
  std::shared_ptr<IAudio> audioManager;
  // The sound last played, -1 before the first.
  int32_t soundToReproduce = -1;
};

}  // namespace zq
