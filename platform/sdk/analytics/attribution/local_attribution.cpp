/*
 * Keeps attribution calls in memory and judges each start by its key. Init reaches its verdict at
 * once, but the initialised flag and the caller's answer wait for the queued task.
 */
#include "platform/sdk/analytics/attribution/local_attribution.h"

#include "platform/engine/log/log.h"

namespace sdk::attribution {

LocalAttribution::LocalAttribution() : queue_("attribution") {}

void LocalAttribution::SetDeveloperKey(const std::string& developerKey) {
  developerKey_ = developerKey;
}

void LocalAttribution::Init(const std::string& developerKey, const std::string& callbackObjectName,
                            std::function<void(bool)> onInitialized) {
  ++initRequests_;
  callbackObjectName_ = callbackObjectName;
  bool accepted = true;
  if (developerKey.empty()) {
    engine::Log::Error("Attribution: no developer key configured; the SDK does not start");
    accepted = false;
  } else if (!developerKey_.empty() && developerKey != developerKey_) {
    engine::Log::Error("Attribution: the developer key given to Init differs from the one set");
    accepted = false;
  }
  // A key first seen here is adopted and binds later calls: with none set, Init with "a" passes,
  // then Init with "b" is refused.
  if (accepted && developerKey_.empty()) developerKey_ = developerKey;
  queue_.Post([this, accepted, onInitialized = std::move(onInitialized)] {
    // The flag is only ever raised, so a refused Init does not undo an earlier success.
    if (accepted) initialized_ = true;
    if (onInitialized) onInitialized(accepted);
  });
}

void LocalAttribution::TrackRichEvent(const std::string& eventName,
                                      const EventValues& eventValues) {
  // An event tracked after Init but before its queued task runs is still marked as early.
  events_.push_back({eventName, eventValues, initialized_});
}

}  // namespace sdk::attribution
