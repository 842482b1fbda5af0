// PlayFabAnalyticsEvent: one event as the backend's event store receives it through the
// cloud-script function "SendAnalyticsEvent": its name and its text values, in the order the
// event gives them. ToRequest makes the function's request record of it (a JSON object, whose
// members carry no order of their own).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "records/tutorial_records.h"

namespace zq {

struct PlayFabAnalyticsEvent {
  using Data = std::vector<std::pair<std::string, std::string>>;

  PlayFabAnalyticsEvent() = default;
  explicit PlayFabAnalyticsEvent(std::string name) : eventName(std::move(name)) {}
  PlayFabAnalyticsEvent(std::string name, Data values)
      : eventName(std::move(name)), data(std::move(values)) {}

  Server::SendAnalyticEventRequest ToRequest() const {
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : data) values.insert_or_assign(key, value);
    return Server::SendAnalyticEventRequest(eventName, std::move(values));
  }

  std::string eventName;
  Data data;
};

}  // namespace zq
