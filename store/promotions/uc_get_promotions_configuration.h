// UC_GetPromotionsConfiguration: reads the title's promotions (pooled; answers at once, back in
// the pool 0.1 s later). With no promotion in the title data there is no current promotion, and
// an id no promotion has gives none with an error line.
#pragma once

#include <optional>
#include <string>

#include "frame/pool/poolable_class.h"
#include "records/promotion_records.h"

namespace zq {

class UC_GetPromotionsConfiguration final : public PoolableClass {
 public:
  std::optional<Server::Promotion> GetPromotion(const std::string& promotionId);
  std::optional<Server::Promotion> GetCurrentPromotion();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
