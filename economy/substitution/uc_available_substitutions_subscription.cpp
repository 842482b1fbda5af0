#include "economy/substitution/uc_available_substitutions_subscription.h"

#include "backend/match/ds_cache_half_time.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void UC_AvailableSubstitutionsSubscription::Subscribe(const Handler& updateCallback) {
  UniqueInstanceLocator::GetClass<DS_Cache_HalfTime>()->OnAvailableSubstitutionsUpdated.Add(
      updateCallback);
}

void UC_AvailableSubstitutionsSubscription::Unsubscribe(const Handler& updateCallback) {
  UniqueInstanceLocator::GetClass<DS_Cache_HalfTime>()->OnAvailableSubstitutionsUpdated.Remove(
      updateCallback);
}

}  // namespace zq
