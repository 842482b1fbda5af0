// BoxedGachaAnimationParams: the timings of the boxed gacha's card animation (pop-in, flip and
// the moves out, in and back), a configuration asset. Times in seconds, angles in degrees, eases
// by name ("OutBack", "Linear"; see tween::ParseEase). Read from JSON; absent keys keep the
// defaults below, a bad value is refused with its key.
//
//   auto params = BoxedGachaAnimationParams::FromJson(text, &error);
//   tween::To(..., params->popInTime).SetEase(params->popInEase);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/ease.h"
#include "ui/libraries/library_fields.h"

namespace zq {

class BoxedGachaAnimationParams {
 public:
  static std::optional<BoxedGachaAnimationParams> FromJson(std::string_view text,
                                                           std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<BoxedGachaAnimationParams>& f);

  float delayToStart = 0.5f;
  float initialPopInScale = 0.01f;
  float popInTime = 1.f;
  tween::Ease popInEase = tween::Ease::OutBack;
  float popInDelay = 0.1f;
  float flipTimeFirst = 0.6f;
  tween::Ease flipEaseFirst = tween::Ease::Linear;
  float flipTimeSecond = 0.6f;
  tween::Ease flipEaseSecond = tween::Ease::Linear;
  float flipDelay = 0.1f;
  tween::Ease moveOutEase = tween::Ease::OutBack;
  tween::Ease moveInEase = tween::Ease::OutBack;
  tween::Ease moveBackEase = tween::Ease::OutBack;
  float moveOutTime = 0.7f;
  float moveInTime = 0.6f;
  float moveBackTime = 0.4f;
  float moveOutRandomTime = 0.7f;
  float moveOutScale = 1.f;
  float moveInScale = 0.7f;
  float moveBackScale = 1.f;
  float moveOutDelay = 0.1f;
  float moveInDelay = 0.2f;
  float moveBackDelay = 0.085f;
  float minRotationAngle = -200.f;
  float maxRotationAngle = 200.f;
  float minDistributionRandomAngle = 25.f;
};

}  // namespace zq
