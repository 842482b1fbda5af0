// BotsCreatorComponent: the developer tool that fills a backend title with matchmaking bots, one
// account after the other: each bot logs in by e-mail (registered on first use), asks for its
// initial data, takes its display name, gets its line-up power, level and match record
// ("CreateLineUpWithPower", from BotsCreator's formulas) and gives up the units no line-up holds
// ("RevokeOldItemsFromFakePlayers", repeated while the server says more are left). OnComplete
// runs when the last bot is done.
//
//   auto* bots = object.AddComponent<BotsCreatorComponent>();
//   bots->SetUp(client, settings);
//   bots->totalFakeOpponents = 10;
//   bots->CreateBots(titleId);
//
// Development builds only, and only while the component is live in a running scene ("play
// mode"); otherwise the run is refused with a log line. A failed login, call or rename tries the
// same bot again (a rename with the next display name); after kMaxTries failures in a row on one
// bot the run stops with an error line instead of trying for ever. The tooling password is
// never written to a log line.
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

class BotsCreatorComponent : public engine::Component {
 public:
  static constexpr int32_t kMaxTries = 5;

  std::function<void()> OnComplete;
  int32_t startByBot = 0;
  float minPower = 8.f;
  float opponentPowerMod = 0.01f;
  int32_t totalFakeOpponents = 455;
  int32_t roundedPrecision = 2;
  float baseFakeLevel = 0.1f;
  float increaseFakeLevel = 0.97f;
  float extraFakeLevel = 1.f;
  float baseFakeMatches = 1.f;
  float increaseFakeMatches = 1.8f;
  float extraFakeMatches = 0.f;
  float minMatches = 0.f;
  float fakeWinPercentage = 0.65f;
  float fakeDrawPercentage = 0.15f;
  float fakeLosePercentage = 0.2f;

  // The backend the accounts are made on and the tooling settings (mail domain, password).
  void SetUp(std::shared_ptr<sdk::backend::IBackendClient> client, ToolingSettings settings);
  // Starts the run on the title `env`; false (logged) when it is refused.
  bool CreateBots(std::string env);

  bool IsRunning() const { return running_; }
  const std::vector<BotData>& BotsData() const { return _botsData; }
  int32_t NameIndex() const { return _nameIndex; }

 private:
  void NextBot();
  void CreateBot();
  void GetInitialData();
  void Rename();
  void CreateLineUp();
  void RevokeUnits();
  // Logs the failure and starts the same bot again, or stops the run after kMaxTries.
  void TryAgain(const std::string& error, const std::string& name);
  void Call(const std::string& function, sdk::backend::Json argument, bool playStreamEvent,
            std::function<void(const sdk::backend::ExecuteCloudScriptResult&)> then);
  // False (logged, run stopped) when the reply is a refusal with an error code.
  bool Accepted(const std::string& function, const sdk::backend::ExecuteCloudScriptResult& r);
  const std::string& BotName() const;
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
  BotsCreator _botsCreator;
  int32_t _index = -1;
  int32_t _nameIndex = 0;
  std::vector<BotData> _botsData;
  std::string registeredName_;
  std::string renamedTo_;
  int32_t tries_ = 0;
  bool running_ = false;
  // Counts the runs started and stopped.
  uint64_t run_ = 0;
};

}  // namespace zq
