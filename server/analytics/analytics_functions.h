// AnalyticsFunctions: "SendAnalyticsEvent" of the embedded game server, the backend's event
// store. Each accepted event (its name and its text values) is appended to the player's event
// log in the backend's player store (log kEventsLog, one row of {"eventName", "data"} an
// event), which keeps the latest kMaxEvents events so that a long-lived player's log does not
// grow without bound; an event costs the same at any log size. A log kept by earlier versions as
// one JSON array under the data key kEventsKey moves into the rows with the next event. An event
// without a name is refused with INVALID_INPUT; such an earlier log that cannot be read is
// refused with INVALID_PLAYER_DATA and left as it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/sdk/backend/local_backend.h"
#include "records/tutorial_records.h"
#include "server/common/server_reply.h"

namespace zq {

class AnalyticsFunctions {
 public:
  static constexpr const char* kEventsLog = "analyticsEvents";
  static constexpr const char* kEventsKey = "analyticsEvents";
  static constexpr size_t kMaxEvents = 500;

  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::ServerResponse> SendAnalyticsEvent(
      const sdk::backend::CloudScriptContext& call,
      const Server::SendAnalyticEventRequest& request);

  // The player's stored events, oldest first (none when nothing is stored or it is unreadable).
  static std::vector<Server::SendAnalyticEventRequest> StoredEvents(
      sdk::backend::LocalBackend& backend, const std::string& playerId);
};

}  // namespace zq
