/*
 * Maps each status to the spelling of its enumerator, returning views of string literals that need
 * no freeing. The switch has no default, so a compiler that warns about unhandled enumerators can
 * point out a missing case.
 */
#include "platform/sdk/common/dependency_status.h"

namespace sdk {

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached for a number outside 0 to 7 cast to the enum, such as 8.
  return "Unknown";
}

}  // namespace sdk
