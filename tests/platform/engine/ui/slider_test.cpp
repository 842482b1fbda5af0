// The slider and the scroll bar: values kept in range, the fill and handle rectangles that
// follow them, change events, and reading both from a template.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/template.h"
#include "platform/engine/ui/scrollbar.h"
#include "platform/engine/ui/slider.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using SliderTest = UiFixture;

// The fill is moved through its anchors, so its right anchor must equal the normalized value while
// the left one stays at 0. For 12.5 in the range 10 to 20 that is (12.5 - 10) / 10 = 0.25, a fill
// over the first quarter of the bar.
TEST_F(SliderTest, TheValueStaysInRangeAndTheFillFollowsIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* bar = MakeRect("Bar", canvas, {0, 0, 400, 40});
  RectTransform* fill = MakeRect("Fill", &bar->GetGameObject(), {0, 0, 400, 40});
  auto* slider = bar->GetGameObject().AddComponent<Slider>();
  slider->SetFillRect(fill);
  std::vector<float> changes;
  slider->OnValueChanged.Add([&changes](float v) { changes.push_back(v); });

  slider->SetMinValue(10.0f);
  slider->SetMaxValue(20.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f);  // raised to the new minimum
  struct Case {
    float set;
    float value;
    float normalized;
  };
  // Values past either end are pulled to that end. NaN compares false with both limits, so a plain
  // clamp would let it through and spoil the anchors; it has to end at the minimum.
  const Case cases[] = {{15.0f, 15.0f, 0.5f},
                        {25.0f, 20.0f, 1.0f},
                        {-3.0f, 10.0f, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 10.0f, 0.0f},
                        {12.5f, 12.5f, 0.25f}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized) << c.set;
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.normalized) << c.set;
    EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.0f);
  }
  // Lowering the maximum below the value pulls the value down, with one event.
  changes.clear();
  slider->SetMaxValue(11.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 11.0f);
  // The vector was emptied just before, so this comparison shows one event that carries the
  // already lowered value.
  EXPECT_EQ(changes, std::vector<float>{11.0f});
  // 10.5 lies inside 10 to 11, so it is taken as it is; the event count staying at 1 shows that
  // the change was silent.
  slider->SetValueWithoutNotify(10.5f);
  EXPECT_EQ(changes.size(), 1u);
  // An empty range reads as no progress rather than a division by zero.
  slider->SetMinValue(11.0f);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.0f);
}

// The handle takes up size of the track and travels over the rest, so its left anchor is value *
// (1 - size). With size 0.25, value 1 gives 0.75 to 1 and value 0.5 gives 0.375 to 0.625.
TEST_F(SliderTest, TheScrollbarHandleCoversItsPartOfTheTrack) {
  GameObject* canvas = MakeCanvas("Canvas");
  RectTransform* track = MakeRect("Track", canvas, {0, 0, 400, 40});
  RectTransform* handle = MakeRect("Handle", &track->GetGameObject(), {0, 0, 80, 40});
  auto* bar = track->GetGameObject().AddComponent<Scrollbar>();
  bar->SetHandleRect(handle);
  bar->SetSize(0.25f);
  bar->SetValue(1.0f);
  EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(handle->AnchorMax().x, 1.0f);
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.375f);
  EXPECT_FLOAT_EQ(handle->AnchorMax().x, 0.625f);
  bar->SetValue(7.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  // The value is 1 at this point, so reading 0 afterwards shows that NaN is replaced and not just
  // ignored.
  bar->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
  bar->SetSize(-1.0f);
  EXPECT_FLOAT_EQ(bar->Size(), 0.0f);
}

// The two components share one object but drive different children, so neither moves the other's
// rectangle.
TEST_F(SliderTest, BothComeFromATemplate) {
  constexpr const char* kBar = R"({
    "name": "Bar",
    "components": [{"type": "RectTransform"},
                   {"type": "Slider", "fields": {"minValue": 0, "maxValue": 8, "value": 2,
                                                  "fillRect": "Fill"}},
                   {"type": "Scrollbar", "fields": {"value": 0.5, "size": 0.5,
                                                     "handleRect": "Extra"}}],
    "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]},
                 {"name": "Extra", "components": [{"type": "RectTransform"}]}]
  })";
  auto parsed = Template::Parse(kBar, "Bar");
  ASSERT_TRUE(parsed) << parsed.error;
  GameObject* bar = Instantiate(*parsed.value, MakeCanvas("Canvas"));
  auto* slider = bar->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
  ASSERT_NE(slider->FillRect(), nullptr);
  // No setter or engine step has run since Instantiate, so the fields alone must place the
  // rectangles: 2 of 8 is 0.25 here, and 0.5 * (1 - 0.5) = 0.25 for the handle below.
  EXPECT_FLOAT_EQ(slider->FillRect()->AnchorMax().x, 0.25f);
  auto* extra = bar->GetComponent<Scrollbar>();
  ASSERT_NE(extra, nullptr);
  ASSERT_NE(extra->HandleRect(), nullptr);
  EXPECT_FLOAT_EQ(extra->HandleRect()->AnchorMin().x, 0.25f);
}

}  // namespace
}  // namespace engine::testing_ui
