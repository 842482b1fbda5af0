// UC_ResumeBoxedGacha: a boxed gacha the player left open, opened again from the stored resume
// reward (BOXED_GACHA). The stored reward is forgotten first (it is offered again only by the
// next initial data), the box is turned into units (UC_DeserializeBoxedGachaReward) and the
// boxed gacha panel is shown with its content, the awarded units and their positions, the free
// pull when the box still has one, the video only when it was not watched yet, the purchase
// count, the ad placement and a close action that does nothing. A failure is reported by the
// default error logger and shows nothing. Built per request by the home scene's container.
#pragma once

#include <functional>
#include <memory>

#include "economy/gacha/gacha_screen_params.h"
#include "records/shared_values.h"

namespace zq {

class IUC_ResumeBoxedGacha {
 public:
  virtual ~IUC_ResumeBoxedGacha() = default;
  virtual void ResumeBoxedGacha(const Server::RewardInfo& info) = 0;
};

class UC_ResumeBoxedGacha final : public IUC_ResumeBoxedGacha {
 public:
  using PanelSource = std::function<std::shared_ptr<IShowBoxedGachaPanel>()>;
  explicit UC_ResumeBoxedGacha(PanelSource panel) : panel_(std::move(panel)) {}

  void ResumeBoxedGacha(const Server::RewardInfo& info) override;

 private:
  PanelSource panel_;
};

}  // namespace zq
