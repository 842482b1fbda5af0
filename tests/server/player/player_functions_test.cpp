#include "server/player/player_functions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class PlayerFunctionsTest : public testing::ServerFixture {};

TEST_F(PlayerFunctionsTest, TheShippedTitleAnswersTheWholeStartingState) {
  Start();
  nowMillis_ = 1767300000000;
  auto reply = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  // Stamped with the backend's clock, not the title's text.
  EXPECT_EQ(reply.serverTime, nowMillis_);
  ASSERT_GE(reply.catalog.units.size(), 200u);
  EXPECT_FALSE(reply.catalog.formations.empty());
  EXPECT_FALSE(reply.inventory.units.empty());
  EXPECT_FALSE(reply.currencies.empty());

  // The balances the re-synchronisation answers are the same ones.
  auto sync = Read<Server::SyncCurrencyResponse>(Call("SyncCurrencies", Json::object()));
  EXPECT_EQ(sync.errorCode, Server::EErrorCodes::SUCCESS);
  ASSERT_EQ(sync.Currencies.size(), reply.currencies.size());
  for (size_t i = 0; i < sync.Currencies.size(); ++i) {
    EXPECT_EQ(sync.Currencies[i].Id, reply.currencies[i].Id);
    EXPECT_EQ(sync.Currencies[i].Value, reply.currencies[i].Value);
  }

  auto initialised = Read<Server::ServerResponse>(Call("InitializePlayer", Json::object()));
  EXPECT_EQ(initialised.errorCode, Server::EErrorCodes::SUCCESS);
}

TEST_F(PlayerFunctionsTest, ATitleWithoutAReadableStartingStateIsRefusedByBothFunctions) {
  struct Case {
    const char* name;
    std::string title;
    const char* infoNames;  // what the refusal's reason must name
  };
  const std::vector<Case> cases = {
      {"empty title", "{}", "initialData"},
      {"starting state not an object", R"({"initialData": [1, 2]})", "initialData"},
      {"balances not a list", R"({"initialData": {"currencies": {"CR": 5}}})", "currencies"},
      {"balance amount as text",
       R"({"initialData": {"currencies": [{"Id": "CR", "Value": "many"}]}})", "Value"},
      {"catalog units not a list", R"({"initialData": {"catalog": {"units": 3}}})", "units"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(ContentWithTitle(c.title));
    for (const char* function : {"GetInitialData", "SyncCurrencies"}) {
      SCOPED_TRACE(function);
      sdk::backend::ExecuteCloudScriptResult result = Call(function, Json::object());
      auto reply = Read<Server::ServerResponse>(result);
      EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_TITLE_DATA);
      EXPECT_NE(reply.additionalInfo.find(c.infoNames), std::string::npos) << reply.additionalInfo;
      EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("currencies"));
      EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("Currencies"));
    }
  }
}

TEST_F(PlayerFunctionsTest, TheShippedCatalogRepeatsNoCardAndHoldsEveryOwnedOne) {
  Start();
  auto reply = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  std::set<std::string> ids;
  for (const auto& unit : reply.catalog.units) {
    EXPECT_TRUE(ids.insert(unit.itemId).second) << "repeated card " << unit.itemId;
  }
  // Every owned card is one the catalog knows.
  for (const auto& owned : reply.inventory.units) {
    EXPECT_TRUE(ids.contains(owned.itemId)) << owned.itemId;
  }
}

}  // namespace
}  // namespace zq
