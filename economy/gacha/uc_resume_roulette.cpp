/*
 * Resumes a wheel in three steps: the reward is read back, the settings are loaded through a
 * replaceable loader, and the screen is fetched and shown. The parameters are built in the first
 * step and completed with the settings in the last. Once the waiting screen is up, every handled
 * way out, success or failure, takes it down again.
 */
#include "economy/gacha/uc_resume_roulette.h"

#include "backend/assets/uc_load_asset.h"
#include "backend/offers/ds_cache_offers.h"
#include "economy/gacha/uc_deserialize_roulette_gacha_reward.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_ResumeRoulette::LoadLibraryFromBundle(std::function<void(const RouletteLibrary&)> onLoaded,
                                              std::function<void(const ZqError&)> onFailed) {
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<RouletteLibrary>(RouletteScreenParams::kLibraryBundle,
                                   RouletteScreenParams::kLibraryAsset,
                                   LoadingAssetType::Synchronous)
      .OnSuccess([onLoaded, onFailed](const std::shared_ptr<RouletteLibrary>& library) {
        // A load can succeed and still bring no asset; that is turned into a failure so that
        // onLoaded always receives a real library.
        if (!library) {
          onFailed(ZqError(ZqErrorCode::AssetNotFoundInBundle,
                           "Could not find " + std::string(RouletteScreenParams::kLibraryAsset)));
          return;
        }
        onLoaded(*library);
      })
      .OnFail([onFailed](const ZqError& error) { onFailed(error); });
}

void UC_ResumeRoulette::ResumeRoulette(const Server::RewardInfo& info) {
  ObjectPool::Get<R_RewardInfo>()->ClearCachedInfo();
  ScreenSource screen = screen_;
  auto waiting = waitingScreen_;
  // The handlers work on copies of the three members, so they do not need this object once the
  // call has returned.
  LibraryLoader load = loadLibrary_;
  ObjectPool::Get<UC_DeserializeRouletteGachaReward>()
      ->Deserialize(info)
      .OnSuccess([screen, waiting, load](const Server::RouletteGachaInfo& wheel) {
        auto params = std::make_shared<RouletteScreenParams>();
        // Copied, because the promise holding the wheel is reset when its pooled owner is
        // recycled.
        params->RouletteGachaInfo = wheel;
        params->OnClose = [] {};
        // Must come before the load: the default loader asks for a synchronous load, and if its
        // answer came first, the hide would precede the show and the waiting screen would stay up.
        if (waiting) waiting->ShowWaitingToServerScreen();
        // A failed step stops the resumption and takes the waiting screen down again.
        auto stop = [waiting](const ZqError& error) {
          GeneralUtils::DefaultErrorLogger(error);
          if (waiting) waiting->HideWaitingToServerScreen();
        };
        if (!load) {
          stop(ZqError(ZqErrorCode::Unknown, "No loader of the prize wheel's settings"));
          return;
        }
        load(
            [screen, waiting, params, stop](const RouletteLibrary& library) {
              // The screen is asked for only after the settings have arrived, so a failed load
              // never requests it.
              std::shared_ptr<IShowRouletteScreen> output = screen ? screen() : nullptr;
              if (!output) {
                stop(ZqError(ZqErrorCode::Unknown, "No prize-wheel screen to resume the wheel on"));
                return;
              }
              params->Library = library;
              output->ShowRoulette(params);
              // Hidden after the wheel is shown, so the waiting screen covers the change between
              // the two.
              if (waiting) waiting->HideWaitingToServerScreen();
            },
            stop);
      })
      .OnFail(GeneralUtils::DefaultErrorLogger);
}

}  // namespace zq
