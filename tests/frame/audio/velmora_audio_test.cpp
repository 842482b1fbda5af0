/*
 * Checks that the audio service turns its Sound and PlayList values into the names of sound groups
 * and playlists in the engine's audio manager. The tests act through the IAudio resolved from a
 * container and read the effect back from the manager: voices, history, mute flags and current
 * playlist. The manager is one instance for the whole process, so it is reset around each test.
 */
#include "frame/audio/velmora_audio.h"

#include <gtest/gtest.h>

#include "frame/audio/audio_service_installer.h"
#include "platform/di/container.h"
#include "platform/engine/audio/audio_manager.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

class VelmoraAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the service is installed and resolved, so the service starts on a
    // manager with nothing left from an earlier test.
    manager.Reset();
    di::Install<AudioServiceInstaller>(container);
    audio = container.Resolve<IAudio>();
  }
  void TearDown() override { manager.Reset(); }

  engine::TestEngine engine;
  engine::AudioManager& manager = engine::AudioManager::Instance();
  di::Container container;
  std::shared_ptr<IAudio> audio;
};

TEST_F(VelmoraAudioTest, EveryMemberNamesAGroupOrPlaylistOfThePackage) {
  // The enum is walked by number from 0 to kSoundCount - 1, so a sound added without a matching
  // group fails here with its number.
  for (int32_t i = 0; i < kSoundCount; ++i) {
    EXPECT_TRUE(manager.HasSoundGroup(SoundName(static_cast<Sound>(i)))) << i;
  }
  EXPECT_EQ(SoundName(Sound::LoseResult), "LoseResult");
  EXPECT_EQ(SoundName(Sound::CancelExit), "CancelExit");
  EXPECT_TRUE(manager.HasPlaylist("RouletteMusic"));
  EXPECT_TRUE(manager.HasBus("SFX"));
  // Resolving again gives the same object: the container holds one shared service.
  EXPECT_EQ(audio, container.Resolve<IAudio>());
}

TEST_F(VelmoraAudioTest, PlaysStopsAndFadesSoundsByName) {
  audio->PlaySound(Sound::Button);
  ASSERT_EQ(manager.History().size(), 1u);
  EXPECT_EQ(manager.History()[0].group, "Button");
  EXPECT_FLOAT_EQ(manager.History()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(manager.History()[0].delaySeconds, 0.0f);
  EXPECT_EQ(manager.PlayingVoiceCount("Button"), 1);
  audio->StopSound(Sound::LevelUp);  // not playing: nothing happens
  EXPECT_EQ(manager.PlayingVoiceCount("Button"), 1);
  audio->StopSound(Sound::Button);
  EXPECT_EQ(manager.PlayingVoiceCount("Button"), 0);

  audio->PlaySound(Sound::CrowdAtmosphere);
  audio->FadeOutSound(Sound::CrowdAtmosphere, 0.5f);
  // Slightly longer than the 0.5 fade, so the voice has ended by the time it is counted.
  engine.RunFor(0.55);
  EXPECT_EQ(manager.PlayingVoiceCount("CrowdAtmosphere"), 0);
}

TEST_F(VelmoraAudioTest, SetMuteStatesAreIdempotent) {
  // The argument means "audible", not "muted": false mutes the bus and true opens it. Repeating a
  // call must not flip the state back, as a toggle would.
  audio->SetSoundMuteState(false);
  audio->SetSoundMuteState(false);
  EXPECT_TRUE(manager.IsBusMuted("SFX"));
  audio->SetSoundMuteState(true);
  EXPECT_FALSE(manager.IsBusMuted("SFX"));

  audio->SetMusicMuteState(true);  // music already plays
  EXPECT_FALSE(manager.PlaylistsMuted());
  audio->SetMusicMuteState(false);
  audio->SetMusicMuteState(false);
  EXPECT_TRUE(manager.PlaylistsMuted());

  // Toggles start from the state left above: music was muted and opens, sound was open and becomes
  // muted.
  audio->ToggleMuteMusic();
  EXPECT_FALSE(manager.PlaylistsMuted());
  audio->ToggleMuteSound();
  EXPECT_TRUE(manager.IsBusMuted("SFX"));
}

TEST_F(VelmoraAudioTest, ChangePlayListSwitchesAndStarts) {
  audio->PlayPlaylist(PlayList::MainMusic);
  EXPECT_EQ(manager.CurrentPlaylist(), "MainMusic");
  // No separate play call follows: the switch itself must leave the new playlist running.
  audio->ChangePlayList(PlayList::Gameplay);
  EXPECT_EQ(manager.CurrentPlaylist(), "Gameplay");
  EXPECT_EQ(manager.CurrentClip(), "Gameplay");
  EXPECT_TRUE(manager.IsPlaylistPlaying());
  audio->StopPlaylist();
  EXPECT_FALSE(manager.IsPlaylistPlaying());
}

}  // namespace
}  // namespace zq
