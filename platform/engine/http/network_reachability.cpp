/*
 * Holds one reachability value for the whole process, which the setter replaces and the getter
 * returns; it does not ask the platform itself.
 */
#include "platform/engine/http/network_reachability.h"

namespace engine {
namespace {
NetworkReachability g_reachability = NetworkReachability::ViaLocalArea;
}  // namespace

NetworkReachability GetNetworkReachability() {
  return g_reachability;
}

void SetNetworkReachability(NetworkReachability reachability) {
  g_reachability = reachability;
}

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ViaCarrier:
      return "ViaCarrier";
    case NetworkReachability::ViaLocalArea:
      return "ViaLocalArea";
  }
  // Reached only with a value outside the enum, such as 3 cast to it.
  return "NotReachable";
}

}  // namespace engine
