/*
 * Drives the shared audio manager frame by frame and checks what it reports about voices, history,
 * muting and playlists. Each test starts from a reset manager with two sound groups, one bus and
 * two playlists, and resets it again at the end. Time passes only when the test engine runs frames
 * of 0.1 s, so voice lifetimes can be counted in frames. Bad names are checked through captured
 * log warnings and an unchanged state.
 */
#include "platform/engine/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"

namespace engine {
namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager is one instance shared by the whole process, so anything an earlier test defined
    // or played would otherwise show up here.
    audio.Reset();
    audio.DefineBus("SFX");
    audio.DefineSoundGroup("Click",
                           {.clipSeconds = 0.5f, .variations = 3, .pitch = 1.2f, .bus = "SFX"});
    audio.DefineSoundGroup("Crowd",
                           {.clipSeconds = 10.0f, .variations = 1, .pitch = 1.0f, .bus = ""});
    audio.DefinePlaylist("Main", {"a", "b"});
    audio.DefinePlaylist("Match", {"m"});
  }
  void TearDown() override { audio.Reset(); }

  TestEngine engine{0.1f};
  AudioManager& audio = AudioManager::Instance();
  Log::Capture log;
};

TEST_F(AudioManagerTest, VoicesLastTheirClipUnlessStoppedOrFaded) {
  EXPECT_TRUE(audio.PlaySound("Click"));
  // The arguments are volume 0.5, pitch 2.0 and a delay of 0.2 s. A delayed voice counts as
  // playing from the call on. Pitch does not shorten it: 0.2 + 0.5 gives the 0.7 s end, where
  // halving the clip would have ended it by 0.45 s.
  EXPECT_TRUE(audio.PlaySound("Click", 0.5f, 2.0f, 0.2f));
  EXPECT_EQ(audio.PlayingVoiceCount("Click"), 2);
  engine.RunFrames(6);  // 0.6 s: the first ended, the delayed one plays until 0.7 s
  EXPECT_EQ(audio.PlayingVoiceCount("Click"), 1);
  engine.RunFrames(2);
  EXPECT_EQ(audio.PlayingVoiceCount("Click"), 0);

  audio.PlaySound("Crowd");
  audio.FadeOutAllOfSound("Crowd", 0.3f);
  // The 10 s clip now ends with its fade: at 0.2 s the voice still counts, at 0.4 s the 0.3 s fade
  // is over.
  engine.RunFrames(2);
  EXPECT_EQ(audio.PlayingVoiceCount("Crowd"), 1);
  engine.RunFrames(2);
  EXPECT_EQ(audio.PlayingVoiceCount("Crowd"), 0);

  audio.PlaySound("Crowd");
  audio.StopAllOfSound("Click");  // nothing of it plays: no effect
  audio.StopAllOfSound("Crowd");
  EXPECT_EQ(audio.PlayingVoiceCount("Crowd"), 0);

  // Two plays of Click and two of Crowd; stopping or fading a voice does not take its entry out.
  ASSERT_EQ(audio.History().size(), 4u);
  EXPECT_FLOAT_EQ(audio.History()[0].pitch, 1.2f);  // the group's own pitch
  EXPECT_FLOAT_EQ(audio.History()[1].pitch, 2.0f);
  EXPECT_EQ(audio.History()[0].variation, 0);
  EXPECT_EQ(audio.History()[1].variation, 1);
}

TEST_F(AudioManagerTest, HistoryKeepsOnlyTheLatestSounds) {
  const size_t limit = AudioManager::kHistoryLimit;
  for (size_t i = 0; i < limit + 10; ++i) {
    // The volume serves as a serial number. After limit + 10 plays the ten oldest, 0 to 9, have
    // been dropped, so the front holds 10 and the back limit + 9.
    audio.PlaySound("Click", static_cast<float>(i));
    engine.RunFrames(6);  // each voice ends before the next starts
  }
  ASSERT_EQ(audio.History().size(), limit);
  EXPECT_FLOAT_EQ(audio.History().front().volume, 10.0f);
  EXPECT_FLOAT_EQ(audio.History().back().volume, static_cast<float>(limit + 9));
  EXPECT_EQ(audio.PlayingVoiceCount("Click"), 0);
  // A full history does not keep a new voice from starting; it only pushes out the oldest entry.
  audio.PlaySound("Click");
  EXPECT_EQ(audio.PlayingVoiceCount("Click"), 1);
  EXPECT_EQ(audio.History().size(), limit);
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedAndIgnored) {
  EXPECT_FALSE(audio.PlaySound("Nope"));
  audio.ToggleBusMute("Music");
  audio.StartPlaylist("Nope");
  EXPECT_FALSE(audio.ChangePlaylistByName("Nope", true));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound group named Nope"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no bus named Music"));
  EXPECT_FALSE(audio.IsPlaylistPlaying());
  // A refused play leaves no history entry.
  EXPECT_TRUE(audio.History().empty());
}

TEST_F(AudioManagerTest, BusMuteAndGlobalMuteDecideWhatIsAudible) {
  audio.PlaySound("Click");
  audio.PlaySound("Crowd");
  EXPECT_TRUE(audio.IsAudible("Click"));
  // No frames run in this test, so both voices keep playing and only the mutes can change the
  // answers.
  audio.ToggleBusMute("SFX");
  EXPECT_TRUE(audio.IsBusMuted("SFX"));
  EXPECT_FALSE(audio.IsAudible("Click"));
  EXPECT_TRUE(audio.IsAudible("Crowd"));  // on no bus
  audio.SetMixerMuted(true);
  EXPECT_FALSE(audio.IsAudible("Crowd"));
}

TEST_F(AudioManagerTest, PlaylistController) {
  audio.StartPlaylist("Main");
  EXPECT_EQ(audio.CurrentPlaylist(), "Main");
  EXPECT_EQ(audio.CurrentClip(), "a");
  EXPECT_TRUE(audio.IsPlaylistPlaying());
  EXPECT_TRUE(audio.ChangePlaylistByName("Match", false));
  EXPECT_EQ(audio.CurrentClip(), "m");
  audio.StopPlaylist();
  EXPECT_FALSE(audio.IsPlaylistPlaying());
  // Starting without a name picks up the playlist selected last, Match, and not the one started
  // first.
  audio.StartPlaylist();
  EXPECT_TRUE(audio.IsPlaylistPlaying());
  EXPECT_EQ(audio.CurrentPlaylist(), "Match");
  audio.TogglePlaylistsMuted();
  EXPECT_TRUE(audio.PlaylistsMuted());
}

}  // namespace
}  // namespace engine
