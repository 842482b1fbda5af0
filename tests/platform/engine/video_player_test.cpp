/*
 * Steps an engine at 60 frames per second and checks how a video player prepares, advances, ends,
 * loops and stops. Preparing takes one engine step, and playback starts on frame 0 in that same
 * step, so the frame counts below are one step plus the clip's length. A frame of -1 means that no
 * frame is current.
 */
#include <gtest/gtest.h>

#include "platform/engine/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"
#include "platform/engine/video_player.h"

namespace engine {
namespace {

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayer* MakePlayer(uint64_t frames, double rate) {
    auto* p = engine_.CreateGameObject("Video")->AddComponent<VideoPlayer>();
    p->SetClip({"intro", frames, rate});
    return p;
  }
  TestEngine engine_;  // 60 frames per second
};

TEST_F(VideoPlayerTest, FrameCountReadsZeroUntilPrepared) {
  VideoPlayer* p = MakePlayer(10, 60);
  int prepared = 0;
  p->PrepareCompleted().Add([&](VideoPlayer&) { ++prepared; });
  p->Prepare();
  // The clip already holds its 10 frames, but the player reports them only after the step that
  // completes the preparation.
  EXPECT_EQ(p->FrameCount(), 0u);
  EXPECT_FALSE(p->IsPrepared());
  engine_.Step();
  EXPECT_TRUE(p->IsPrepared());
  EXPECT_EQ(p->FrameCount(), 10u);
  EXPECT_EQ(prepared, 1);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_EQ(p->Frame(), -1);
}

TEST_F(VideoPlayerTest, PlaysAtTheClipRateAndRaisesTheEndOnce) {
  VideoPlayer* p = MakePlayer(6, 30);  // two engine frames per video frame: 0.2 s
  int ended = 0;
  // -2 differs from the -1 of a player without a frame, so a handler that never ran can be told
  // apart.
  int64_t frame_at_end = -2;
  p->LoopPointReached().Add([&](VideoPlayer& v) {
    ++ended;
    frame_at_end = v.Frame();
  });
  p->Play();
  engine_.Step();  // prepared, playback starts on frame 0
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_EQ(p->Frame(), 0);
  engine_.RunFrames(2);
  // Two engine frames are 2 / 60 s, and at 30 frames per second that is exactly one video frame.
  EXPECT_EQ(p->Frame(), 1);
  EXPECT_TRUE(engine_.RunUntil([&] { return ended > 0; }, 1.0));
  // The end is raised with the last frame, 6 - 1 = 5, still current, and the player keeps that
  // frame and its time afterwards.
  EXPECT_EQ(frame_at_end, 5);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_NEAR(p->Time(), 0.2, 1e-4);
  engine_.RunFrames(30);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(p->Frame(), 5);
}

// Elapsed time multiplied by this rate is far beyond a 64-bit integer, and converting such a value
// is undefined in C++. The frame has to be limited to the last one, 5, before the conversion.
TEST_F(VideoPlayerTest, HugeFrameRateEndsAtOnceInsteadOfOverflowing) {
  VideoPlayer* p = MakePlayer(6, 1e300);
  int ended = 0;
  p->LoopPointReached().Add([&](VideoPlayer&) { ++ended; });
  p->Play();
  engine_.RunFrames(3);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(p->Frame(), 5);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAndStopResets) {
  VideoPlayer* p = MakePlayer(3, 60);
  p->SetLooping(true);
  int ended = 0;
  p->LoopPointReached().Add([&](VideoPlayer&) { ++ended; });
  p->Play();
  // One step to prepare, then three rounds of three frames; the third round has just wrapped, so
  // the frame is 0 again.
  engine_.RunFrames(1 + 3 * 3);
  EXPECT_EQ(ended, 3);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_EQ(p->Frame(), 0);
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_EQ(p->Frame(), -1);
  // Stopping drops the current frame but keeps the preparation.
  EXPECT_TRUE(p->IsPrepared());
}

TEST_F(VideoPlayerTest, DisablingTheObjectStopsPlayback) {
  VideoPlayer* p = MakePlayer(100, 60);
  p->Play();
  engine_.RunFrames(5);
  p->GetGameObject().SetActive(false);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_EQ(p->Frame(), -1);
}

TEST_F(VideoPlayerTest, FromATemplateWithPlayOnAwake) {
  auto parsed = Template::Parse(R"({"name": "Splash", "components": [{"type": "VideoPlayer",
      "fields": {"clip": {"name": "logo", "frameCount": 4, "frameRate": 60},
                 "playOnAwake": true}}]})");
  ASSERT_TRUE(parsed) << parsed.error;
  VideoPlayer* p = Instantiate(*parsed.value)->GetComponent<VideoPlayer>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Clip().name, "logo");
  bool ended = false;
  // Playback needs engine steps, so a handler added after Instantiate is still in time for the
  // end.
  p->LoopPointReached().Add([&](VideoPlayer&) { ended = true; });
  EXPECT_TRUE(engine_.RunUntil([&] { return ended; }, 1.0));
  // One step to prepare and four frames at 60 per second make 5.
  EXPECT_EQ(engine_.FrameCount(), 5);

  auto bad = Template::Parse(R"({"name": "S", "components": [{"type": "VideoPlayer",
      "fields": {"clip": {"frameCount": -1}}}]})");
  // A negative count must be refused, since as an unsigned number it would become a huge one.
  EXPECT_FALSE(bad);
}

}  // namespace
}  // namespace engine
