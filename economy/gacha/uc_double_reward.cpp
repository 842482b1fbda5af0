/*
 * Ties a server call to the outcome of a video. The request body and the call are prepared as one
 * closure before the video starts, and the result callback then decides whether to run it at once,
 * hand it to the popup, or leave the server alone and tell the caller.
 */
#include "economy/gacha/uc_double_reward.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"

namespace zq {

void UC_DoubleReward::DoubleReward(const std::string& adId, const Server::GachaRequest& request,
                                   OnDoubled onRewardDoubledCompleted,
                                   std::function<void()> onVideoSkipped,
                                   std::function<void()> onVideoFail) {
  // Without a manager none of the caller's callbacks run; the fatal error handler is the only one
  // told.
  if (!ads_) {
    EconomyFatalError::Report(ZqError(ZqErrorCode::Unknown, "No advertisement manager"));
    return;
  }
  // The closures below hold their own shared pointers and never this object, so they stay valid if
  // the use case is gone before the video or the server answers.
  auto ads = ads_;
  auto body = std::make_shared<Server::DoubleRewardRequest>();
  body->gachaRequest = request;
  auto doubleOnServer = [ads, body, onDoubled = std::move(onRewardDoubledCompleted)] {
    auto call = ObjectPool::Get<
        COM_CallMethodOnServer<Server::DoubleRewardRequest, Server::DoubleRewardResponse>>();
    call->Call(ServerMethods::DoubleReward, body, CallOptions::ShowWaitingServerScreen)
        .OnSuccess([ads, onDoubled](const Server::DoubleRewardResponse& reply) {
          if (onDoubled) onDoubled(reply.doublerRewardState, reply.rewardInfo);
          // Loaded only after a successful doubling; a skipped or failed video does not reach
          // this.
          ads->LoadAdOnCache();
        })
        .OnFail(&EconomyFatalError::Report);
  };
  auto waiting = waitingScreen_;
  auto popup = noVideoPopup_;
  ads->ShowVideo(
      adId,
      [waiting] {
        if (waiting) waiting->HideWaitingToServerScreen();
      },
      [doubleOnServer, popup, onVideoSkipped = std::move(onVideoSkipped),
       onVideoFail = std::move(onVideoFail)](AdvertisementResult result) {
        switch (result) {
          case AdvertisementResult::Finished:
            doubleOnServer();
            break;
          case AdvertisementResult::AdNotFound:
            if (popup) {
              // The popup receives the doubling itself as its action, so nothing is sent to the
              // server from here.
              popup->Show(doubleOnServer);
            } else {
              // With no popup to announce it, the reward is still doubled, directly.
              doubleOnServer();
            }
            break;
          case AdvertisementResult::Skipped:
            if (onVideoSkipped) onVideoSkipped();
            break;
          case AdvertisementResult::Failed:
            if (onVideoFail) onVideoFail();
            break;
          case AdvertisementResult::Started:
            // Not an outcome, so neither the server nor the caller is told.
            break;
        }
      });
}

}  // namespace zq
