// IAutoAnimator: an animator placed among a presenter's (or home screen's) objects that the
// presenter plays by itself, at the moment its timing names: when shown (ON_SHOW), when its data
// has loaded (ON_DATA_LOADED) or when it closes (ON_HIDE, with a completion callback the
// presenter counts before it goes back to its pool).
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/ui/ui_types.h"

namespace zq {

enum class EAnimationTiming : int32_t {
  ON_SHOW = 0,
  ON_HIDE = 1,
  ON_DATA_LOADED = 2,
};

// How an auto animator plays: TO from wherever the property is, FROM jumping to its from-value
// first.
enum class EAnimationType : int32_t {
  TO = 0,
  FROM = 1,
};

class IAutoAnimator {
 public:
  virtual ~IAutoAnimator() = default;
  virtual bool IsEnabled() = 0;
  virtual void Animate(std::function<void()> pCompleteCallback) = 0;
  virtual EAnimationTiming GetAnimationTiming() = 0;
};

}  // namespace zq

// Templates take only the members of these enums.
namespace zq {
constexpr int32_t JsonEnumCount(zq::EAnimationTiming) {
  return static_cast<int32_t>(zq::EAnimationTiming::ON_DATA_LOADED) + 1;
}
constexpr int32_t JsonEnumCount(zq::EAnimationType) {
  return static_cast<int32_t>(zq::EAnimationType::FROM) + 1;
}
}  // namespace zq
