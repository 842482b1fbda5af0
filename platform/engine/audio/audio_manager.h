// engine::AudioManager: the audio package of the engine: named sound groups (each with its
// variations, pitch and bus), named playlists played by one playlist controller, named buses
// with mute, and a global mute. Headless it plays nothing audible, but it keeps the state a
// real mixer would have (which voices play and until when, what is muted, which playlist and
// clip are on) and records the latest sounds started, so that game code and tests can ask.
// Voices that have ended are dropped as new ones start.
//
//   auto& audio = engine::AudioManager::Instance();
//   audio.DefineBus("SFX");
//   audio.DefineSoundGroup("Button", {.clipSeconds = 0.3f, .variations = 2, .bus = "SFX"});
//   audio.DefinePlaylist("MainMusic", {"theme_a", "theme_b"});
//   audio.PlaySound("Button");                 // one voice for 0.3 s
//   audio.StartPlaylist("MainMusic");
//   audio.ToggleBusMute("SFX");
//
// A voice lasts its group's clip length from the end of its delay (on the engine's real-time
// clock), or until it is stopped or its fade-out ends. Names the package does not know are
// logged as warnings and ignored. One process-wide instance that outlives scene loads; main
// thread only.
//
// Not for: sound files or mixing; nothing here decodes or outputs audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundGroupSettings {
  float clipSeconds = 1.0f;
  int32_t variations = 1;
  float pitch = 1.0f;
  // The bus the group plays on; empty for none.
  std::string bus;
};

class AudioManager {
 public:
  static AudioManager& Instance();

  // Forgets every group, bus, playlist, voice and mute (tests).
  void Reset();

  // --- sound groups
  void DefineSoundGroup(std::string name, SoundGroupSettings settings = {});
  bool HasSoundGroup(std::string_view name) const;
  // Starts one voice of the group with a variation chosen in turn; the group's own pitch unless
  // one is given. False for an unknown group.
  bool PlaySound(std::string_view group, float volume = 1.0f,
                 std::optional<float> pitch = std::nullopt, float delaySeconds = 0.0f);
  // Ends every voice of the group now.
  void StopAllOfSound(std::string_view group);
  // Fades every voice of the group out over `seconds` (0 ends them now).
  void FadeOutAllOfSound(std::string_view group, float seconds);
  // Voices of the group that have not ended (a delayed voice counts from its start call).
  int32_t PlayingVoiceCount(std::string_view group) const;
  // Whether a voice of the group would be heard now: playing, its bus not muted, no global mute.
  bool IsAudible(std::string_view group) const;

  struct PlayedSound {
    std::string group;
    float volume;
    float pitch;
    float delaySeconds;
    int32_t variation;
  };
  // The sounds started, in order: the last kHistoryLimit of them.
  static constexpr size_t kHistoryLimit = 256;
  const std::vector<PlayedSound>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

  // --- buses
  void DefineBus(std::string name);
  bool HasBus(std::string_view name) const;
  bool IsBusMuted(std::string_view name) const;
  void MuteBus(std::string_view name);
  void UnmuteBus(std::string_view name);
  void ToggleBusMute(std::string_view name);

  // --- playlists and their controller
  void DefinePlaylist(std::string name, std::vector<std::string> clips);
  bool HasPlaylist(std::string_view name) const;
  // Starts the named playlist from its first clip, or the controller's current one when the
  // name is empty; an unknown name changes nothing.
  void StartPlaylist(std::string_view name = {});
  void StopPlaylist();
  // Switches the controller to the named playlist (playing its first clip when asked). False
  // for an unknown name.
  bool ChangePlaylistByName(std::string_view name, bool playFirstClip);
  const std::string& CurrentPlaylist() const { return currentPlaylist_; }
  bool IsPlaylistPlaying() const { return playlistPlaying_; }
  // The clip the controller is on, or empty.
  std::string CurrentClip() const;

  bool PlaylistsMuted() const { return playlistsMuted_; }
  void SetPlaylistsMuted(bool muted) { playlistsMuted_ = muted; }
  void TogglePlaylistsMuted() { playlistsMuted_ = !playlistsMuted_; }

  // --- global mute of everything
  bool IsMixerMuted() const { return mixerMuted_; }
  void SetMixerMuted(bool muted) { mixerMuted_ = muted; }

 private:
  struct Group {
    SoundGroupSettings settings;
    int32_t nextVariation = 0;
  };
  struct Voice {
    std::string group;
    double endsAt;
  };
  struct Bus {
    bool muted = false;
  };

  static double Now();
  Bus* FindBus(std::string_view name);

  std::map<std::string, Group, std::less<>> groups_;
  std::map<std::string, Bus, std::less<>> buses_;
  std::map<std::string, std::vector<std::string>, std::less<>> playlists_;
  std::vector<Voice> voices_;
  std::vector<PlayedSound> history_;
  std::string currentPlaylist_;
  int32_t currentClip_ = -1;
  bool playlistPlaying_ = false;
  bool playlistsMuted_ = false;
  bool mixerMuted_ = false;
};

}  // namespace engine
