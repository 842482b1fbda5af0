// VelmoraAudio: IAudio on the engine's audio package (engine::AudioManager). It keeps no state
// of its own: mutes, playlists and voices live in the package and survive scene loads.
//
// DefineContent gives the package a sound group for every Sound (on the SFX bus), a playlist
// for every PlayList and the SFX bus, leaving alone what is already defined; the installer runs
// it, so a build without audio content still knows every name.
#pragma once

#include "frame/audio/i_audio.h"

namespace engine {
class AudioManager;
}

namespace zq {

class VelmoraAudio : public IAudio {
 public:
  // On the process's audio package.
  VelmoraAudio();
  explicit VelmoraAudio(engine::AudioManager& manager) : manager_(manager) {}

  static void DefineContent(engine::AudioManager& manager);

  void PlaySound(Sound sound) override;
  void StopSound(Sound sound) override;
  void ToggleMuteSound() override;
  void ToggleMuteMusic() override;
  void PlayPlaylist(PlayList playList) override;
  void StopPlaylist() override;
  void ChangePlayList(PlayList playlist) override;
  void FadeOutSound(Sound sound, float time) override;
  void SetMusicMuteState(bool isMusicEnabled) override;
  void SetSoundMuteState(bool isSfxEnabled) override;

 private:
  engine::AudioManager& manager_;
};

}  // namespace zq
