// LoadingAssetType: whether an asset is taken out of its bundle at once or on a later frame.
#pragma once

#include <cstdint>

namespace zq {

enum class LoadingAssetType : int32_t { Asynchronous = 0, Synchronous = 1 };

}  // namespace zq
