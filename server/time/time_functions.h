// The server-time function, "GetServerTime": the backend's clock in milliseconds since
// 1970-01-01 UTC, which the client's server clock resynchronises on. It takes the bare request
// (the client version only).
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/startup_records.h"
#include "server/common/server_reply.h"

namespace zq {

class TimeFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::GetServerTimeResponse> GetServerTime(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
};

}  // namespace zq
