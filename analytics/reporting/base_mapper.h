// BaseMapper<TIn, TOut>: turns one telemetry event (TIn) into the event record one analytics
// back end expects (TOut). Each mapper serves one event for one back end and keeps no state
// (PLXMapper, which counts the events it maps, is the one exception).
//
// Map answers nothing when the event cannot be reported (a purchase without its product, say);
// the mapper then writes the error line itself and the reaction drops that one report, so a
// faulty event never reaches the flow that raised it.
//
//   class LoginMapper final : public BaseMapper<LoginTelemetryEvent, AppsFlyerEventData> {
//     std::optional<AppsFlyerEventData> Map(const LoginTelemetryEvent& e) const override;
//   };
#pragma once

#include <optional>

namespace zq {

template <class TIn, class TOut>
class BaseMapper {
 public:
  using Event = TIn;
  using Output = TOut;

  virtual ~BaseMapper() = default;
  virtual std::optional<TOut> Map(const TIn& parameters) const = 0;
};

}  // namespace zq
