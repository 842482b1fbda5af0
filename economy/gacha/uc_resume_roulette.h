// UC_ResumeRoulette: a prize wheel the player left unfinished, opened again from the stored
// resume reward (ROULETTE). The stored reward is forgotten first (it is offered again only by
// the next initial data), the wheel is read back (UC_DeserializeRouletteGachaReward: the respin
// cost from the title's gachas), the waiting screen is shown while the wheel's settings asset
// ("RouletteDefaultLibrary" of bundle "libraries") loads, and the prize-wheel screen is shown
// with the wheel and a close action that does nothing; it continues from the wheel's state.
// A failed step stops there: the default error logger reports it and the waiting screen shown
// is hidden again. Built per request by the home scene's container.
//
//   resume->ResumeRoulette(reward);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/cloudscript/i_waiting_screen.h"
#include "economy/gacha/gacha_screen_params.h"
#include "frame/errors/zq_error.h"
#include "records/shared_values.h"

namespace zq {

class IUC_ResumeRoulette {
 public:
  virtual ~IUC_ResumeRoulette() = default;
  virtual void ResumeRoulette(const Server::RewardInfo& info) = 0;
};

class UC_ResumeRoulette final : public IUC_ResumeRoulette {
 public:
  using ScreenSource = std::function<std::shared_ptr<IShowRouletteScreen>()>;
  // Loads the wheel's settings asset: onLoaded with it, or onFailed with the error.
  using LibraryLoader = std::function<void(std::function<void(const RouletteLibrary&)> onLoaded,
                                           std::function<void(const ZqError&)> onFailed)>;
  // The settings asset out of its bundle, loaded synchronously (UC_LoadAsset).
  static void LoadLibraryFromBundle(std::function<void(const RouletteLibrary&)> onLoaded,
                                    std::function<void(const ZqError&)> onFailed);

  UC_ResumeRoulette(ScreenSource screen, std::shared_ptr<IWaitingScreen> waitingScreen,
                    LibraryLoader loadLibrary = &LoadLibraryFromBundle)
      : screen_(std::move(screen)),
        waitingScreen_(std::move(waitingScreen)),
        loadLibrary_(std::move(loadLibrary)) {}

  void ResumeRoulette(const Server::RewardInfo& info) override;

 private:
  ScreenSource screen_;
  std::shared_ptr<IWaitingScreen> waitingScreen_;
  LibraryLoader loadLibrary_;
};

}  // namespace zq
