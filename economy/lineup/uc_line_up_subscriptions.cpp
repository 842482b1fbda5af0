/*
 * Adds callbacks to, or removes them from, three events owned by the player line-up cache. The
 * pooled objects keep nothing themselves, so Unsubscribe may run on a different instance from the
 * one that subscribed.
 */
#include "economy/lineup/uc_line_up_subscriptions.h"

#include "backend/squad/ds_cache_player_line_up.h"

namespace zq {

void UC_ActiveLineUpSubscription::Subscribe(const Handler& pUpdateCallback) {
  DS_Cache_PlayerLineUp::Located()->OnActiveLineUpUpdated.Add(pUpdateCallback);
  // Recycling at once is possible because the event, not this object, now holds the callback.
  ForceRecycle();
}

void UC_ActiveLineUpSubscription::Unsubscribe(const Handler& pUpdateCallback) {
  DS_Cache_PlayerLineUp::Located()->OnActiveLineUpUpdated.Remove(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpSubscription::Subscribe(const Handler& pUpdateCallback) {
  DS_Cache_PlayerLineUp::Located()->OnLineUpUpdated.Add(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpSubscription::Unsubscribe(const Handler& pUpdateCallback) {
  DS_Cache_PlayerLineUp::Located()->OnLineUpUpdated.Remove(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpListSubscription::Subscribe(const Handler& pUpdateCallback) {
  DS_Cache_PlayerLineUp::Located()->OnLineUpListUpdated.Add(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpListSubscription::Unsubscribe(const Handler& pUpdateCallback) {
  DS_Cache_PlayerLineUp::Located()->OnLineUpListUpdated.Remove(pUpdateCallback);
  ForceRecycle();
}

}  // namespace zq
