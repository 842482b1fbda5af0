// How the device reaches the internet, as the platform reports it.
//
// A process-wide setting: the app leaves it at ViaLocalArea; tests change it to see how the
// client behaves on a carrier network or with no network. While it is NotReachable the
// transport answers every request with a network error (the in-process hosts included, as a
// device without network would).
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ViaCarrier = 1,    // mobile data
  ViaLocalArea = 2,  // Wi-Fi or cable
};

NetworkReachability GetNetworkReachability();
void SetNetworkReachability(NetworkReachability reachability);
std::string_view NetworkReachabilityName(NetworkReachability reachability);

}  // namespace engine
