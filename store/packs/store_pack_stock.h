// StorePackStock: how many of a store pack the player may still buy: unlimited, or the
// configured count less what the server says was used. RemainingStock is computed for
// unlimited packs too (zero or below there).
#pragma once

#include <cstdint>

namespace zq {

class StorePackStock {
 public:
  StorePackStock(bool isUnlimited, int32_t maxStock, int32_t usedStock)
      : IsUnlimited(isUnlimited), MaxStock(maxStock), UsedStock(usedStock) {}

  bool HasEnoughStock() const { return IsUnlimited || RemainingStock() > 0; }
  int32_t RemainingStock() const { return MaxStock - UsedStock; }
  void ConsumeStock() { ++UsedStock; }

  bool IsUnlimited = false;
  int32_t MaxStock = 0;
  int32_t UsedStock = 0;
};

}  // namespace zq
