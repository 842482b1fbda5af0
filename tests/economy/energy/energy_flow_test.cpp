#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/time/uc_update_server_time.h"
#include "economy/energy/energy_recharge_schedule.h"
#include "economy/energy/uc_energy_refill_video_watched.h"
#include "economy/energy/uc_energy_refill_with_currency.h"
#include "economy/energy/uc_recharge_energy.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/server_time_installer.h"
#include "frame/time/server_time_system.h"
#include "platform/di/installer.h"
#include "tests/economy/economy_flow_fixture.h"
#include "tests/economy/gacha/fake_advertisement_manager.h"

namespace zq {
namespace {

// The shipped title with the player at level 6: an energy maximum of 36, one step of 1 every
// 7200 / 36 = 200 s, from 20 energy stamped at the backend's start time; three videos a day of
// 10 energy each (two left), a full refill for 30 HC.
class EnergyFlowTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    contentFolder_ =
        std::filesystem::temp_directory_path() / ("zq_energy_flow_" + std::to_string(::getpid()));
    std::filesystem::create_directories(contentFolder_);
    nlohmann::json title;
    std::ifstream("content/server/title.json") >> title;
    nlohmann::json& state = title["initialData"];
    state["userProgression"]["level"] = 6;
    for (nlohmann::json& c : state["currencies"]) {
      if (c["Id"] == "EN") {
        c["Value"] = 20;
        c["LastRechargeTime"] = nowMillis_;
      }
    }
    // An absolute cap above every level's maximum, so a video can lift energy past it.
    for (nlohmann::json& c : state["clientBalancing"]["currency"]["currencies"]) {
      if (c["Id"] == "EN") c["MaxValue"] = 99;
    }
    std::ofstream(contentFolder_ / "title.json") << title.dump();
    EconomyFlowFixture::SetUp();
    // The client's server clock, synchronised through "GetServerTime"; here it and the
    // backend's clock run with the frames.
    di::Install<ServerTimeInstaller>(*Containers::Project());
    UC_UpdateServerTime::Install();
    engine_.AddEarlyUpdate("backend clock", [this] {
      nowMillis_ += 17;
      UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->Init(nowMillis_);
    });
    engine_.RunFor(0.1);
  }
  void TearDown() override {
    engine_.RemoveEarlyUpdate("backend clock");
    EconomyFlowFixture::TearDown();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
    ServerTimeSystem::SetServerTimeRequest(nullptr);
    std::filesystem::remove_all(contentFolder_);
  }
  int32_t Cached(const std::string& id) {
    std::shared_ptr<PlayerDataCurrency> c;
    UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency(id, c);
    return c ? c->amount : -1;
  }
};

TEST_F(EnergyFlowTest, EnergyRechargesOneStepPerIntervalWithOneStepInFlight) {
  EnergyRechargeSchedule schedule;
  int started = 0;
  int startedWhileInFlight = 0;
  engine_.AddEarlyUpdate("energy counter", [&] {
    const bool wasInFlight = schedule.InFlight();
    if (schedule.Update()) {
      ++started;
      if (wasInFlight) ++startedWhileInFlight;
      // A second look in the same frame starts nothing more.
      EXPECT_FALSE(schedule.Update());
    }
  });
  // Both clocks gain 17 ms a frame: 190 s of frames are 193.8 s of server time.
  engine_.RunFor(190.0);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(Cached("EN"), 20);
  EXPECT_GT(schedule.SecondsToNextRecharge(), 0);
  engine_.RunFor(1001.0 - 190.0);
  EXPECT_EQ(started, 5);
  EXPECT_EQ(startedWhileInFlight, 0);
  EXPECT_EQ(Cached("EN"), 25);
  engine_.RemoveEarlyUpdate("energy counter");
  // The server, recharging on its own clock, agrees.
  EXPECT_EQ(Balance(ServerState(), "EN"), 25);
}

TEST_F(EnergyFlowTest, ARechargeStepAtTheMaximumKeepsItAndRestampsTheTime) {
  auto cache = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  cache->SetCurrency(Server::Currency{"EN", 36}, false);
  std::shared_ptr<PlayerDataCurrency> before;
  cache->GetCurrency("EN", before);
  const base::TimePoint stamped = before->lastRechargeTime;
  engine_.RunFor(5.0);
  bool done = false;
  ObjectPool::Get<UC_RechargeEnergy>()->Recharge().OnSuccess([&] { done = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 2.0));
  std::shared_ptr<PlayerDataCurrency> after;
  cache->GetCurrency("EN", after);
  EXPECT_EQ(after->amount, 36);
  EXPECT_GT(after->lastRechargeTime, stamped);
}

TEST_F(EnergyFlowTest, ACurrencyRefillDebitsItsPriceBeforeReportingTheNewEnergy) {
  const int32_t hc = Cached("HC");
  const int32_t serverHc = Balance(ServerState(), "HC");
  std::optional<Server::Currency> energy;
  int32_t hcWhenCompleted = -1;
  UC_EnergyRefillWithCurrency().Refill([&](const Server::Currency& e) {
    energy = e;
    hcWhenCompleted = Cached("HC");
  });
  ASSERT_TRUE(engine_.RunUntil([&] { return energy.has_value(); }, 3.0));
  EXPECT_EQ(energy->Id, "EN");
  EXPECT_EQ(energy->Amount, 36);
  EXPECT_EQ(hcWhenCompleted, hc - 30);
  EXPECT_EQ(Balance(ServerState(), "HC"), serverHc - 30);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(EnergyFlowTest, VideoRefillsGrantOnFinishedAndAdNotFoundUpToTheirLimitAndNeverOnSkips) {
  auto ads = std::make_shared<testing::FakeAdvertisementManager>();
  auto waiting = std::make_shared<testing::RecordingWaitingScreen>();
  UC_EnergyRefillVideoWatched refill(ads, waiting);
  struct Outcome {
    int completed = 0, notFound = 0, skipped = 0, failed = 0;
    std::optional<Server::energyRefillVideoWatchedResponse> reply;
  } got;
  auto run = [&](AdvertisementResult result) {
    ads->next = result;
    refill.Refill(
        "rv_energy",
        [&](const Server::energyRefillVideoWatchedResponse& r) {
          ++got.completed;
          got.reply = r;
        },
        [&] { ++got.skipped; }, [&] { ++got.failed; },
        [&](const Server::energyRefillVideoWatchedResponse& r) {
          ++got.notFound;
          got.reply = r;
        });
    Settle();
  };
  run(AdvertisementResult::Skipped);
  run(AdvertisementResult::Failed);
  EXPECT_EQ(ServerState().energyRefillState.numOfAdsUsed, 1);  // no grant was asked for
  EXPECT_EQ(ads->cached, 0);
  run(AdvertisementResult::Finished);
  ASSERT_TRUE(got.reply.has_value());
  EXPECT_EQ(got.reply->currentEnergy.Amount, 30);  // 20 + 10
  run(AdvertisementResult::AdNotFound);            // granted all the same
  EXPECT_EQ(got.reply->currentEnergy.Amount, 40);
  EXPECT_EQ(got.reply->energyRefillState.numOfAdsUsed, 3);
  EXPECT_EQ((std::vector<int>{got.completed, got.notFound, got.skipped, got.failed}),
            (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(ads->cached, 2);
  EXPECT_GE(waiting->hides, 4);
  EXPECT_TRUE(fatal_.empty());
  // The title allows three videos a day: the fourth is refused, and that is fatal.
  run(AdvertisementResult::Finished);
  EXPECT_EQ(got.completed, 1);
  ASSERT_EQ(fatal_.size(), 1u);
}

}  // namespace
}  // namespace zq
