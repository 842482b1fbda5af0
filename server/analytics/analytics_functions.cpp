/*
 * Appends analytics events to a per-player log and reads them back. SendAnalyticsEvent writes one
 * JSON text per event and, when it finds a log under the older data key, puts those entries in
 * front of the new one in the same append. StoredEvents reads both places, so events not yet moved
 * are still returned. The key and the log share the same text as their name but are reached
 * through different store calls.
 */
#include "server/analytics/analytics_functions.h"

#include <nlohmann/json.hpp>

#include "server/common/server_function.h"

namespace zq {

namespace {
using sdk::backend::LocalPlayerStore;
using Server::EErrorCodes;

// One stored event: {"eventName": ..., "data": {...}}.
std::string EntryText(const Server::SendAnalyticEventRequest& request) {
  // "data" starts as an object so that an event without values is stored with {} and not null.
  nlohmann::json entry = {{"eventName", request.eventName}, {"data", nlohmann::json::object()}};
  for (const auto& [key, value] : request.data) entry["data"][key] = value;
  return entry.dump();
}

// Appends the event to `out`, or nothing if the entry is not an object with a text eventName. Text
// that failed to parse arrives as a discarded value, which is not an object either, so callers
// need no check of their own.
void ReadEntry(const nlohmann::json& entry, std::vector<Server::SendAnalyticEventRequest>& out) {
  if (!entry.is_object() || !entry.contains("eventName") || !entry["eventName"].is_string()) {
    return;
  }
  Server::SendAnalyticEventRequest event(entry["eventName"].get<std::string>());
  if (entry.contains("data") && entry["data"].is_object()) {
    for (const auto& [key, value] : entry["data"].items()) {
      if (value.is_string()) event.data[key] = value.get<std::string>();
    }
  }
  out.push_back(std::move(event));
}
}  // namespace

void AnalyticsFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::SendAnalyticEventRequest, Server::ServerResponse>(
      backend, "SendAnalyticsEvent", &AnalyticsFunctions::SendAnalyticsEvent);
}

ServerReply<Server::ServerResponse> AnalyticsFunctions::SendAnalyticsEvent(
    const sdk::backend::CloudScriptContext& call, const Server::SendAnalyticEventRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  if (request.eventName.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "eventName is empty");
  }
  LocalPlayerStore& store = call.backend.Store();
  // A log kept whole in one text by an earlier version moves into the rows with this event.
  std::string stored;
  std::vector<std::string> entries;
  std::string_view eraseKey;
  // Failed and Absent must stay apart: treating a failed read as no log would append the new event
  // without the older ones.
  switch (store.ReadData(call.playFabId, kEventsKey, stored)) {
    case LocalPlayerStore::DataOutcome::Failed:
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                           "Analytics events: " + store.LastError());
    case LocalPlayerStore::DataOutcome::Absent:
      break;
    case LocalPlayerStore::DataOutcome::Found: {
      // Without exceptions, broken text gives a discarded value that fails the array test and is
      // refused, instead of throwing out of the handler.
      const nlohmann::json old = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
      if (!old.is_array()) {
        return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                             "Analytics events: the stored log is not a JSON array");
      }
      // Old entries move over as they are, unfiltered; ReadEntry sorts out malformed ones when
      // reading.
      for (const nlohmann::json& entry : old) entries.push_back(entry.dump());
      eraseKey = kEventsKey;
      break;
    }
  }
  // The new event goes last, which keeps the rows oldest first.
  entries.push_back(EntryText(request));
  if (!store.AppendLogEntries(call.playFabId, kEventsLog, entries, static_cast<int64_t>(kMaxEvents),
                              eraseKey)) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                         "Analytics events: " + store.LastError());
  }
  return Server::ServerResponse();
}

// The older text is read before the rows because its events came first. If the rows cannot be
// read, the events found in that text are still returned.
std::vector<Server::SendAnalyticEventRequest> AnalyticsFunctions::StoredEvents(
    sdk::backend::LocalBackend& backend, const std::string& playerId) {
  std::vector<Server::SendAnalyticEventRequest> result;
  std::string stored;
  if (backend.Store().ReadData(playerId, kEventsKey, stored) ==
      LocalPlayerStore::DataOutcome::Found) {
    const nlohmann::json old = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
    if (old.is_array()) {
      for (const nlohmann::json& entry : old) ReadEntry(entry, result);
    }
  }
  std::vector<std::string> entries;
  if (!backend.Store().ReadLog(playerId, kEventsLog, entries)) return result;
  for (const std::string& text : entries) {
    ReadEntry(nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false), result);
  }
  return result;
}

}  // namespace zq
