#include "server/player/player_functions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "server/player/player_state.h"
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

int32_t Balance(const std::vector<Server::PlayerDataCurrency>& currencies, const std::string& id) {
  for (const auto& c : currencies) {
    if (c.Id == id) return c.Value;
  }
  return -1;
}

TEST_F(PlayerFunctionsTest, APlayersStateCarriesOverToTheNextRunAndIsTheirsAlone) {
  Start();
  auto first = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  ASSERT_EQ(first.inventory.dropTables.size(), 1u);
  EXPECT_FALSE(first.playerInitialized.isInitialized);  // set by "InitializePlayer" below
  const int32_t credits = Balance(first.currencies, "CR");
  const int32_t hard = Balance(first.currencies, "HC");

  // Opening the welcome pack: what it gave, in the balances, and gone from the inventory.
  auto opened =
      Read<Server::ConsumeDropTablesResponse>(Call("ConsumeRewardsOnInventory", Json::object()));
  ASSERT_EQ(opened.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(opened.Reward.type, Server::ERewardType::MULTIPLE_REWARDS);
  auto given = nlohmann::json::parse(opened.Reward.data);
  ASSERT_EQ(given["rewards"].size(), 2u);
  Server::RewardInfo firstGift;
  ASSERT_TRUE(Server::FromJson(given["rewards"][0], firstGift).Ok());
  EXPECT_EQ(firstGift.type, Server::ERewardType::CURRENCY);
  auto currency = firstGift.ReadDataAs<Server::Currency>();
  ASSERT_TRUE(currency.Ok());
  EXPECT_EQ(currency.Value().Id, "CR");
  EXPECT_EQ(currency.Value().Amount, 500);
  Read<Server::ServerResponse>(Call("InitializePlayer", Json::object()));

  // A second run on the same data folder: the same player finds the state as it was left.
  Start();
  auto second = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  EXPECT_TRUE(second.inventory.dropTables.empty());
  EXPECT_EQ(Balance(second.currencies, "CR"), credits + 500);
  EXPECT_EQ(Balance(second.currencies, "HC"), hard + 25);
  EXPECT_TRUE(second.playerInitialized.isInitialized);
  EXPECT_EQ(second.inventory.units.size(), first.inventory.units.size());
  auto sync = Read<Server::SyncCurrencyResponse>(Call("SyncCurrencies", Json::object()));
  EXPECT_EQ(Balance(sync.Currencies, "CR"), credits + 500);
  // Nothing left to open: no reward, no change.
  auto again =
      Read<Server::ConsumeDropTablesResponse>(Call("ConsumeRewardsOnInventory", Json::object()));
  EXPECT_EQ(again.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(again.Reward.type, Server::ERewardType::NONE);

  // Another player starts from the title's starting state.
  bool other = false;
  backend_->LoginWithCustomID(
      {"", "another-tester", true, std::nullopt},
      [&](const sdk::backend::LoginResult&) { other = true; },
      [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(other);
  auto fresh = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  EXPECT_EQ(fresh.inventory.dropTables.size(), 1u);
  EXPECT_EQ(Balance(fresh.currencies, "CR"), credits);
}

TEST_F(PlayerFunctionsTest, DropTablesThatCannotBeOpenedAreRefusedAndLoseNothing) {
  struct Case {
    const char* name;
    std::string dropTables;  // the title's "dropTables"
    Server::EErrorCodes code;
  };
  const std::vector<Case> cases = {
      {"not in the title", R"({"other_pack": [{"Id": "CR", "Amount": 1}]})",
       Server::EErrorCodes::INVALID_REWARD_DROP},
      {"no drop tables at all", "null", Server::EErrorCodes::INVALID_REWARD_DROP},
      {"a negative grant", R"({"pack": [{"Id": "CR", "Amount": -5}]})",
       Server::EErrorCodes::INVALID_TITLE_DATA},
      {"grants not a list", R"({"pack": {"Id": "CR"}})", Server::EErrorCodes::INVALID_TITLE_DATA},
      {"past the largest balance", R"({"pack": [{"Id": "CR", "Amount": 2147483000}]})",
       Server::EErrorCodes::INVALID_REWARD_DROP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(ContentWithTitle(R"({"initialData": {"currencies": [{"Id": "CR", "Value": 1000}],
        "inventory": {"dropTables": [{"itemInstanceId": "D1", "itemType": "DropTable",
        "itemId": "pack"}]}}, "dropTables": )" +
                           c.dropTables + "}"));
    auto refused = Read<Server::ServerResponse>(Call("ConsumeRewardsOnInventory", Json::object()));
    EXPECT_EQ(refused.errorCode, c.code) << refused.additionalInfo;
    auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
    EXPECT_EQ(state.inventory.dropTables.size(), 1u);
    EXPECT_EQ(Balance(state.currencies, "CR"), 1000);
  }
}

// A stored section replaces the title's one whole (a list with fewer entries, a record with
// fewer keys); a section the stored state lacks is the title's; the server's own sections are
// never answered. The answer is the response's records written once, in their declared order.
TEST_F(PlayerFunctionsTest, StoredSectionsReplaceTheStartingOnesWhole) {
  Start();
  auto starting = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  ASSERT_GT(Balance(starting.currencies, "HC"), 0);
  ASSERT_FALSE(starting.inventory.units.empty());
  const std::string stored = R"({"currencies": [{"Id": "CR", "Value": 7}],
      "userProgression": {"level": 3},
      "serverDrawCounter": {"draws": 3}})";
  ASSERT_TRUE(backend_->Store().WriteData(backend_->CurrentPlayerId(), "state", stored));

  sdk::backend::ExecuteCloudScriptResult result = Call("GetInitialData", Json::object());
  auto reply = Read<Server::GetInitialDataResponse>(result);
  ASSERT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  // The hard currency is gone with the title's list (energy comes back with its recharge).
  EXPECT_EQ(Balance(reply.currencies, "CR"), 7);
  for (const Server::PlayerDataCurrency& c : reply.currencies) EXPECT_NE(c.Id, "HC");
  EXPECT_EQ(reply.userProgression.level, 3);
  // Left at its default, not the title's: the stored record replaced it whole.
  ASSERT_NE(starting.userProgression.currentXP, 0);
  EXPECT_EQ(reply.userProgression.currentXP, 0);
  EXPECT_EQ(reply.inventory.units.size(), starting.inventory.units.size());
  EXPECT_EQ(reply.catalog.units.size(), starting.catalog.units.size());
  const std::string& text = result.FunctionResult.Text();
  EXPECT_EQ(text.find("serverDrawCounter"), std::string::npos);
  EXPECT_EQ(text, Server::ToJsonText(reply));
}

TEST_F(PlayerFunctionsTest, AStoredStateThatCannotBeReadIsRefusedAndKept) {
  Start();
  for (const char* stored : {"{not json", "[1, 2]", R"({"currencies": {"CR": 5}})"}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(backend_->Store().WriteData(backend_->CurrentPlayerId(), "state", stored));
    for (const char* function :
         {"GetInitialData", "SyncCurrencies", "InitializePlayer", "ConsumeRewardsOnInventory"}) {
      SCOPED_TRACE(function);
      auto reply = Read<Server::ServerResponse>(Call(function, Json::object()));
      EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_PLAYER_DATA);
    }
    std::string kept;
    ASSERT_EQ(backend_->Store().ReadData(backend_->CurrentPlayerId(), "state", kept),
              sdk::backend::LocalPlayerStore::DataOutcome::Found);
    EXPECT_EQ(kept, stored);
  }
}

// A data folder written before the state was saved from its records holds one sorted document
// of the player's sections and the server's own. It must load as it is, and a save must keep
// every value and server section it held.
TEST_F(PlayerFunctionsTest, AStateStoredAsADocumentByAnEarlierRunLoadsAndSavesUnchanged) {
  Start();
  auto starting = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  ASSERT_EQ(starting.errorCode, Server::EErrorCodes::SUCCESS);
  starting.currencies = {{"CR", 7}};
  starting.userProgression.level = 4;
  const nlohmann::json whole = Server::ToJson(starting);
  nlohmann::json earlier = nlohmann::json::object();
  for (const char* section : PlayerState::kPlayerSections) earlier[section] = whole.at(section);
  earlier["serverDrawCounter"] = {{"draws", 3}};
  earlier["rateMyApp"] = {{"rated", true}};
  const std::string& player = backend_->CurrentPlayerId();
  ASSERT_TRUE(backend_->Store().WriteData(player, "state", earlier.dump()));

  auto loaded = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  ASSERT_EQ(loaded.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(Balance(loaded.currencies, "CR"), 7);
  EXPECT_EQ(loaded.userProgression.level, 4);
  EXPECT_EQ(Server::ToJson(loaded.inventory), whole.at("inventory"));

  // A save writes the player's sections from the records: the same values, and the server's
  // sections kept beside them.
  ASSERT_EQ(Read<Server::ServerResponse>(Call("InitializePlayer", Json::object())).errorCode,
            Server::EErrorCodes::SUCCESS);
  std::string text;
  ASSERT_EQ(backend_->Store().ReadData(player, "state", text),
            sdk::backend::LocalPlayerStore::DataOutcome::Found);
  nlohmann::json saved = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  ASSERT_TRUE(saved.is_object()) << text;
  EXPECT_TRUE(saved.at("playerInitialized").at("isInitialized").get<bool>());
  // The energy recharge adds its balance on the way; every other section is as it was.
  EXPECT_EQ(saved.at("currencies").at(0), earlier.at("currencies").at(0));
  for (const char* changed : {"playerInitialized", "currencies"}) {
    saved.erase(changed);
    earlier.erase(changed);
  }
  EXPECT_EQ(saved.size(), earlier.size());
  for (auto it = earlier.begin(); it != earlier.end(); ++it) {
    EXPECT_EQ(saved.value(it.key(), nlohmann::json()), it.value()) << it.key();
  }
  nlohmann::json section;
  ASSERT_TRUE(PlayerState::LoadServerSection(*backend_, player, "serverDrawCounter", section).Ok());
  EXPECT_EQ(section, (nlohmann::json{{"draws", 3}}));
  ASSERT_TRUE(PlayerState::LoadServerSection(*backend_, player, "absent", section).Ok());
  EXPECT_TRUE(section.is_null());
}

}  // namespace
}  // namespace zq
