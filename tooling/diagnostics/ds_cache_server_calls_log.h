// DS_Cache_ServerCallsLog: a developer's record of the cloud-script calls and the size of their
// replies, kept on a scene object that survives scene loads, for the inspector.
//
//   auto* log = UniqueInstanceLocator::GetSceneComponent<DS_Cache_ServerCallsLog>();
//   log->RegisterServerCall("GetServerTime");
//   log->RegisterServerResponse("GetServerTime", 512);
//
// The cloud-script caller only looks the log up; it registers nothing in it, so in a running
// client it stays empty with a total of 0. A name is stored with any secret it carries masked
// ("GetData?SessionTicket=abc" is kept as "GetData?SessionTicket=***"): the log is shown and
// dumped, and a session ticket or token never appears in it in the clear. Clear() (when the
// unique instances are cleared, on every restart) zeroes the total, empties both lists and
// destroys the log's scene object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/locator/i_unique_instance.h"
#include "platform/engine/component.h"

namespace zq {

struct MethodCallBytesPair {
  std::string methodName;
  int32_t bytes = 0;
};

class DS_Cache_ServerCallsLog final : public engine::Component, public IUniqueInstance {
 public:
  static constexpr size_t kInitialCapacity = 100;

  DS_Cache_ServerCallsLog();

  void RegisterServerCall(std::string_view pMethodName);
  // A negative size counts as 0; the total stops at the largest 32-bit value.
  void RegisterServerResponse(std::string_view pMethodName, int32_t pBytes);
  void Clear() override;

  // The text with the value after a secret's key (ticket, token, password, secret, key, auth)
  // followed by "=" or ":" replaced by "***", up to the next separator.
  static std::string MaskSecrets(std::string_view text);

  std::vector<std::string> serverCalls;
  std::vector<MethodCallBytesPair> serverCallBytes;
  int32_t totalBytes = 0;

 protected:
  void Awake() override;
};

}  // namespace zq
