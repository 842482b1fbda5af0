#include "app/client_diagnostics.h"

#if defined(ZQ_DIAGNOSTICS)
#include "frame/locator/unique_instance_locator.h"
#include "tooling/diagnostics/ds_cache_server_calls_log.h"
#endif

namespace zq {

#if defined(ZQ_DIAGNOSTICS)

bool ClientDiagnosticsBuilt() {
  return true;
}

std::string ServerCallsReport() {
  auto* log = UniqueInstanceLocator::GetSceneComponent<DS_Cache_ServerCallsLog>();
  if (!log) return "server calls: the log could not be made\n";
  std::string report = "server calls: " + std::to_string(log->serverCalls.size()) +
                       ", total bytes: " + std::to_string(log->totalBytes) + "\n";
  for (const std::string& call : log->serverCalls) report += "  call " + call + "\n";
  for (const MethodCallBytesPair& reply : log->serverCallBytes) {
    report += "  reply " + reply.methodName + " " + std::to_string(reply.bytes) + " bytes\n";
  }
  return report;
}

#else

bool ClientDiagnosticsBuilt() {
  return false;
}
std::string ServerCallsReport() {
  return {};
}

#endif

}  // namespace zq
