// UcShowPremiumGachaInfo (IUC_InitPremiumGachaInfo): decides whether a premium gacha of the
// title is shown. A gacha with a schedule is shown only once it has started (server time minus
// start, in seconds rounded to the nearest, halves to even, above 0) and while it has not
// finished (end minus server time, rounded alike, above 0). A shown gacha gets a new
// PremiumGachaViewModel in the scene's PremiumGachasModel, and every IShowPremiumGachaOutput is
// called with it, in registration order (resolved at the call, not at construction). A gacha
// whose id already has a card is logged and not shown twice. Built per request by the home
// scene's container.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/time.h"
#include "economy/gacha/i_show_premium_gacha_output.h"
#include "economy/gacha/premium_gacha_view_model.h"
#include "records/gacha_records.h"

namespace zq {

class IUC_InitPremiumGachaInfo {
 public:
  virtual ~IUC_InitPremiumGachaInfo() = default;
  virtual void Init(const Server::PremiumGachaInfo& info,
                    std::shared_ptr<PremiumGachaPoolHelper> premiumGachaPoolHelper,
                    engine::GameObject* gachaItemsContainer) = 0;
};

class UcShowPremiumGachaInfo final : public IUC_InitPremiumGachaInfo {
 public:
  using OutputsSource = std::function<std::vector<std::shared_ptr<IShowPremiumGachaOutput>>()>;
  using ServerClock = std::function<base::TimePoint()>;

  UcShowPremiumGachaInfo(std::shared_ptr<PremiumGachasModel> model, OutputsSource outputs,
                         ServerClock serverTime);

  void Init(const Server::PremiumGachaInfo& info,
            std::shared_ptr<PremiumGachaPoolHelper> premiumGachaPoolHelper,
            engine::GameObject* gachaItemsContainer) override;

  // Whether a scheduled gacha runs at `now` (the rule above).
  static bool IsRunning(const Server::Schedule& schedule, base::TimePoint now);

 private:
  std::shared_ptr<PremiumGachasModel> model_;
  OutputsSource outputs_;
  ServerClock serverTime_;
};

}  // namespace zq
