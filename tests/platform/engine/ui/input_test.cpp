/*
 * Checks that keys and pointer events handed in between frames reach Input only when the engine
 * steps, and that a later step replaces them. Input's state is static and so shared by the tests
 * of this process, which is why the fixture resets it both before and after each one.
 */
#include "platform/engine/ui/input.h"

#include <gtest/gtest.h>

#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

class InputTest : public UiFixture {
 protected:
  InputTest() { Input::Reset(); }
  ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, AKeyIsDownForExactlyTheNextFrame) {
  Input::PressKey(Input::kEscape);
  EXPECT_FALSE(Input::GetKeyDown(Input::kEscape));  // not before a frame sees it
  engine_.Step();
  EXPECT_TRUE(Input::GetKeyDown(Input::kEscape));
  EXPECT_FALSE(Input::GetKeyDown(13));
  engine_.Step();
  EXPECT_FALSE(Input::GetKeyDown(Input::kEscape));
}

TEST_F(InputTest, PointerInputBecomesTheNextFramesTouches) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage("Back", canvas, {0, 0, 1080, 1920});
  EventSystem& events = EventSystem::Ensure();
  events.PointerDown({100, 100});
  engine_.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  engine_.Step();  // held without news
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
  events.PointerMove({100, 160});
  // Both events fall into one frame yet stay two entries in order: the move carries (100,160) -
  // (100,100) = (0,60), then comes the end.
  events.PointerUp({100, 160});
  engine_.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::Touches()[0].deltaPosition, Vector2(0, 60));
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Ended);
  engine_.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace engine::testing_ui
