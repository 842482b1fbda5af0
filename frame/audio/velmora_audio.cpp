/*
 * Translates each call of the audio interface into a call on the engine's audio manager, turning
 * enum members into names on the way. Mute state is read back from the manager whenever it is
 * needed, so there is no second copy to keep in step. The names have to be defined in the manager
 * before they are played, which DefineContent does.
 */
#include "frame/audio/velmora_audio.h"

#include "platform/engine/audio/audio_manager.h"

namespace zq {

VelmoraAudio::VelmoraAudio() : VelmoraAudio(engine::AudioManager::Instance()) {}

void VelmoraAudio::DefineContent(engine::AudioManager& manager) {
  const std::string sfx = BusesName(Buses::SFX);
  // The bus comes first because each sound group below names it.
  if (!manager.HasBus(sfx)) manager.DefineBus(sfx);
  for (int32_t i = 0; i < kSoundCount; ++i) {
    const std::string name = SoundName(static_cast<Sound>(i));
    // The check keeps a group that already exists with its own settings, and makes a second run
    // harmless.
    if (!manager.HasSoundGroup(name))
      manager.DefineSoundGroup(name,
                               {.clipSeconds = 1.0f, .variations = 1, .pitch = 1.0f, .bus = sfx});
  }
  for (int32_t i = 0; i < kPlayListCount; ++i) {
    const std::string name = PlayListName(static_cast<PlayList>(i));
    // The playlist gets a single entry that carries the playlist's own name.
    if (!manager.HasPlaylist(name)) manager.DefinePlaylist(name, {name});
  }
}

void VelmoraAudio::PlaySound(Sound sound) {
  // An empty optional for the pitch leaves the group's own pitch in force.
  manager_.PlaySound(SoundName(sound), 1.0f, std::nullopt, 0.0f);
}

void VelmoraAudio::StopSound(Sound sound) {
  manager_.StopAllOfSound(SoundName(sound));
}

void VelmoraAudio::ToggleMuteSound() {
  manager_.ToggleBusMute(BusesName(Buses::SFX));
}

void VelmoraAudio::ToggleMuteMusic() {
  manager_.TogglePlaylistsMuted();
}

void VelmoraAudio::PlayPlaylist(PlayList playList) {
  manager_.StartPlaylist(PlayListName(playList));
}

void VelmoraAudio::StopPlaylist() {
  manager_.StopPlaylist();
}

void VelmoraAudio::ChangePlayList(PlayList playlist) {
  const std::string name = PlayListName(playlist);
  manager_.ChangePlaylistByName(name, true);
  manager_.StartPlaylist(name);
}

void VelmoraAudio::FadeOutSound(Sound sound, float time) {
  manager_.FadeOutAllOfSound(SoundName(sound), time);
}

void VelmoraAudio::SetMusicMuteState(bool isMusicEnabled) {
  // Muted and enabled are opposites when in step, so equal values mean a toggle is due: muted true
  // with enabled true toggles, muted false with enabled true does nothing.
  if (manager_.PlaylistsMuted() == isMusicEnabled) manager_.TogglePlaylistsMuted();
}

void VelmoraAudio::SetSoundMuteState(bool isSfxEnabled) {
  const std::string sfx = BusesName(Buses::SFX);
  // Same test as for the music, on the bus's mute.
  if (manager_.IsBusMuted(sfx) == isSfxEnabled) manager_.ToggleBusMute(sfx);
}

}  // namespace zq
