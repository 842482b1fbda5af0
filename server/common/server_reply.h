// ServerReply<Response>: what a game-server function answers, either its typed response or a
// refusal carrying one of the service's error codes (zq::Server::EErrorCodes) and a reason.
//
//   ServerReply<GetServerTimeResponse> reply = GetServerTimeResponse{...};
//   return ServerReply<StartMatchResponse>::Refuse(EErrorCodes::NOT_ENOUGH_ENERGY, "energy 0 < 5");
//
// A refusal is written as the bare ServerResponse ({"errorCode": N, "additionalInfo": "..."}),
// as the service sends it: none of the response's own fields go with it. A response that sets a
// non-zero errorCode itself is still a response; use Refuse for refusals.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "records/record.h"
#include "records/server_base.h"

namespace zq {

template <class Response>
class ServerReply {
 public:
  ServerReply(Response response) : response_(std::move(response)) {}

  static ServerReply Refuse(Server::EErrorCodes code, std::string additionalInfo) {
    ServerReply reply;
    reply.refusal_.errorCode = code;
    reply.refusal_.additionalInfo = std::move(additionalInfo);
    return reply;
  }
  // A refusal with the code and reason of a check's outcome (PlayerState::Outcome and the like).
  template <class Outcome>
  static ServerReply RefuseWith(const Outcome& outcome) {
    return Refuse(outcome.code, outcome.reason);
  }

  bool Refused() const { return !response_.has_value(); }
  Server::EErrorCodes ErrorCode() const {
    return response_ ? response_->errorCode : refusal_.errorCode;
  }
  // The reason of a refusal, empty for a response.
  const std::string& Reason() const { return refusal_.additionalInfo; }
  // The response; nullptr for a refusal.
  const Response* Value() const { return response_ ? &*response_ : nullptr; }

  nlohmann::json ToJson() const {
    return response_ ? Server::ToJson(*response_) : Server::ToJson(refusal_);
  }
  std::string ToJsonText() const {
    return response_ ? Server::ToJsonText(*response_) : Server::ToJsonText(refusal_);
  }

 private:
  ServerReply() = default;

  std::optional<Response> response_;
  Server::ServerResponse refusal_;
};

}  // namespace zq
