// The sound check: the next sound stops the one playing, and after the last sound comes the
// first again.
#include "tooling/diagnostics/test_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zq {
namespace {

// Drives the sound panel through its click handlers, with a fake standing in for the game's audio.
// The fake turns requests into lines of text in one shared list, so the test compares whole lists
// and checks order as well as content. Starting a playlist, fading a sound and setting a mute
// state leave no line.
class RecordingAudio final : public IAudio {
 public:
  std::vector<std::string> calls;
  void PlaySound(Sound s) override { calls.push_back("play " + SoundName(s)); }
  void StopSound(Sound s) override { calls.push_back("stop " + SoundName(s)); }
  void ToggleMuteSound() override { calls.push_back("mute sounds"); }
  void ToggleMuteMusic() override { calls.push_back("mute music"); }
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override { calls.push_back("stop playlist"); }
  void ChangePlayList(PlayList p) override { calls.push_back("playlist " + PlayListName(p)); }
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
};

TEST(TestAudioTest, TheNextSoundAfterTheLastIsTheFirst) {
  auto audio = std::make_shared<RecordingAudio>();
  TestAudio test(audio);
  test.OnClickNextSound();
  EXPECT_EQ(audio->calls, std::vector<std::string>{"play Button"});
  EXPECT_EQ(test.soundNumber, "Button");
  // One click is already spent, so kSoundCount - 1 more reach the last sound: with 5 sounds, 4
  // clicks go from index 0 to 4.
  for (int i = 1; i < kSoundCount; ++i) test.OnClickNextSound();
  const std::string last = SoundName(static_cast<Sound>(kSoundCount - 1));
  EXPECT_EQ(test.soundNumber, last);
  // Emptied so that the wrapping click's calls stand alone, the stop before the play.
  audio->calls.clear();
  test.OnClickNextSound();
  EXPECT_EQ(audio->calls, (std::vector<std::string>{"stop " + last, "play Button"}));
  EXPECT_EQ(test.soundToReproduce, 0);

  audio->calls.clear();
  test.OnMainChangePlayList();
  test.OnBackgroundChangePlayList();
  test.OnMuteSound();
  EXPECT_EQ(audio->calls,
            (std::vector<std::string>{"playlist MainMusic", "playlist Gameplay", "mute sounds"}));
}

}  // namespace
}  // namespace zq
