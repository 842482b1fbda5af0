// IShowPremiumGachaOutput: the output port a premium gacha reaches once it is to be shown (the
// premium gacha presenter): it fills the card's view model and has the card made in the pool
// under the market's container.
#pragma once

#include <memory>

#include "economy/gacha/a_premium_gacha_view.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/game_object.h"
#include "records/gacha_records.h"

namespace zq {

using PremiumGachaPoolHelper = PrefabPoolHelper<APremiumGachaView>;

class IShowPremiumGachaOutput {
 public:
  virtual ~IShowPremiumGachaOutput() = default;
  virtual void InitPremiumGacha(const Server::PremiumGachaInfo& info,
                                std::shared_ptr<PremiumGachaPoolHelper> poolHelper,
                                engine::GameObject* container) = 0;
};

}  // namespace zq
