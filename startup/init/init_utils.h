// InitUtils: the small helpers of the start-up steps: download sizes as readable text, the store
// page of the update button, the telemetry dispatch, and the consent-platform error handling
// (the generic error popup whose dismissal, by its button or by closing it, fails the step
// once).
//
//   InitUtils::BytesToReadableString(2048);   // "2.00KB"
//   InitUtils::BytesToReadableString(1024);   // "1,024.00B": a quotient of exactly 1 stays
#pragma once

#include <cstdint>
#include <string>

#include "startup/init/i_init_step.h"

namespace zq {

class BaseTelemetryEvent;

class InitUtils {
 public:
  // The settings key of the store page the update button opens.
  static constexpr const char* kStorePageSetting = "store.pageUrl";

  static std::string BytesToReadableString(int64_t bytes);
  // Opens the store page (a setting; logged when there is none).
  static void GotoAppStore();
  // Dispatches through the project's telemetry dispatcher, when there is one.
  static void Dispatch(const BaseTelemetryEvent& event);
  // The consent-platform error `text`: logged, then the generic error popup; dismissing it
  // fails `result` with an Unknown error (server code 9999). Without a UI manager the step
  // fails at once.
  static void ConsentPlatformError(const std::string& text, InitStepResult result);
};

}  // namespace zq
