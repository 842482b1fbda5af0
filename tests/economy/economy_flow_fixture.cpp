/*
 * Starts each test from the real start-up flow on the embedded backend, so the data caches hold
 * what the server answered rather than hand-made values. After that a test has two views of the
 * player to compare: the server's, fetched by a fresh call outside the caches, and the client's,
 * read from the caches in the locator. Set-up installs the caches before the steps that fill them,
 * and tear-down removes the global handler and registrations before the backend goes. A derived
 * test that alters the title has to write it before calling the base set-up.
 */
#include "tests/economy/economy_flow_fixture.h"

#include <optional>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/user/ds_net_user_data.h"
#include "economy/common/economy_fatal_error.h"
#include "records/record.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_initial_data_step.h"
#include "startup/init/init_login_step.h"

namespace zq::testing {

void EconomyFlowFixture::SetUp() {
  BackendFixture::SetUp();
  // The handler holds this fixture's pointer, so tear-down must clear it. Setting it before the
  // flow starts also records errors raised during start-up.
  EconomyFatalError::SetHandler([this](const ZqError& error) { fatal_.push_back(error); });
  InstallDataCaches(*Containers::Project());
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitLoginStep>());
  steps.push_back(std::make_unique<InitCompatibleVersionStep>());
  steps.push_back(std::make_unique<InitInitialDataStep>());
  flow_ = InitFlow::Make(std::move(steps));
  flow_->Start();
  // Start only begins the flow; the frames run here carry it on until it leaves Running, for at
  // most 10 s.
  ASSERT_TRUE(engine_.RunUntil([&] { return flow_->State() != InitFlow::EState::Running; }, 10));
  ASSERT_EQ(flow_->State(), InitFlow::EState::Finished) << flow_->Error().ToString();
}

void EconomyFlowFixture::TearDown() {
  EconomyFatalError::SetHandler(nullptr);
  UniqueInstanceLocator::ClearAll();
  UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
  DS_Net_UserData::ResetDeviceIdForTesting();
  CloudScriptCalls::SetCompatibleRevisionSource({});
  BackendFixture::TearDown();
}

// Runs frames for up to 2 s while it waits, so clocks advance and other replies in flight may land
// too. Without an answer the test is marked failed and a default state comes back.
Server::GetInitialDataResponse EconomyFlowFixture::ServerState() {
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

// The result points into the given state, so keep that state in a named variable for as long as
// the unit is used.
const Server::InventoryUnit* EconomyFlowFixture::FindUnit(
    const Server::GetInitialDataResponse& state, const std::string& id) {
  for (const Server::InventoryUnit& unit : state.inventory.units) {
    if (unit.itemInstanceId == id) return &unit;
  }
  return nullptr;
}

// Answers -1 for a currency the state doesn't list, which keeps it apart from an empty balance of
// 0.
int32_t EconomyFlowFixture::Balance(const Server::GetInitialDataResponse& state,
                                    const std::string& id) {
  for (const Server::PlayerDataCurrency& currency : state.currencies) {
    if (currency.Id == id) return currency.Value;
  }
  return -1;
}

std::shared_ptr<DS_Cache_PlayerUnits> EconomyFlowFixture::Squad() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
}

std::shared_ptr<DS_Cache_PlayerLineUp> EconomyFlowFixture::LineUps() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
}

// A failed lookup is reported with the id but doesn't stop the test, as a function that returns a
// value can't use ASSERT.
std::shared_ptr<Unit> EconomyFlowFixture::SquadUnit(const std::string& id) {
  std::shared_ptr<Unit> unit;
  EXPECT_TRUE(Squad()->GetUnit(id, unit).IsSuccess()) << id;
  return unit;
}

std::shared_ptr<LineUp> EconomyFlowFixture::CachedLineUp(int id) {
  std::shared_ptr<LineUp> lineUp;
  EXPECT_TRUE(LineUps()->GetLineUp(id, lineUp).IsSuccess()) << id;
  return lineUp;
}

}  // namespace zq::testing
