// The week strip of the shipped tours panel on the engine's fake date: one marker per day of the
// week, today's in its own colours, moving on to the next day when focus comes back after
// midnight; and the day of the week of a UTC date on both sides of 1970.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/competition/competition_components.h"
#include "screens/competition/p_tour_day.h"
#include "screens/competition/p_tour_panel.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

bool SameColor(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class TourDayTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterCompetitionComponents();
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<P_TourPanel>(
        "ui", "ToursPanel", LoadingAssetType::Synchronous);
    engine_.RunUntil([&] { return load.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    ASSERT_EQ(load.State(), IBasePromise::EPromiseState::Fulfilled) << load.Error();
    prefab_ = load.Value();
    parent_ = engine::CreateUiObject("Panels", nullptr);
    panel_ = ObjectPool::Get<P_TourPanel>(*prefab_, &parent_->GetGameObject(), false);
    ASSERT_NE(panel_, nullptr);
    days_ = panel_->GetGameObject().GetComponentsInChildren<P_TourDay>();
  }
  // The days whose marker shows today's colours, checked against each marker's own colour sets.
  std::set<DayOfWeek> Today() const {
    std::set<DayOfWeek> today;
    for (P_TourDay* day : days_) {
      const DayColorConfiguration& colors = day->IsToday() ? day->currentDay : day->otherDays;
      EXPECT_TRUE(SameColor(day->dayNameText->GetColor(), colors.mainColor));
      EXPECT_TRUE(SameColor(day->iconImage->GetColor(), colors.mainColor));
      EXPECT_TRUE(SameColor(day->backgroundImage->GetColor(), colors.backgroundColor));
      if (day->IsToday()) today.insert(day->weekDay);
    }
    return today;
  }

  std::shared_ptr<P_TourPanel> prefab_;
  engine::RectTransform* parent_ = nullptr;
  P_TourPanel* panel_ = nullptr;
  std::vector<P_TourDay*> days_;
};

TEST_F(TourDayTest, TheStripMarksTodayInItsOwnColoursAndMovesOnWhenFocusComesBack) {
  ASSERT_EQ(days_.size(), 7u);
  std::set<DayOfWeek> all;
  for (P_TourDay* day : days_) all.insert(day->weekDay);
  EXPECT_EQ(all.size(), 7u) << "every day of the week once";
  ASSERT_FALSE(
      SameColor(days_[0]->currentDay.backgroundColor, days_[0]->otherDays.backgroundColor));

  // The fake date starts on Monday 2024-01-01.
  EXPECT_EQ(Today(), std::set<DayOfWeek>{DayOfWeek::Monday});

  // Past midnight while in the background: losing focus changes nothing, regaining it recolours.
  engine_.SetUtcNow(*base::ParseIso8601("2024-01-02T00:00:01Z"));
  engine_.LoseFocus();
  engine_.Step();
  EXPECT_EQ(Today(), std::set<DayOfWeek>{DayOfWeek::Monday});
  engine_.RegainFocus(3600);
  engine_.Step();
  EXPECT_EQ(Today(), std::set<DayOfWeek>{DayOfWeek::Tuesday});

  // Enabled again on another day, the strip takes that day at once.
  engine_.SetUtcNow(*base::ParseIso8601("2024-01-07T12:00:00Z"));
  panel_->GetGameObject().SetActive(false);
  panel_->GetGameObject().SetActive(true);
  EXPECT_EQ(Today(), std::set<DayOfWeek>{DayOfWeek::Sunday});
}

// A marker's template from a bundle: its day and colour sets as written, and a clear error for a
// day or a colour set it cannot take.
TEST_F(TourDayTest, AMarkersTemplateIsReadOrRefusedWithItsReason) {
  struct Case {
    const char* name;
    const char* fields;
    const char* error;  // empty: read
  };
  const std::vector<Case> cases = {
      {"a whole marker",
       R"({"weekDay": 5, "currentDay": {"mainColor": "#FF0000", "backgroundColor": "#00FF00"},
           "otherDays": {"mainColor": "#0000FF"}})",
       ""},
      {"a day past Saturday", R"({"weekDay": 7})", "weekDay"},
      {"a colour set that is not one", R"({"currentDay": "#FF0000"})", "currentDay"},
      {"a colour that is not one", R"({"otherDays": {"backgroundColor": "red"}})",
       "backgroundColor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = std::string(R"({"name": "Day", "components": [{"type": "P_TourDay",
        "fields": )") + c.fields +
                             "}]}";
    engine::TemplateParse parsed = engine::Template::Parse(json, "Day");
    if (*c.error != '\0') {
      EXPECT_FALSE(parsed);
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
      continue;
    }
    ASSERT_TRUE(parsed) << parsed.error;
    const P_TourDay* day = parsed.value->GetComponent<P_TourDay>();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->weekDay, DayOfWeek::Friday);
    EXPECT_TRUE(SameColor(day->currentDay.mainColor, {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(day->currentDay.backgroundColor, {0, 1, 0, 1}));
    EXPECT_TRUE(SameColor(day->otherDays.mainColor, {0, 0, 1, 1}));
    // A colour left out keeps its default.
    EXPECT_TRUE(SameColor(day->otherDays.backgroundColor, engine::Color::White()));
  }
}

TEST(UtcDayOfWeekTest, TheWeekdayOfAUtcDate) {
  struct Case {
    const char* at;
    DayOfWeek day;
  };
  const std::vector<Case> cases = {
      {"1970-01-01T00:00:00Z", DayOfWeek::Thursday},
      {"1969-12-31T23:59:59.999Z", DayOfWeek::Wednesday},
      {"1969-12-28T00:00:00Z", DayOfWeek::Sunday},
      {"2024-01-07T23:59:59.999Z", DayOfWeek::Sunday},
      {"2024-01-08T00:00:00Z", DayOfWeek::Monday},
      // A local evening that is already the next day in UTC.
      {"2024-03-01T23:30:00-02:00", DayOfWeek::Saturday},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UtcDayOfWeek(*base::ParseIso8601(c.at)), c.day) << c.at;
  }
}

}  // namespace
}  // namespace zq
