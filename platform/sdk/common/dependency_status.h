// DependencyStatus: the answer of an SDK's check of the services it depends on (the platform's
// play services and the like), as the messaging and product-analytics SDKs give it.
#pragma once

#include <cstdint>
#include <string_view>

namespace sdk {

enum class DependencyStatus : int32_t {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

// The status's name ("Available", "UnavailableOther", ...); "Unknown" for a value it does not
// name.
std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace sdk
