// P_TourDay: one day of the tours panel's week strip. The template sets which day of the week
// it stands for and two colour sets, one for that day when it is today (on the device's UTC
// date) and one for every other day; the marker applies them when it is enabled and each time
// the application regains focus, so that a panel left open overnight moves on to the new day.
#pragma once

#include <cstdint>

#include "base/time.h"
#include "frame/callbacks/i_updatable.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"

namespace zq {

enum class DayOfWeek : int32_t {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6
};
constexpr int32_t JsonEnumCount(DayOfWeek) {
  return 7;
}

// The day of the week of `t`'s UTC date.
DayOfWeek UtcDayOfWeek(base::TimePoint t);

struct DayColorConfiguration {
  engine::Color mainColor = engine::Color::White();
  engine::Color backgroundColor = engine::Color::White();
};

class P_TourDay : public engine::Component, public IFocusTrigger {
 public:
  static void DescribeFields(engine::FieldList<P_TourDay>& f) {
    f.Add("backgroundImage", &P_TourDay::backgroundImage)
        .Add("dayNameText", &P_TourDay::dayNameText)
        .Add("iconImage", &P_TourDay::iconImage)
        .Add("weekDay", &P_TourDay::weekDay)
        .Add("currentDay", &P_TourDay::currentDay)
        .Add("otherDays", &P_TourDay::otherDays);
  }

  // Colours the marker for the current UTC date.
  void SetDate();
  bool IsToday() const { return today_; }

  void OnLoseFocus() override {}
  void OnRecoverFocus(int64_t pMillisOnBackground) override;

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Label> dayNameText;
  engine::Ref<engine::Image> iconImage;
  DayOfWeek weekDay = DayOfWeek::Sunday;
  DayColorConfiguration currentDay;
  DayColorConfiguration otherDays;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
  bool today_ = false;
};

}  // namespace zq

namespace engine {

// {"mainColor": colour, "backgroundColor": colour}; a colour left out keeps its value.
template <>
struct FieldCodec<zq::DayColorConfiguration> {
  static bool Read(FieldReader& r, const nlohmann::json& j, zq::DayColorConfiguration& out) {
    if (!j.is_object()) return r.Fail("expected an object with mainColor and backgroundColor");
    return r.ReadMember(j, "mainColor", out.mainColor) &&
           r.ReadMember(j, "backgroundColor", out.backgroundColor);
  }
  static void Copy(const zq::DayColorConfiguration& from, zq::DayColorConfiguration& to,
                   const FieldCopyContext&) {
    to = from;
  }
};

}  // namespace engine
