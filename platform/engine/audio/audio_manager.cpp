/*
 * Does the bookkeeping of sounds, buses and playlists in memory: playing a sound records a voice
 * with the time it ends. Playing, muting or starting something undefined logs a warning and
 * changes nothing. No timer runs here; whether a voice is playing comes from comparing its end
 * time with Now(), and ended voices stay listed until a later call removes them.
 */
#include "platform/engine/audio/audio_manager.h"

#include <algorithm>

#include "platform/engine/log/log.h"
#include "platform/engine/time.h"

namespace engine {

AudioManager& AudioManager::Instance() {
  static AudioManager manager;
  return manager;
}

double AudioManager::Now() {
  return Time::RealtimeSinceStartupAsDouble();
}

// Assigns over the singleton in place, so references from Instance() stay valid while its state
// returns to that of a new manager.
void AudioManager::Reset() {
  *this = AudioManager();
}

void AudioManager::DefineSoundGroup(std::string name, SoundGroupSettings settings) {
  // At least 1, since PlaySound takes a remainder by it.
  if (settings.variations < 1) settings.variations = 1;
  if (settings.clipSeconds < 0.0f) settings.clipSeconds = 0.0f;
  groups_[std::move(name)] = Group{std::move(settings), 0};
}

bool AudioManager::HasSoundGroup(std::string_view name) const {
  return groups_.find(name) != groups_.end();
}

bool AudioManager::PlaySound(std::string_view group, float volume, std::optional<float> pitch,
                             float delaySeconds) {
  auto it = groups_.find(group);
  if (it == groups_.end()) {
    Log::Warning("Audio: no sound group named " + std::string(group));
    return false;
  }
  Group& g = it->second;
  const int32_t variation = g.nextVariation;
  // Round robin: with 3 variations, successive plays give 0, 1, 2, 0.
  g.nextVariation = (g.nextVariation + 1) % g.settings.variations;
  const float delay = std::max(0.0f, delaySeconds);
  const double now = Now();
  std::erase_if(voices_, [now](const Voice& v) { return v.endsAt <= now; });
  // The delay counts as playing time: at 10 s, a 2 s clip delayed by 0.5 s ends at 12.5 and is
  // counted from now on.
  voices_.push_back({it->first, now + delay + g.settings.clipSeconds});
  // Drops enough of the oldest entries to make room for one, so the push below brings the size to
  // kHistoryLimit at most.
  if (history_.size() >= kHistoryLimit) {
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(
                                                            history_.size() - kHistoryLimit + 1));
  }
  history_.push_back({it->first, volume, pitch.value_or(g.settings.pitch), delay, variation});
  return true;
}

void AudioManager::StopAllOfSound(std::string_view group) {
  std::erase_if(voices_, [&](const Voice& v) { return v.group == group; });
}

void AudioManager::FadeOutAllOfSound(std::string_view group, float seconds) {
  const double end = Now() + std::max(0.0f, seconds);
  for (Voice& v : voices_) {
    // A fade can only shorten: at 10 s, a 5 s fade leaves a voice ending at 12 alone and cuts one
    // ending at 20 to 15.
    if (v.group == group) v.endsAt = std::min(v.endsAt, end);
  }
  // Voices whose fade already ended go now.
  const double now = Now();
  std::erase_if(voices_, [&](const Voice& v) { return v.group == group && v.endsAt <= now; });
}

int32_t AudioManager::PlayingVoiceCount(std::string_view group) const {
  const double now = Now();
  return static_cast<int32_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
    return v.group == group && v.endsAt > now;
  }));
}

// Needs a playing voice and no mute on the mixer or the group's bus. A group with no bus, or with
// one that was never defined, counts as unmuted.
bool AudioManager::IsAudible(std::string_view group) const {
  if (mixerMuted_ || PlayingVoiceCount(group) == 0) return false;
  auto it = groups_.find(group);
  if (it == groups_.end() || it->second.settings.bus.empty()) return true;
  return !IsBusMuted(it->second.settings.bus);
}

void AudioManager::DefineBus(std::string name) {
  // An existing bus keeps its mute state.
  buses_.try_emplace(std::move(name));
}

bool AudioManager::HasBus(std::string_view name) const {
  return buses_.find(name) != buses_.end();
}

AudioManager::Bus* AudioManager::FindBus(std::string_view name) {
  auto it = buses_.find(name);
  if (it == buses_.end()) {
    Log::Warning("Audio: no bus named " + std::string(name));
    return nullptr;
  }
  return &it->second;
}

bool AudioManager::IsBusMuted(std::string_view name) const {
  auto it = buses_.find(name);
  return it != buses_.end() && it->second.muted;
}

void AudioManager::MuteBus(std::string_view name) {
  if (Bus* bus = FindBus(name)) bus->muted = true;
}

void AudioManager::UnmuteBus(std::string_view name) {
  if (Bus* bus = FindBus(name)) bus->muted = false;
}

void AudioManager::ToggleBusMute(std::string_view name) {
  if (Bus* bus = FindBus(name)) bus->muted = !bus->muted;
}

void AudioManager::DefinePlaylist(std::string name, std::vector<std::string> clips) {
  playlists_[std::move(name)] = std::move(clips);
}

bool AudioManager::HasPlaylist(std::string_view name) const {
  return playlists_.find(name) != playlists_.end();
}

void AudioManager::StartPlaylist(std::string_view name) {
  // An empty name or the current one skips the change and so resumes at the kept clip; an unknown
  // name leaves the current playlist as it was.
  if (!name.empty() && name != currentPlaylist_) {
    if (!ChangePlaylistByName(name, true)) return;
  }
  if (currentPlaylist_.empty()) {
    Log::Warning("Audio: no playlist to start");
    return;
  }
  if (currentClip_ < 0) currentClip_ = 0;
  playlistPlaying_ = true;
}

void AudioManager::StopPlaylist() {
  playlistPlaying_ = false;
}

bool AudioManager::ChangePlaylistByName(std::string_view name, bool playFirstClip) {
  auto it = playlists_.find(name);
  if (it == playlists_.end()) {
    Log::Warning("Audio: no playlist named " + std::string(name));
    return false;
  }
  currentPlaylist_ = it->first;
  currentClip_ = 0;
  // Without playFirstClip the flag stays as it is, so playback that was running carries on in the
  // new playlist.
  if (playFirstClip) playlistPlaying_ = true;
  return true;
}

std::string AudioManager::CurrentClip() const {
  auto it = playlists_.find(currentPlaylist_);
  // The index can be out of range when the playlist is empty or was redefined with fewer clips;
  // the answer is then an empty string.
  if (it == playlists_.end() || currentClip_ < 0 ||
      currentClip_ >= static_cast<int32_t>(it->second.size()))
    return {};
  return it->second[static_cast<size_t>(currentClip_)];
}

}  // namespace engine
