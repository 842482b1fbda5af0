// Standing at Home allocates nothing: the client boots to Home on the second run of a player,
// as every later start does, and every frame it then spends standing there is counted: the
// frames in which nothing the player could see changed, and the frames in which a countdown
// writes its new second (the shop's pack panel shows "h:mm:ss") and the layouts around that
// label look again. This executable counts every operator new
// (tests/idle_frame/allocation_counter.h), so it holds only this test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/client_script.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"
#include "tests/app/client_run_fixture.h"
#include "tests/idle_frame/allocation_counter.h"

namespace zq {
namespace {

// Frames at Home before the count (Home's entrance: its panels slide in, the header fills), and
// frames counted.
constexpr int64_t kSettleFrames = 180;
constexpr int64_t kCountedFrames = 900;

// The client, counting the allocations of the frames it spends at Home once Home has settled;
// it stops once they are counted.
class IdleAtHomeApp : public ClientApp {
 public:
  using ClientApp::ClientApp;

  int64_t homeFrame = -1;
  bool counted = false;
  // Over the counted frames: the frames in which the UI stood still and their allocations, the
  // frames that changed the UI (a countdown's new second) and theirs.
  int64_t idleFrames = 0;
  long idleAllocations = 0;
  int64_t changedFrames = 0;
  long changedAllocations = 0;
  // The frames that allocated, counted from Home's first frame ("*" marks a changed one).
  std::string allocatingFrames;

 protected:
  void AfterFrame() override {
    if (homeFrame < 0) {
      if (HomeShown()) homeFrame = FramesRun();
      return;
    }
    const int64_t atHome = FramesRun() - homeFrame;
    if (atHome > kSettleFrames) {
      ::zq::testing::StopCountingAllocations();
      const long allocations = ::zq::testing::CountedAllocations();
      const bool changed = engine::UiChanges::Version() != version_;
      if (changed) {
        ++changedFrames;
        changedAllocations += allocations;
      } else {
        ++idleFrames;
        idleAllocations += allocations;
      }
      if (allocations != 0) {
        allocatingFrames += " " + std::to_string(atHome) + (changed ? "*" : "");
      }
    }
    if (atHome == kSettleFrames + kCountedFrames) {
      counted = true;
      RequestStop();
      return;
    }
    if (atHome >= kSettleFrames) {
      version_ = engine::UiChanges::Version();
      ::zq::testing::StartCountingAllocations();
    }
  }

 private:
  uint64_t version_ = 0;

  bool HomeShown() {
    for (engine::RectTransform* rect : Engine().FindObjectsOfType<engine::RectTransform>()) {
      if (rect->GetGameObject().Name() == "ExhibitionButton" &&
          ClientScript::IsVisible(rect->GetGameObject())) {
        return true;
      }
    }
    return false;
  }
};

class IdleHomeTest : public testing::ClientRunFixture {
 protected:
  IdleHomeTest() : ClientRunFixture("zq-idle-home-") {}
};

TEST_F(IdleHomeTest, EveryFrameStandingAtHomeAllocatesNothing) {
  ClientOptions first;
  first.fast = true;
  first.frames = 6000;
  first.scriptSteps = NewPlayerThen({"quit"});
  first.stepTimeoutSeconds = 20;
  ASSERT_EQ(RunClient(first), 0);

  Forget();
  ClientOptions second;
  second.fast = true;
  second.frames = 6000;
  second.dataDir = (root_ / "data").string();
  IdleAtHomeApp app(second);
  ASSERT_EQ(app.Run(), 0);
  ASSERT_GE(app.homeFrame, 0) << "Home never showed";
  ASSERT_TRUE(app.counted) << "the run ended before the frames at Home were counted";
  EXPECT_EQ(app.idleAllocations, 0) << "over " << app.idleFrames << " frames that changed "
                                    << "nothing; frames that allocated:" << app.allocatingFrames;
  EXPECT_EQ(app.changedAllocations, 0) << "over " << app.changedFrames << " frames that changed "
                                       << "the UI; frames that allocated:" << app.allocatingFrames;
  // The countdown moves on once a game second: some frames change the UI, and few.
  EXPECT_GT(app.changedFrames, 0);
  EXPECT_GT(app.idleFrames, app.changedFrames * 10);
}

}  // namespace
}  // namespace zq
