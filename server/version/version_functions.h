// The compatible-version function, "GetPlayerCompatibilityVersion": the versions the title
// declares (the cloud-script revision the client pins, the lowest client version accepted, the
// asset version) and the current season, from the backend's title data.
//
// Title data that does not hold them in the expected shape (no compatibleVersion object, a
// MinClient given that is not "major.minor", no asset version, no season text) is refused with
// INVALID_TITLE_DATA rather than answered with empty versions a client would take as valid. A
// title without a MinClient sets no limit (logged) and answers it empty.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/startup_records.h"
#include "server/common/server_reply.h"

namespace zq {

class VersionFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::GetPlayerCompatibilityVersionResponse> GetPlayerCompatibilityVersion(
      const sdk::backend::CloudScriptContext& call,
      const Server::GetPlayerCompatibilityVersionRequest& request);
};

}  // namespace zq
