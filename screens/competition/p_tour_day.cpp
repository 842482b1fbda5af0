/*
 * Works out the weekday of the current UTC date and recolours the marker from it on enable and on
 * each focus recovery, which arrives through a trigger registered once in Awake and removed in
 * OnDestroy.
 */
#include "screens/competition/p_tour_day.h"

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

DayOfWeek UtcDayOfWeek(base::TimePoint t) {
  // Floor and the second modulo keep dates before 1970 in range: day -5 gives -1, then 6,
  // Saturday, where a single remainder would stay negative.
  const auto days = std::chrono::floor<std::chrono::days>(t).time_since_epoch().count();
  // 1970-01-01 was a Thursday.
  const int64_t index = ((days + 4) % 7 + 7) % 7;
  return static_cast<DayOfWeek>(index);
}

void P_TourDay::Awake() {
  if (registered_) return;
  if (auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>()) {
    callbacks->AddFocusTrigger(this, true);
    registered_ = true;
  }
}

void P_TourDay::OnEnable() {
  SetDate();
}

void P_TourDay::OnRecoverFocus(int64_t /*pMillisOnBackground*/) {
  SetDate();
}

void P_TourDay::OnDestroy() {
  if (!registered_) return;
  registered_ = false;
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->RemoveFocusTrigger(this);
  }
}

void P_TourDay::SetDate() {
  today_ = UtcDayOfWeek(base::UtcNow()) == weekDay;
  const DayColorConfiguration& colors = today_ ? currentDay : otherDays;
  if (dayNameText) dayNameText->SetColor(colors.mainColor);
  if (iconImage) iconImage->SetColor(colors.mainColor);
  if (backgroundImage) backgroundImage->SetColor(colors.backgroundColor);
}

}  // namespace zq
