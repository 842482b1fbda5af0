// The market's cards on the fake-clock engine, without a backend: a server clock that follows
// the engine's, and recording stand-ins of the use cases and commands the cards call.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "base/time.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/common/i_add_claim_manager.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/gacha/uc_collect_gacha.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "screens/gacha/market_bindings.h"

namespace zq::testing {

class EngineServerTime final : public IServerTimeSystem {
 public:
  void Init(int64_t) override {}
  base::TimePoint GetServerTime() const override { return base::UtcNow(); }
  IPromise<base::TimePoint>& SynchWithServerTime() override { return promise_; }
  void Clear() override {}

 private:
  Promise<base::TimePoint> promise_;
};

struct RecordingCommands final : ISendInteractionEventCommand, ISendScreenTrackingEventCommand {
  // Drops the first argument and joins the other two: action "open" with label "daily" is kept as
  // "open|daily". The two Execute overloads are told apart only by their number of strings.
  void Execute(const std::string&, const std::string& action, const std::string& label) override {
    interactions.push_back(action + "|" + label);
  }
  void Execute(const std::string& screenName, const std::string&) override {
    screens.push_back(screenName);
  }
  std::vector<std::string> interactions;
  std::vector<std::string> screens;
};

struct RecordingClaims final : IAddClaimManager, IUC_ClaimCompleted {
  void AddClaims(const std::vector<Server::Claim>& claims) override {
    added.push_back(claims);
    // Keeps the caller's address beside the copy, so a test can tell whether the very same vector
    // was handed over. Compare it only; dereferencing is valid just while the caller's vector
    // lives.
    addedRecords.push_back(&claims);
  }
  void ClaimCompleted(const Server::Claim& claim, Callback callback) override {
    completed.push_back(claim);
    // Runs after the claim is recorded, so a callback that looks at `completed` already finds it.
    // The one-argument overload passes nullptr, hence the check.
    if (callback) callback();
  }
  void ClaimCompleted(const Server::Claim& claim) override { ClaimCompleted(claim, nullptr); }
  void GroupCompleted(const Server::ClaimGroup&) override {}
  void GroupCompleted(const Server::ClaimGroup&, Callback) override {}
  std::vector<std::vector<Server::Claim>> added;
  std::vector<const std::vector<Server::Claim>*> addedRecords;
  std::vector<Server::Claim> completed;
};

struct RecordingCollect final : IUC_CollectGacha {
  // Completes before returning, in a fixed order: request recorded, extra info delivered if the
  // test set some, then onCompleted with a result that carries only the request's gachaId.
  void Pay(const Server::GachaRequest& request,
           std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
           std::shared_ptr<IUC_CollectGachaExtraInfo> extraInfo) override {
    requests.push_back(request);
    if (extraInfo && !extraInfoToSend.empty()) extraInfo->CollectGachaExtraInfo(extraInfoToSend);
    Server::RouletteGachaInfo info;
    info.gachaId = request.gachaId;
    if (onCompleted) onCompleted(info);
  }
  // Same as Pay, except that extra info is not delivered here, even when extraInfoToSend is set.
  void PayTiered(const Server::TieredGachaRequest& request,
                 std::function<void(const Server::RouletteGachaInfo&)> onCompleted,
                 std::shared_ptr<IUC_CollectGachaExtraInfo>) override {
    tiered.push_back(request);
    Server::RouletteGachaInfo info;
    info.gachaId = request.gachaId;
    if (onCompleted) onCompleted(info);
  }
  std::vector<Server::GachaRequest> requests;
  std::vector<Server::TieredGachaRequest> tiered;
  std::string extraInfoToSend;
};

// Balances by name; a name not held fails the read.
struct FakeCurrencies final : IUC_GetPlayerCurrency {
  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(const std::string& name) override {
    // One promise serves every single-balance read, so a new call resets the one an earlier caller
    // may still hold by reference.
    one_.Reset();
    for (const auto& c : held) {
      if (c->name == name) {
        one_.Fulfill(c);
        return one_;
      }
    }
    one_.ReportFail(ZqError(ZqErrorCode::CurrencyDoesNotExistOnDictionary, name));
    return one_;
  }
  // The currency type is ignored; every type leads to the same lookup by name.
  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(CurrencyType) override {
    return GetCurrency(std::string());
  }
  Promise<Currencies>& GetAllCurrencies() override {
    all_.Reset();
    // Failure here depends on the flag alone: with nothing held, the read still succeeds with an
    // empty list.
    if (failAll) {
      all_.ReportFail(ZqError(ZqErrorCode::SettingPlayerCurrenciesFailed, "no balances"));
    } else {
      all_.Fulfill(held);
    }
    return all_;
  }
  // Appends without replacing. After Set("coins", 5) and Set("coins", 9), GetCurrency("coins")
  // gives 5, since the scan stops at the first match, while GetAllCurrencies returns both entries.
  void Set(const std::string& name, int32_t amount) {
    auto c = std::make_shared<PlayerDataCurrency>();
    c->name = name;
    c->amount = amount;
    held.push_back(c);
  }
  Currencies held;
  bool failAll = false;

 private:
  Promise<std::shared_ptr<PlayerDataCurrency>> one_;
  Promise<Currencies> all_;
};

class MarketFixture : public ::testing::Test {
 protected:
  // In milliseconds: a moment ten seconds after the start is kNow + 10000.
  static constexpr int64_t kNow = 1767300000000;

  void SetUp() override {
    RegisterMarketComponents();
    engine_.SetUtcNow(base::FromUnixMillis(kNow));
    // The locator and the container below must give out the same clock. This lambda captures the
    // fixture, so TearDown has to unregister it before the fixture is destroyed.
    UniqueInstanceLocator::RegisterClassBuilder<IServerTimeSystem>([this] { return clock_; });
    auto project = std::make_shared<di::Container>();
    project->Bind<IServerTimeSystem>().FromInstance(clock_);
    project->Bind<ISendInteractionEventCommand>().FromInstance(commands_);
    project->Bind<ISendScreenTrackingEventCommand>().FromInstance(commands_);
    project->Bind<IAddClaimManager>().FromInstance(claims_);
    project->Bind<IUC_ClaimCompleted>().FromInstance(claims_);
    project->Bind<IUC_CollectGacha>().FromInstance(collect_);
    project->Bind<IUC_GetPlayerCurrency>().FromInstance(currencies_);
    Containers::Reset();
    Containers::SetProject(project);
  }
  void TearDown() override {
    // Pooled objects go first, while the container and locator they may have been resolved from
    // still exist.
    ObjectPool::Clear();
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
  }
  void Frame() { engine_.RunFrames(1); }
  void Advance(double seconds) {
    // The clock moves before the frame, so that frame already sees the new time. Advance(5) is one
    // jump followed by one frame, not five seconds of frames.
    engine_.AdvanceClock(seconds);
    engine_.RunFrames(1);
  }

  engine::TestEngine engine_;
  std::shared_ptr<EngineServerTime> clock_ = std::make_shared<EngineServerTime>();
  std::shared_ptr<RecordingCommands> commands_ = std::make_shared<RecordingCommands>();
  std::shared_ptr<RecordingClaims> claims_ = std::make_shared<RecordingClaims>();
  std::shared_ptr<RecordingCollect> collect_ = std::make_shared<RecordingCollect>();
  std::shared_ptr<FakeCurrencies> currencies_ = std::make_shared<FakeCurrencies>();
};

}  // namespace zq::testing
