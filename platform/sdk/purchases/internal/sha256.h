// SHA-256 (FIPS 180-4) of a byte string, for the local receipt signature. Internal to
// platform/sdk/purchases.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sdk::purchases::internal {

std::array<uint8_t, 32> Sha256(std::string_view data);

}  // namespace sdk::purchases::internal
