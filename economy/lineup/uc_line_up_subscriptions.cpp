#include "economy/lineup/uc_line_up_subscriptions.h"

#include "backend/squad/ds_cache_player_line_up.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
std::shared_ptr<DS_Cache_PlayerLineUp> Cache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
}
}  // namespace

void UC_ActiveLineUpSubscription::Subscribe(const Handler& pUpdateCallback) {
  Cache()->OnActiveLineUpUpdated.Add(pUpdateCallback);
  ForceRecycle();
}

void UC_ActiveLineUpSubscription::Unsubscribe(const Handler& pUpdateCallback) {
  Cache()->OnActiveLineUpUpdated.Remove(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpSubscription::Subscribe(const Handler& pUpdateCallback) {
  Cache()->OnLineUpUpdated.Add(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpSubscription::Unsubscribe(const Handler& pUpdateCallback) {
  Cache()->OnLineUpUpdated.Remove(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpListSubscription::Subscribe(const Handler& pUpdateCallback) {
  Cache()->OnLineUpListUpdated.Add(pUpdateCallback);
  ForceRecycle();
}

void UC_LineUpListSubscription::Unsubscribe(const Handler& pUpdateCallback) {
  Cache()->OnLineUpListUpdated.Remove(pUpdateCallback);
  ForceRecycle();
}

}  // namespace zq
