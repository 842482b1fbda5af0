// The tooling functions exist only where the development setting turns them on, and answer only
// e-mail accounts of the tooling's mail domain logged in with the tooling password:
// a bot gets its level, match record and line-up power, loses the units no line-up holds a batch
// at a time, and a marker gets its power; everyone else is refused and nothing changes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "frame/global/app_settings.h"
#include "records/startup_records.h"
#include "server/tooling/tooling_functions.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

class ToolingFunctionsTest : public testing::ServerFixture {
 protected:
  // The settings must be in place before Start, which registers the game server, so they are set
  // here and each test calls Start itself with the content it needs. AppSettings is shared by the
  // whole process, hence the Reset before anything is set.
  ToolingFunctionsTest() {
    AppSettings::Reset();
    AppSettings::Set(ToolingFunctions::kEnabledSetting, "true");
    AppSettings::Set(ToolingFunctions::kPasswordSetting, password_);
  }
  // Clears the shared settings so that a later test in the same process does not find the tooling
  // turned on.
  ~ToolingFunctionsTest() override { AppSettings::Reset(); }

  // Registers the e-mail account (or logs it in when it exists) on the running backend.
  void LogInByEmail(const std::string& email, const std::string& password) {
    // Set by whichever path succeeds, the registration or the login that follows it. Any other
    // outcome leaves it false and fails the check at the end.
    bool done = false;
    sdk::backend::RegisterUserRequest request;
    request.Email = email;
    request.Password = password;
    backend_->RegisterUser(
        request, [&](const sdk::backend::RegisterUserResult&) { done = true; },
        [&](const sdk::backend::Error& error) {
          // Only an address already taken leads on to the login. An ASSERT inside a lambda leaves
          // just the lambda, so for another error the test is stopped by the check of `done`
          // below.
          ASSERT_EQ(error.ErrorCode, sdk::backend::ErrorCodes::EmailAddressNotAvailable);
          backend_->LoginWithEmailAddress(
              {"", email, password, std::nullopt},
              [&](const sdk::backend::LoginResult&) { done = true; },
              [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
          // The login is started from inside the registration's callback, so its own answer is
          // pumped here, before `done` is read.
          transport_.Pump();
        });
    transport_.Pump();
    ASSERT_TRUE(done);
  }

  // The shipped content folder copied, with the title's squad given `extraUnits` units that no
  // line-up holds, and the tooling settings kept or left out.
  std::filesystem::path Content(int extraUnits, bool withSettings) {
    // The path is relative: the tests have to run from the directory that holds content/server.
    std::ifstream in("content/server/title.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Json title = Json::parse(text.str());
    Json& units = title["initialData"]["inventory"]["units"];
    // A copy, not a reference: push_back may move the array's elements, and a reference to the
    // first one would then dangle. The title must hold at least one unit to copy.
    const Json model = units.front();
    for (int i = 0; i < extraUnits; ++i) {
      Json unit = model;
      // Gives each copy an id of its own, EXTRA0, EXTRA1 and so on. The revoke test finds the
      // added units again by this prefix.
      unit["itemInstanceId"] = "EXTRA" + std::to_string(i);
      units.push_back(unit);
    }
    std::filesystem::path folder = ContentWithTitle(title.dump());
    // Without tooling.json even an account with the right domain and password is refused, which
    // the "no settings" case relies on.
    if (withSettings) {
      std::filesystem::copy_file("content/server/tooling.json", folder / "tooling.json");
    }
    return folder;
  }

  // Builds the request through the typed record, so its keys are those the record itself writes.
  // The counts go in as wins, draws, losses.
  static Json Bot(float power, int level, int wins, int draws, int losses) {
    Server::BotData bot;
    bot.ApplicationVersion = "0.1.0";
    bot.OpponentLineupPowerBase = power;
    bot.OpponentLevel = level;
    bot.WinMatches = wins;
    bot.DrawMatches = draws;
    bot.LoseMatches = losses;
    return Server::ToJson(bot);
  }

  // Reads just the common part of a reply, so one helper serves functions with different response
  // types.
  EErrorCodes Code(const std::string& function, Json args) {
    return Read<Server::ServerResponse>(Call(function, std::move(args))).errorCode;
  }

  // Both the password in the settings and the one a tooling account logs in with; the two have to
  // match for a call to be accepted.
  const std::string password_ = "314159";
};

TEST_F(ToolingFunctionsTest, TheShippedDataLeavesTheToolingOffAndHoldsNoPassword) {
  std::ifstream in("content/server/tooling.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const Json shipped = Json::parse(text.str());
  EXPECT_FALSE(shipped.contains("Password"));
  EXPECT_TRUE(shipped["MailDomain"].get<std::string>().starts_with("@"));

  // Without the development setting the functions are not there at all, even for a bot account
  // that knows the password.
  AppSettings::Reset();
  // Reset dropped the password too. It is put back so that the enabling setting is the one thing
  // missing.
  AppSettings::Set(ToolingFunctions::kPasswordSetting, password_);
  Start(Content(0, true));
  LogInByEmail("fakePlayer_000001@bots.zq.local", password_);
  // Calls the backend directly because the fixture's Call fails the test when the result carries
  // an Error, and here that Error is what is expected.
  std::optional<sdk::backend::ExecuteCloudScriptResult> result;
  backend_->ExecuteCloudScript(
      {"CreateLineUpWithPower", Bot(9, 1, 0, 0, 0), std::nullopt, std::nullopt, std::nullopt},
      [&](const sdk::backend::ExecuteCloudScriptResult& r) { result = r; },
      [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  // A function that was not registered answers with a script error inside a delivered result, not
  // with an error code in a reply and not through the failure callback.
  EXPECT_TRUE(result->Error.has_value());
  EXPECT_FALSE(ToolingFunctions::Account(*backend_, backend_->CurrentPlayerId()));
}

TEST_F(ToolingFunctionsTest, ABotGetsItsLevelRecordAndPowerAndKeepsThemInItsState) {
  Start(Content(0, true));
  // Replaces the device player that Start logged in, so the calls below and CurrentPlayerId refer
  // to the e-mail account.
  LogInByEmail("fakePlayer_000001@bots.zq.local", password_);
  EXPECT_EQ(Code("CreateLineUpWithPower", Bot(8.08f, 3, 2, 1, 4)), EErrorCodes::SUCCESS);

  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  EXPECT_EQ(state.userProgression.level, 3);
  EXPECT_EQ(state.matchStatistics.victory, 2);
  EXPECT_EQ(state.matchStatistics.draw, 1);
  EXPECT_EQ(state.matchStatistics.defeat, 4);
  // Bot sends no total; 2 wins, 1 draw and 4 losses have to add up to 7 in the stored state.
  EXPECT_EQ(state.matchStatistics.total, 7);
  std::optional<ToolingAccount> account =
      ToolingFunctions::Account(*backend_, backend_->CurrentPlayerId());
  ASSERT_TRUE(account);
  EXPECT_EQ(account->kind, "bot");
  // Compared exactly: the power must come back from the account as it was sent, without rounding.
  EXPECT_EQ(account->lineupPower, 8.08f);
}

TEST_F(ToolingFunctionsTest, TheRevokeTakesTheUnitsNoLineUpHoldsABatchAtATime) {
  // Five units more than a batch, plus the title's own bench, make the first call stop with units
  // left. The second call finishes only while the bench and those five fit into one batch, so a
  // much larger bench in the title would break this test.
  Start(Content(static_cast<int>(ToolingFunctions::kRevokeBatch) + 5, true));
  LogInByEmail("fakePlayer_000002@bots.zq.local", password_);
  // Not a bot yet.
  EXPECT_EQ(Code("RevokeOldItemsFromFakePlayers", Version()), EErrorCodes::INVALID_PLAYER_DATA);
  ASSERT_EQ(Code("CreateLineUpWithPower", Bot(10.f, 1, 1, 1, 1)), EErrorCodes::SUCCESS);

  const auto initial = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  const size_t before = initial.inventory.units.size();
  // The title's own bench goes with the extra units.
  std::set<std::string> fielded;
  // Collects the ids held by the ordinary and the league line-ups alike. An empty slot may add an
  // empty string, which does no harm as the set is only searched for unit ids.
  for (const Server::LineUp& lineUp : initial.playerLineUps.LineUps) {
    fielded.insert(lineUp.Units.begin(), lineUp.Units.end());
  }
  for (const Server::LeagueLineUp& league : initial.playerLineUps.LeagueLineUps) {
    fielded.insert(league.lineUp.Units.begin(), league.lineUp.Units.end());
  }
  // Counted from the state the server sent, so the expected size below follows the title's bench
  // whatever its length.
  size_t free = 0;
  for (const Server::InventoryUnit& unit : initial.inventory.units) {
    if (!fielded.count(unit.itemInstanceId)) ++free;
  }
  // Guards the premise: with a batch or fewer to take, the first call would have no reason to ask
  // for another.
  ASSERT_GE(free, ToolingFunctions::kRevokeBatch + 5);
  auto first =
      Read<Server::RevokeOldItemsResponse>(Call("RevokeOldItemsFromFakePlayers", Version()));
  EXPECT_EQ(first.errorCode, EErrorCodes::SUCCESS);
  EXPECT_TRUE(first.needsMoreRemoval);
  auto second =
      Read<Server::RevokeOldItemsResponse>(Call("RevokeOldItemsFromFakePlayers", Version()));
  EXPECT_FALSE(second.needsMoreRemoval);

  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  // Checks both calls together: all free units are gone and the number left is that of the fielded
  // ones.
  EXPECT_EQ(state.inventory.units.size(), before - free);
  for (const Server::InventoryUnit& unit : state.inventory.units) {
    // rfind with position 0 matches only at the start of the id, so npos means the unit is not one
    // of those added.
    EXPECT_EQ(unit.itemInstanceId.rfind("EXTRA", 0), std::string::npos) << unit.itemInstanceId;
  }
  // Nothing left to take: the line-ups stay whole.
  EXPECT_FALSE(
      Read<Server::RevokeOldItemsResponse>(Call("RevokeOldItemsFromFakePlayers", Version()))
          .needsMoreRemoval);
  EXPECT_EQ(Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()))
                .inventory.units.size(),
            state.inventory.units.size());
}

TEST_F(ToolingFunctionsTest, AMarkerGetsItsPower) {
  Start(Content(0, true));
  LogInByEmail("markerPlayer_000004@bots.zq.local", password_);
  Server::MarkerData marker;
  marker.MarkerPower = 200.f;
  EXPECT_EQ(Code("SetupMatchmakingMarker", Server::ToJson(marker)), EErrorCodes::SUCCESS);
  std::optional<ToolingAccount> account =
      ToolingFunctions::Account(*backend_, backend_->CurrentPlayerId());
  ASSERT_TRUE(account);
  EXPECT_EQ(account->kind, "marker");
  EXPECT_EQ(account->markerPower, 200.f);
}

TEST_F(ToolingFunctionsTest, CallersWithoutThePasswordAndBadValuesAreRefusedAndChangeNothing) {
  Server::MarkerData marker;
  marker.MarkerPower = 50.f;
  // One refused call. Without `emailAccount` the device player from Start makes the call, and
  // `domain` and `rightPassword` are not used.
  struct Case {
    const char* name;
    bool settings;
    bool emailAccount;
    const char* domain;
    bool rightPassword;
    const char* function;
    Json args;
    EErrorCodes code;
  };
  // The first seven cases fail on who is calling and expect CHEAT_NOT_ENABLED. The last four come
  // from an entitled account and fail on a value, so they expect INVALID_INPUT.
  const std::vector<Case> cases = {
      {"device account", true, false, "@bots.zq.local", false, "CreateLineUpWithPower",
       Bot(9, 1, 0, 0, 0), EErrorCodes::CHEAT_NOT_ENABLED},
      {"device account marker", true, false, "@bots.zq.local", false, "SetupMatchmakingMarker",
       Server::ToJson(marker), EErrorCodes::CHEAT_NOT_ENABLED},
      {"device account revoke", true, false, "@bots.zq.local", false,
       "RevokeOldItemsFromFakePlayers", Version(), EErrorCodes::CHEAT_NOT_ENABLED},
      {"other password", true, true, "@bots.zq.local", false, "CreateLineUpWithPower",
       Bot(9, 1, 0, 0, 0), EErrorCodes::CHEAT_NOT_ENABLED},
      {"another mail domain", true, true, "@example.com", true, "CreateLineUpWithPower",
       Bot(9, 1, 0, 0, 0), EErrorCodes::CHEAT_NOT_ENABLED},
      {"the domain inside the name", true, true, "@bots.zq.local.example.com", true,
       "SetupMatchmakingMarker", Server::ToJson(marker), EErrorCodes::CHEAT_NOT_ENABLED},
      {"no settings", false, true, "@bots.zq.local", true, "SetupMatchmakingMarker",
       Server::ToJson(marker), EErrorCodes::CHEAT_NOT_ENABLED},
      {"negative power", true, true, "@bots.zq.local", true, "CreateLineUpWithPower",
       Bot(-1, 1, 0, 0, 0), EErrorCodes::INVALID_INPUT},
      {"level 0", true, true, "@bots.zq.local", true, "CreateLineUpWithPower", Bot(9, 0, 0, 0, 0),
       EErrorCodes::INVALID_INPUT},
      {"negative losses", true, true, "@bots.zq.local", true, "CreateLineUpWithPower",
       Bot(9, 1, 0, 0, -2), EErrorCodes::INVALID_INPUT},
      {"huge marker", true, true, "@bots.zq.local", true, "SetupMatchmakingMarker",
       Json{{"ApplicationVersion", "0.1.0"}, {"MarkerPower", 1.0e9}}, EErrorCodes::INVALID_INPUT},
  };
  int account = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Content(0, c.settings));
    if (c.emailAccount) {
      // The account is registered with the wrong password, so the login itself succeeds and only
      // the comparison with the tooling password can refuse the call.
      LogInByEmail("someone" + std::to_string(account++) + c.domain,
                   c.rightPassword ? password_ : "999999");
    }
    const int32_t level = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()))
                              .userProgression.level;
    EXPECT_EQ(Code(c.function, c.args), c.code);
    // Holds for the bad values too: an entitled account whose request is refused must not become a
    // bot or a marker.
    EXPECT_FALSE(ToolingFunctions::Account(*backend_, backend_->CurrentPlayerId()));
    EXPECT_EQ(Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()))
                  .userProgression.level,
              level);
  }
}

}  // namespace
}  // namespace zq
