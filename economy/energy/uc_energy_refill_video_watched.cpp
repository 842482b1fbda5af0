/*
 * Plays a rewarded video and maps its result to a server grant or to a plain callback. Finished
 * and AdNotFound share one grant lambda and differ only in the callback that receives the reply.
 * The lambdas hold copies of the shared pointers and callbacks and never the use case itself, so
 * the video and the server call may outlast it.
 */
#include "economy/energy/uc_energy_refill_video_watched.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/i_waiting_screen.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"

namespace zq {

UC_EnergyRefillVideoWatched::UC_EnergyRefillVideoWatched(
    std::shared_ptr<IAdvertisementManager> ads, std::shared_ptr<IWaitingScreen> waitingScreen)
    : ads_(std::move(ads)), waitingScreen_(std::move(waitingScreen)) {}

void UC_EnergyRefillVideoWatched::Refill(const std::string& adId, OnGranted onCompleted,
                                         std::function<void()> onVideoAdSkipped,
                                         std::function<void()> onVideoFailed,
                                         OnGranted onVideoAdNotFound) {
  auto ads = ads_;
  // Takes the callback to run as a parameter. The next video is requested only on the success
  // path; after a failed call neither the callback nor the caching runs.
  auto grant = [ads](OnGranted done) {
    auto call = ObjectPool::Get<COM_CallMethodOnServer<Server::EnergyRefillVideoWatchedRequest,
                                                       Server::energyRefillVideoWatchedResponse>>();
    call->Call(ServerMethods::EnergyRefillVideoWatched, nullptr,
               CallOptions::ShowWaitingServerScreen)
        .OnSuccess([ads, done](const Server::energyRefillVideoWatchedResponse& reply) {
          if (done) done(reply);
          if (ads) ads->LoadAdOnCache();
        })
        .OnFail(&EconomyFatalError::Report);
  };
  // Without a manager there is no result to map: the error goes to the fatal handler and none of
  // the four callbacks runs.
  if (!ads) {
    EconomyFatalError::Report(ZqError(ZqErrorCode::Unknown, "No advertisement manager"));
    return;
  }
  auto waiting = waitingScreen_;
  ads->ShowVideo(
      adId,
      [waiting] {
        // Tied to the start of playback, so the caller's waiting screen stays up while the video
        // is still being prepared.
        if (waiting) waiting->HideWaitingToServerScreen();
      },
      [grant, onCompleted, onVideoAdSkipped, onVideoFailed,
       onVideoAdNotFound](AdvertisementResult result) {
        switch (result) {
          case AdvertisementResult::Finished:
            grant(onCompleted);
            break;
          case AdvertisementResult::AdNotFound:
            grant(onVideoAdNotFound);
            break;
          // From here on the server is not called, so the energy and the refill state stay as they
          // were.
          case AdvertisementResult::Skipped:
            if (onVideoAdSkipped) onVideoAdSkipped();
            break;
          case AdvertisementResult::Failed:
            if (onVideoFailed) onVideoFailed();
            break;
          // Not an ending: the start is reported through its own callback, so nothing is granted
          // for it here.
          case AdvertisementResult::Started:
            break;
        }
      });
}

}  // namespace zq
