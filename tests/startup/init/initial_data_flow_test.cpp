/*
 * Runs login, compatible version and initial data as one start-up flow against the embedded
 * backend, then checks what the data caches hold and what was logged. RunFlow installs the caches
 * in the current project container, starts the flow and drives the engine until it leaves Running.
 * One test takes the backend's own data through to filled caches; the other replaces the server's
 * reply with a spoiled copy and expects the flow to fail. Expected sizes are read from the
 * backend's title, so they follow its data. The caches are reached through global locators, so
 * they have to be cleared between runs.
 */
#include "startup/init/init_initial_data_step.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/catalog/ds_cache_catalog_units.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/content/ds_cache_content.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/unique_instance_locator.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_flow.h"
#include "startup/init/init_login_step.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

using sdk::backend::CloudScriptContext;
using sdk::backend::CloudScriptOutcome;
using sdk::backend::Json;

// The start-up's login, compatible version and initial data steps on the embedded backend with
// the shipped title.
class InitialDataFlowTest : public testing::BackendFixture {
 protected:
  // The builder, the device id and the revision source are kept outside the fixture, so they are
  // undone one by one here, before the base class takes its backend down. Otherwise a later test
  // could start with this one's state.
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    DS_Net_UserData::ResetDeviceIdForTesting();
    CloudScriptCalls::SetCompatibleRevisionSource({});
    BackendFixture::TearDown();
  }

  // Needs a project container made for this run, as the caches are installed into it before the
  // steps start. The wait is checked with EXPECT because ASSERT cannot be used in a function that
  // returns a value; after a timeout the caller gets a flow that is still Running.
  std::shared_ptr<InitFlow> RunFlow() {
    InstallDataCaches(*Containers::Project());
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.push_back(std::make_unique<InitLoginStep>());
    steps.push_back(std::make_unique<InitCompatibleVersionStep>());
    steps.push_back(std::make_unique<InitInitialDataStep>());
    std::shared_ptr<InitFlow> flow = InitFlow::Make(std::move(steps));
    flow->Start();
    EXPECT_TRUE(engine_.RunUntil([&] { return flow->State() != InitFlow::EState::Running; }, 10.0));
    return flow;
  }

  // A reference into the current backend's title, so it must be taken again, or copied, after
  // MakeBackend replaces the backend.
  const Json& StartingState() { return backend_->Title()["initialData"]; }

  // The index of the first captured line from `from` on holding `text`, or npos.
  size_t Find(const std::string& text, size_t from = 0) const {
    const auto& lines = capture_.Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].text.find(text) != std::string::npos) return i;
    }
    return std::string::npos;
  }

  testing_support::LogLines capture_;
};

TEST_F(InitialDataFlowTest, FillsEveryCacheInOrderAndSettlesAfterTheLastRow) {
  std::shared_ptr<InitFlow> flow = RunFlow();
  ASSERT_EQ(flow->State(), InitFlow::EState::Finished) << flow->Error();

  // Each step logged, in the flow's order, the load counted to completion.
  const std::vector<std::string> order = {"Backend login", "Asking for the compatible versions",
                                          "Compatible versions: script revision",
                                          "Loading the initial data", "Initial data loaded"};
  // Each search starts at the line where the previous text was found, so a text logged too early
  // is missed and the order is checked together with the presence.
  size_t last = 0;
  for (const std::string& line : order) {
    SCOPED_TRACE(line);
    size_t at = Find(line, last);
    ASSERT_NE(at, std::string::npos) << capture_.All();
    last = at;
  }

  const Json& state = StartingState();
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_CatalogUnits>()->GetAllUnits().size(),
            state["catalog"]["units"].size());
  // Starts at -1, which no list size can equal, so a call that left it unwritten would fail the
  // comparison.
  int squad = -1;
  EXPECT_TRUE(
      UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->GetSquadSize(squad).IsSuccess());
  EXPECT_EQ(squad, static_cast<int>(state["inventory"]["units"].size()));
  EXPECT_FALSE(UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->GetAllLineUps().empty());
  const IDS_Cache_PlayerCurrencies::Currencies* currencies = nullptr;
  UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetAllCurrencies(
      currencies);
  ASSERT_NE(currencies, nullptr);
  EXPECT_EQ(currencies->size(), state["currencies"].size());
  // The load's line reports what the caches hold once it settled, not what was asked for.
  const std::string counts = std::to_string(state["catalog"]["units"].size()) + " catalog cards, " +
                             std::to_string(state["inventory"]["units"].size()) + " owned units, " +
                             std::to_string(state["playerLineUps"]["LineUps"].size()) +
                             " line-ups, " + std::to_string(state["currencies"].size()) +
                             " currencies";
  EXPECT_NE(Find(counts, last), std::string::npos) << capture_.All();
  // The next step reads the download limit from the global configuration: stored by now.
  EXPECT_NE(Containers::Resolve<DS_Cache_GlobalConfiguration>()->GetAssetBundlesConfiguration(),
            nullptr);
  // The compatible revision is kept for every later call.
  EXPECT_EQ(Containers::Resolve<IDS_Cache_ServerData>()->CompatibleVersionServer(),
            backend_->Title()["compatibleVersion"]["Server"].get<int32_t>());
}

TEST_F(InitialDataFlowTest, AReplyTheCachesRefuseEndsTheFlowWithAnError) {
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
  };
  const std::vector<Case> cases = {
      {"an owned formation the catalog lacks",
       [](Json& s) { s["inventory"]["formations"][0]["itemId"] = "no_such_formation"; }},
      {"the server refuses",
       [](Json& s) {
         s = Json{{"errorCode", 1}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The captured lines pile up over the cases. Without this starting index the second case would
    // find the first one's failure line and pass on it.
    const size_t before = capture_.Lines().size();
    MakeBackend();
    // A copy taken from the new backend, so spoiling it leaves the title alone and the next case
    // starts from good data again.
    Json reply = StartingState();
    c.spoil(reply);
    // Registered before the flow starts, so the initial data step gets the spoiled reply while
    // login and version run as usual. The lambda keeps its own copy of the reply.
    backend_->RegisterFunction("GetInitialData", [reply](const CloudScriptContext&) {
      return CloudScriptOutcome::Ok(reply);
    });
    std::shared_ptr<InitFlow> flow = RunFlow();
    EXPECT_EQ(flow->State(), InitFlow::EState::Failed);
    EXPECT_FALSE(flow->Error().IsSuccess());
    EXPECT_NE(Find("Initial data load failed", before), std::string::npos);
    EXPECT_EQ(Find("Initial data loaded", before), std::string::npos);
    // Drops this case's caches and pooled objects, so that the next case cannot pass or fail on
    // data already loaded.
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
  }
}

}  // namespace
}  // namespace zq
