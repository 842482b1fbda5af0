// CurrencyType: the game's currencies by number; a member's name is its currency code ("CR").
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class CurrencyType : int32_t {
  RM = 0,  // real money
  CR = 1,  // credits
  HC = 2,  // hard currency
  EN = 3,  // energy
  BAM = 4,
  BDM = 5,
  BPM = 6,
  SAM = 7,
  SDM = 8,
  SPM = 9,
  GAM = 10,
  GDM = 11,
  GPM = 12,
  AGC = 13,
  DGC = 14,
  PGC = 15,
  ADS = 16,  // a price paid by watching a video
};

// The member's name; empty for a number that is not a member.
std::string CurrencyCode(CurrencyType type);

}  // namespace zq
