// UC_EnergyRefillVideoWatched: energy for a rewarded video. The advertisement manager shows
// the video of placement adId (its start hides the waiting screen the caller showed); Finished
// grants through onCompleted, AdNotFound (no video could be shown) grants all the same through
// onVideoAdNotFound, Skipped and Failed grant nothing and run their callbacks. A grant calls
// "EnergyRefillVideoWatched" with the waiting screen, runs the chosen callback with the reply,
// then asks for the next video to be cached; a failed call goes to the fatal error handler.
// The use case changes no balance: the caller shows currentEnergy and stores the refill state
// (UC_SetEnergyRefillState). Built per request by the home scene's container.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/cloudscript/i_waiting_screen.h"
#include "economy/energy/i_advertisement_manager.h"
#include "records/energy_records.h"

namespace zq {

class IUC_EnergyRefillVideoWacthed {
 public:
  using OnGranted = std::function<void(const Server::energyRefillVideoWatchedResponse&)>;
  virtual ~IUC_EnergyRefillVideoWacthed() = default;
  virtual void Refill(const std::string& adId, OnGranted onCompleted,
                      std::function<void()> onVideoAdSkipped, std::function<void()> onVideoFailed,
                      OnGranted onVideoAdNotFound) = 0;
};

class UC_EnergyRefillVideoWatched final : public IUC_EnergyRefillVideoWacthed {
 public:
  UC_EnergyRefillVideoWatched(std::shared_ptr<IAdvertisementManager> ads,
                              std::shared_ptr<IWaitingScreen> waitingScreen);
  void Refill(const std::string& adId, OnGranted onCompleted,
              std::function<void()> onVideoAdSkipped, std::function<void()> onVideoFailed,
              OnGranted onVideoAdNotFound) override;

 private:
  std::shared_ptr<IAdvertisementManager> ads_;
  std::shared_ptr<IWaitingScreen> waitingScreen_;
};

}  // namespace zq
