// CallOptions: whether a cloud-script call shows the waiting-for-server overlay.
#pragma once

#include <cstdint>

namespace zq {

enum class CallOptions : int32_t { ShowWaitingServerScreen = 0, NoWaitingServerScreen = 1 };

}  // namespace zq
