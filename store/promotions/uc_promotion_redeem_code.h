// UC_PromotionRedeemCode: redeems a typed code of a promotion on the server
// ("PromotionRedeemCode", with the waiting screen). A refused code is a successful call with a
// non-empty error key; the caller shows the refusal for a key and opens the prize wheel
// without one. A state the reply carries (non-empty id) is written back first. A failed call goes
// to the fatal error handler and onCompleted is not called.
//
//   useCase->RedeemCode(promotion.Id, code, [](const std::string& errorKey,
//                                              const Server::RouletteGachaInfo& roulette) {...});
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "records/promotion_records.h"

namespace zq {

class IUC_PromotionRedeemCode {
 public:
  using Completed =
      std::function<void(const std::string& errorKey, const Server::RouletteGachaInfo& roulette)>;
  virtual ~IUC_PromotionRedeemCode() = default;
  virtual void RedeemCode(const std::string& promotionId, const std::string& code,
                          Completed onCompleted) = 0;
};

class UC_PromotionRedeemCode final : public IUC_PromotionRedeemCode,
                                     public std::enable_shared_from_this<UC_PromotionRedeemCode> {
 public:
  void RedeemCode(const std::string& promotionId, const std::string& code,
                  Completed onCompleted) override;

 private:
  Completed onCompleted_;
};

}  // namespace zq
