// The economy use cases on the embedded backend: the start-up's login, compatible version and
// initial data steps fill the real caches from the shipped title, failed server calls meant for
// the fatal error handler are recorded, and the server's own view of the player is read straight
// from the backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "backend/user/ds_net_user_data.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/locator/unique_instance_locator.h"
#include "records/record.h"
#include "records/startup_records.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_flow.h"
#include "startup/init/init_initial_data_step.h"
#include "startup/init/init_login_step.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq::testing {

class EconomyFlowFixture : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    EconomyFatalError::SetHandler([this](const ZqError& error) { fatal_.push_back(error); });
    InstallDataCaches(*Containers::Project());
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.push_back(std::make_unique<InitLoginStep>());
    steps.push_back(std::make_unique<InitCompatibleVersionStep>());
    steps.push_back(std::make_unique<InitInitialDataStep>());
    flow_ = InitFlow::Make(std::move(steps));
    flow_->Start();
    ASSERT_TRUE(engine_.RunUntil([&] { return flow_->State() != InitFlow::EState::Running; }, 10));
    ASSERT_EQ(flow_->State(), InitFlow::EState::Finished) << flow_->Error().ToString();
  }

  void TearDown() override {
    EconomyFatalError::SetHandler(nullptr);
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    DS_Net_UserData::ResetDeviceIdForTesting();
    CloudScriptCalls::SetCompatibleRevisionSource({});
    BackendFixture::TearDown();
  }

  // Lets the calls in flight reach the server and their answers come back.
  void Settle() { engine_.RunFor(1.0); }

  // The player's state as the server holds it.
  Server::GetInitialDataResponse ServerState() {
    std::optional<sdk::backend::ExecuteCloudScriptResult> result;
    backend_->ExecuteCloudScript(
        {"GetInitialData", sdk::backend::Json::object(), std::nullopt, std::nullopt, std::nullopt},
        [&](const sdk::backend::ExecuteCloudScriptResult& r) { result = r; },
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    EXPECT_TRUE(engine_.RunUntil([&] { return result.has_value(); }, 2.0));
    Server::GetInitialDataResponse state;
    if (result) {
      Server::ParseResult read = Server::FromJsonText(result->FunctionResult.Text(), state);
      EXPECT_TRUE(read.Ok()) << read.ToString();
    }
    return state;
  }

  static const Server::InventoryUnit* FindUnit(const Server::GetInitialDataResponse& state,
                                               const std::string& id) {
    for (const Server::InventoryUnit& unit : state.inventory.units) {
      if (unit.itemInstanceId == id) return &unit;
    }
    return nullptr;
  }
  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const Server::PlayerDataCurrency& currency : state.currencies) {
      if (currency.Id == id) return currency.Value;
    }
    return -1;
  }

  std::shared_ptr<DS_Cache_PlayerUnits> Squad() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
  }
  std::shared_ptr<DS_Cache_PlayerLineUp> LineUps() {
    return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
  }
  std::shared_ptr<Unit> SquadUnit(const std::string& id) {
    std::shared_ptr<Unit> unit;
    EXPECT_TRUE(Squad()->GetUnit(id, unit).IsSuccess()) << id;
    return unit;
  }
  std::shared_ptr<LineUp> CachedLineUp(int id) {
    std::shared_ptr<LineUp> lineUp;
    EXPECT_TRUE(LineUps()->GetLineUp(id, lineUp).IsSuccess()) << id;
    return lineUp;
  }

  std::shared_ptr<InitFlow> flow_;
  std::vector<ZqError> fatal_;
};

}  // namespace zq::testing
