// The two players' profiles shown around a match.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

struct PlayerSmallProfile {
  std::string name;
  std::string nacionality;
  int32_t level = 0;
};

struct PlayerMatchStats {
  PlayerSmallProfile smallProfile;
  int32_t victories = 0;
  int32_t draws = 0;
  int32_t losses = 0;
};

}  // namespace zq
