// MarkersCreatorComponent: the developer tool that makes the matchmaking marker accounts of a
// backend title, one after the other: each marker logs in by e-mail (registered on first use),
// gets its power ("SetupMatchmakingMarker", powerRange x index up to maxMarkerPower) and the
// display name "MarkerPlayer_" + index. OnComplete runs when the last marker is done.
//
// Development builds only, and only while the component is live in a running scene; a failure
// creates the same marker again, and after kMaxTries failures in a row the run stops with an
// error line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/routines/routine.h"
#include "platform/sdk/backend/backend_client.h"
#include "tooling/bots/bot_account_generator.h"
#include "tooling/bots/bots_creator.h"

namespace zq {

class MarkersCreatorComponent : public engine::Component {
 public:
  static constexpr int32_t kMaxTries = 5;

  std::function<void()> OnComplete;
  int32_t startByMarker = 0;
  float maxMarkerPower = 6100.f;
  float powerRange = 50.f;

  void SetUp(std::shared_ptr<sdk::backend::IBackendClient> client, ToolingSettings settings);
  // Starts the run on the title `env`; false (logged) when it is refused.
  bool CreateMarkers(std::string env);

  bool IsRunning() const { return running_; }
  const std::vector<MarkerData>& MarkersData() const { return _markersData; }

 private:
  void NextMarker();
  void CreateMarker();
  void SetUpMarker();
  void TryAgain(const std::string& error);
  void Stop();
  void OnDisable() override { Stop(); }
  // Waits a frame, then creates the same account again (a retry never runs inside the callbacks
  // of the promise that failed).
  routines::Routine RetryNextFrame();
  // `f` run only while this run goes on and the component lives: answers of a stopped run, or
  // of a component that is gone, are dropped.
  template <class F>
  auto Guarded(F f) {
    return [alive = AliveToken(), run = run_, this, f = std::move(f)](auto&&... args) {
      if (alive.expired() || run != run_) return;
      f(std::forward<decltype(args)>(args)...);
    };
  }

  std::shared_ptr<sdk::backend::IBackendClient> client_;
  std::unique_ptr<BotAccountGenerator> generator_;
  ToolingSettings settings_;
  std::string _env;
  int32_t _index = -1;
  std::vector<MarkerData> _markersData;
  MarkersCreator _markersCreator;
  int32_t tries_ = 0;
  bool running_ = false;
  // Counts the runs started and stopped.
  uint64_t run_ = 0;
};

}  // namespace zq
