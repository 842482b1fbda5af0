#include "server/analytics/analytics_functions.h"

#include <nlohmann/json.hpp>

#include "server/common/server_function.h"

namespace zq {

namespace {
using sdk::backend::LocalPlayerStore;
using Server::EErrorCodes;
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
  std::string stored;
  nlohmann::json events = nlohmann::json::array();
  switch (store.ReadData(call.playFabId, kEventsKey, stored)) {
    case LocalPlayerStore::DataOutcome::Failed:
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                           "Analytics events: " + store.LastError());
    case LocalPlayerStore::DataOutcome::Absent:
      break;
    case LocalPlayerStore::DataOutcome::Found:
      events = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
      if (!events.is_array()) {
        return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                             "Analytics events: the stored log is not a JSON array");
      }
      break;
  }
  nlohmann::json entry = {{"eventName", request.eventName}, {"data", nlohmann::json::object()}};
  for (const auto& [key, value] : request.data) entry["data"][key] = value;
  events.push_back(std::move(entry));
  if (events.size() > kMaxEvents) {
    events.erase(events.begin(),
                 events.begin() + static_cast<std::ptrdiff_t>(events.size() - kMaxEvents));
  }
  if (!store.WriteData(call.playFabId, kEventsKey, events.dump())) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                         "Analytics events: " + store.LastError());
  }
  return Server::ServerResponse();
}

std::vector<Server::SendAnalyticEventRequest> AnalyticsFunctions::StoredEvents(
    sdk::backend::LocalBackend& backend, const std::string& playerId) {
  std::vector<Server::SendAnalyticEventRequest> result;
  std::string stored;
  if (backend.Store().ReadData(playerId, kEventsKey, stored) !=
      LocalPlayerStore::DataOutcome::Found) {
    return result;
  }
  nlohmann::json events = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
  if (!events.is_array()) return result;
  for (const nlohmann::json& entry : events) {
    if (!entry.is_object() || !entry.contains("eventName") || !entry["eventName"].is_string()) {
      continue;
    }
    Server::SendAnalyticEventRequest event(entry["eventName"].get<std::string>());
    if (entry.contains("data") && entry["data"].is_object()) {
      for (const auto& [key, value] : entry["data"].items()) {
        if (value.is_string()) event.data[key] = value.get<std::string>();
      }
    }
    result.push_back(std::move(event));
  }
  return result;
}

}  // namespace zq
