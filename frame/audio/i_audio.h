// IAudio: the audio service. Every sound effect and music playlist of the game is started,
// stopped and muted through it, by Sound, PlayList and Buses member; VelmoraAudio implements it
// on the engine's audio package. A single instance of the project container.
//
//   audio->PlaySound(Sound::Button);
//   audio->ChangePlayList(PlayList::MainMusic);
//   audio->SetMusicMuteState(settings.IsMusicEnabled);
#pragma once

#include "frame/audio/sound.h"

namespace zq {

class IAudio {
 public:
  virtual ~IAudio() = default;
  // Plays the sound group once: full volume, the group's pitch, no delay.
  virtual void PlaySound(Sound sound) = 0;
  // Stops every playing voice of the group.
  virtual void StopSound(Sound sound) = 0;
  // Toggles the mute of the SFX bus.
  virtual void ToggleMuteSound() = 0;
  // Toggles the mute of all playlists.
  virtual void ToggleMuteMusic() = 0;
  virtual void PlayPlaylist(PlayList playList) = 0;
  virtual void StopPlaylist() = 0;
  // Switches the playlist controller to the playlist (first clip) and starts it.
  virtual void ChangePlayList(PlayList playlist) = 0;
  // Fades every playing voice of the group out over `time` seconds.
  virtual void FadeOutSound(Sound sound, float time) = 0;
  // Playlists muted exactly when music is disabled (changes nothing when already so).
  virtual void SetMusicMuteState(bool isMusicEnabled) = 0;
  // The SFX bus muted exactly when effects are disabled (changes nothing when already so).
  virtual void SetSoundMuteState(bool isSfxEnabled) = 0;
};

}  // namespace zq
