#include "economy/substitution/uc_available_substitutions_subscription.h"

#include "backend/match/ds_cache_half_time.h"

namespace zq {

void UC_AvailableSubstitutionsSubscription::Subscribe(const Handler& updateCallback) {
  // Only a Gameplay scene has a half time to follow.
  if (auto halfTime = DS_Cache_HalfTime::Current()) {
    halfTime->OnAvailableSubstitutionsUpdatedHandler().Add(updateCallback);
  }
}

void UC_AvailableSubstitutionsSubscription::Unsubscribe(const Handler& updateCallback) {
  if (auto halfTime = DS_Cache_HalfTime::Current()) {
    halfTime->OnAvailableSubstitutionsUpdatedHandler().Remove(updateCallback);
  }
}

}  // namespace zq
