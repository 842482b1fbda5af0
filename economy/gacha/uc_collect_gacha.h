// The prize wheel's server steps, each a use case built per request by the home scene's
// container; every callback runs on success only and every failed call (or local debit) goes to
// the fatal error handler. The server decides the wheel and its stop; a price is debited locally
// as the reply names it (UC_ModifyCurrency, no animation; "ADS" debits nothing) before the
// callback runs.
//
// - UC_CollectGacha.Pay: "CollectGacha" (no waiting screen: the caller shows it), the extra info
//   to its handler, the price debited, onCompleted(rouletteInfo). PayTiered is the same for a
//   tiered gacha's contract, its request sent whole with the tier.
// - UC_StopRoulette.Stop: "StopRoulette", onCompleted(newState).
// - UC_CollectGachaItem.Collect: "CollectGachaItem", onCompleted(reply); the caller adds the
//   reply's pending claims.
// - UC_RefillGacha.Refill: "RefillGacha" with the waiting screen, the respin price debited,
//   onCompleted(rouletteInfo).
// - UC_CompleteGacha.Complete: "CompleteGacha" with the waiting screen,
//   onCompleted(rewardedItems).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/gacha/i_uc_collect_gacha_extra_info.h"
#include "records/gacha_records.h"

namespace zq {

class IUC_CollectGacha {
 public:
  virtual ~IUC_CollectGacha() = default;
  virtual void Pay(const Server::GachaRequest& request,
                   std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                   std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) = 0;
  // Pay for a tiered gacha's contract: the request carries the tier (contractQuality).
  virtual void PayTiered(const Server::TieredGachaRequest& request,
                         std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                         std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) = 0;
};

class UC_CollectGacha final : public IUC_CollectGacha {
 public:
  void Pay(const Server::GachaRequest& request,
           std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
           std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) override;
  void PayTiered(const Server::TieredGachaRequest& request,
                 std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                 std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) override;
};

class IUC_StopRoulette {
 public:
  virtual ~IUC_StopRoulette() = default;
  virtual void Stop(const std::string& gachaId,
                    std::function<void(Server::ERouletteState)> onCompleted) = 0;
};

class UC_StopRoulette final : public IUC_StopRoulette {
 public:
  void Stop(const std::string& gachaId,
            std::function<void(Server::ERouletteState)> onCompleted) override;
};

class IUC_CollectGachaItem {
 public:
  virtual ~IUC_CollectGachaItem() = default;
  virtual void Collect(
      const std::string& gachaId,
      std::function<void(const Server::CollectGachaItemResponse&)> onCompleted) = 0;
};

class UC_CollectGachaItem final : public IUC_CollectGachaItem {
 public:
  void Collect(const std::string& gachaId,
               std::function<void(const Server::CollectGachaItemResponse&)> onCompleted) override;
};

class IUC_RefillGacha {
 public:
  virtual ~IUC_RefillGacha() = default;
  virtual void Refill(const std::string& gachaId,
                      std::function<void(const Server::RouletteGachaInfo&)> onCompleted) = 0;
};

class UC_RefillGacha final : public IUC_RefillGacha {
 public:
  void Refill(const std::string& gachaId,
              std::function<void(const Server::RouletteGachaInfo&)> onCompleted) override;
};

class IUC_CompleteGacha {
 public:
  virtual ~IUC_CompleteGacha() = default;
  virtual void Complete(
      const std::string& gachaId,
      std::function<void(const std::vector<Server::RewardInfo>&)> onCompleted) = 0;
};

class UC_CompleteGacha final : public IUC_CompleteGacha {
 public:
  void Complete(const std::string& gachaId,
                std::function<void(const std::vector<Server::RewardInfo>&)> onCompleted) override;
};

}  // namespace zq
