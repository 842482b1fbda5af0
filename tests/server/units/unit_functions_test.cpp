// The unit upgrade and sale functions refuse what an authoritative server refuses: each with its
// code, the stored state byte for byte as it was; and the same requests within the limits pass.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "records/match_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

// A squad of 14: INST0000..INST0010 in the first line-up, INST0013 in a league line-up, the
// rest free. INST0011 and INST0012 are bronze units ready for promotion, INST0013 a silver one,
// INST0002 a gold unit at its highest level, INST0001 at the last level of its first star.
class UnitFunctionsTest : public testing::ServerFixture {
 protected:
  // Cuts the shipped title down to the squad described above and starts the backend on it.
  // `credits` becomes the CR balance; `merits` adds the currencies a rank-up is paid with.
  void StartWith(int32_t credits, bool merits) {
    Json title;
    std::ifstream("content/server/title.json") >> title;
    Json& state = title["initialData"];
    Json kept = Json::array();
    for (Json& unit : state["inventory"]["units"]) {
      const std::string id = unit["itemInstanceId"];
      // Plain string comparison orders these ids correctly because their numbers are padded to the
      // same width: INST0014 sorts after INST0013 and is dropped.
      if (id > "INST0013") continue;
      if (id == "INST0011" || id == "INST0012") {
        unit["customData"] = {{"level", 50}, {"xp", 0}, {"metal", 1}, {"frame", 1}, {"star", 5}};
      }
      if (id == "INST0013") {
        unit["customData"] = {{"level", 50}, {"xp", 0}, {"metal", 2}, {"frame", 1}, {"star", 5}};
      }
      if (id == "INST0002") {
        unit["customData"] = {{"level", 50}, {"xp", 0}, {"metal", 3}, {"frame", 1}, {"star", 5}};
      }
      if (id == "INST0001") {
        unit["customData"] = {{"level", 10}, {"xp", 0}, {"metal", 1}, {"frame", 1}, {"star", 1}};
      }
      // The kept units are gathered in a second array, as erasing from the one being walked would
      // invalidate the loop. The copy is taken after customData was replaced.
      kept.push_back(unit);
    }
    state["inventory"]["units"] = kept;
    Json& lineUps = state["playerLineUps"]["LineUps"];
    // Empties every line-up but the first, so that none still names a dropped unit or holds
    // INST0011 or INST0012, which must be free to sell.
    for (size_t i = 1; i < lineUps.size(); ++i) lineUps[i]["Units"] = Json::array();
    Json& leagues = state["playerLineUps"]["LeagueLineUps"];
    for (Json& league : leagues) {
      Json units = Json::array();
      // 24 slots, the first with INST0013 and the others blank, so that this unit is held by a
      // league line-up alone.
      for (int slot = 0; slot < 24; ++slot) units.push_back(slot == 0 ? "INST0013" : "");
      league["lineUp"]["Units"] = units;
    }
    for (Json& currency : state["currencies"]) {
      if (currency["Id"] == "CR") currency["Value"] = credits;
    }
    if (merits) {
      // Three tiers by three kinds give nine ids, from BDM to GAM, each with a balance of 100000.
      for (const char* tier : {"B", "S", "G"}) {
        for (const char* kind : {"DM", "PM", "AM"}) {
          state["currencies"].push_back({{"Id", std::string(tier) + kind},
                                         {"Value", 100000},
                                         {"LastChangeTime", 0},
                                         {"LastRechargeTime", 0}});
        }
      }
    }
    Start(ContentWithTitle(title.dump()));
    // Whatever the first read of the state stores is then in place before a test takes its
    // snapshot with Stored.
    Call("GetInitialData", Version());
  }

  // Answers the code as a number; the tests expect 0 from a request that passes.
  int Code(const std::string& function, const Json& args) {
    Server::ServerResponse reply = Read<Server::ServerResponse>(Call(function, args));
    return static_cast<int>(reply.errorCode);
  }
  // Reads the state's raw text from the player store, past the server functions, so a change that
  // no reply shows would still be noticed.
  std::string Stored() {
    std::string text;
    EXPECT_EQ(backend_->Store().ReadData(backend_->CurrentPlayerId(), "state", text),
              sdk::backend::LocalPlayerStore::DataOutcome::Found);
    return text;
  }
  // Serves "ImproveUnit" and "PromoteUnit" alike; for a promotion the list holds the one partner.
  static Json Upgrade(const std::string& main, const std::vector<std::string>& sacrifices) {
    Json request = Version();
    request["unitInstanceID"] = main;
    request["unitsToFuse"] = sacrifices;
    return request;
  }
  static Json RankUp(const std::string& main) {
    Json request = Version();
    request["unitInstanceID"] = main;
    return request;
  }
  static Json Sell(const std::vector<std::string>& ids) {
    Json request = Version();
    request["instanceIds"] = ids;
    return request;
  }
  size_t SquadSize() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()))
        .inventory.units.size();
  }
};

struct Refusal {
  const char* name;
  const char* function;
  sdk::backend::Json args;
  EErrorCodes code;
};

TEST_F(UnitFunctionsTest, RefusalsKeepTheStoredStateAsItWas) {
  // Ample credits and no merits, so the rank-up below can fail on the merits alone. One start
  // serves every case, since a refusal must leave the state as the next case expects it.
  StartWith(5000000, false);
  using J = std::vector<std::string>;
  // Some cases break two rules, and the code shows which is checked first. Six sacrifices would
  // also leave only 8 units, and the eleven units to sell are all in a line-up, yet both answer
  // INVALID_INPUT. The mixed sale names the free INST0011 as well: one held unit refuses the whole
  // sale.
  const std::vector<Refusal> cases = {
      {"six sacrifices", "ImproveUnit",
       Upgrade("INST0000",
               J{"INST0003", "INST0004", "INST0005", "INST0006", "INST0007", "INST0008"}),
       EErrorCodes::INVALID_INPUT},
      {"the improved unit among its sacrifices", "ImproveUnit",
       Upgrade("INST0000", J{"INST0003", "INST0000"}),
       EErrorCodes::UNIT_TO_IMPROVE_IS_IN_SACRIFICE_LIST},
      {"four sacrifices of a squad of 14 leave ten", "ImproveUnit",
       Upgrade("INST0000", J{"INST0003", "INST0004", "INST0005", "INST0006"}),
       EErrorCodes::NOT_ENOUGH_UNITS},
      {"improving at the highest level", "ImproveUnit", Upgrade("INST0002", J{"INST0003"}),
       EErrorCodes::UNIT_IS_MAX_LEVEL},
      {"promoting a gold unit", "PromoteUnit", Upgrade("INST0002", J{"INST0012"}),
       EErrorCodes::INVALID_UNIT_TO_PROMOTE},
      {"a promotion partner of another metal", "PromoteUnit", Upgrade("INST0011", J{"INST0013"}),
       EErrorCodes::INVALID_UNIT_TO_PROMOTE},
      {"a promotion partner not ready itself", "PromoteUnit", Upgrade("INST0011", J{"INST0003"}),
       EErrorCodes::INVALID_UNIT_TO_PROMOTE},
      {"a promotion with two partners", "PromoteUnit",
       Upgrade("INST0011", J{"INST0012", "INST0003"}), EErrorCodes::INVALID_INPUT},
      {"ranking up without the merits", "RankUpUnit", RankUp("INST0001"),
       EErrorCodes::NOT_ENOUGH_CURRENCY},
      {"selling a unit of a line-up", "SellUnit", Sell(J{"INST0011", "INST0005"}),
       EErrorCodes::INVALID_PLAYER_LINEUPS},
      {"selling a unit of a league line-up", "SellUnit", Sell(J{"INST0013"}),
       EErrorCodes::INVALID_PLAYER_LINEUPS},
      {"selling eleven units", "SellUnit",
       Sell(J{"INST0000", "INST0001", "INST0002", "INST0003", "INST0004", "INST0005", "INST0006",
              "INST0007", "INST0008", "INST0009", "INST0010"}),
       EErrorCodes::INVALID_INPUT},
      {"selling nothing", "SellUnit", Sell(J{}), EErrorCodes::INVALID_INPUT},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Stored();
    EXPECT_EQ(Code(c.function, c.args), static_cast<int>(c.code));
    EXPECT_EQ(Stored(), before);
  }
}

TEST_F(UnitFunctionsTest, RequestsWithinTheLimitsPass) {
  StartWith(5000000, true);
  // Three sacrifices of 14 leave eleven.
  EXPECT_EQ(Code("ImproveUnit", Upgrade("INST0000", {"INST0003", "INST0004", "INST0005"})), 0);
  // 14 - 3 = 11. The three came from the first line-up, which bars a sale but not a sacrifice.
  EXPECT_EQ(SquadSize(), 11u);
  // Now one more sacrifice would leave ten: a promotion needs a squad of twelve.
  const std::string before = Stored();
  // Both partners are ready and merits and credits are there, so the size of the squad is the only
  // reason left to refuse.
  EXPECT_EQ(Code("PromoteUnit", Upgrade("INST0011", {"INST0012"})),
            static_cast<int>(EErrorCodes::NOT_ENOUGH_UNITS));
  EXPECT_EQ(Stored(), before);
  // Spends currency but no unit: the squad is still 11.
  EXPECT_EQ(Code("RankUpUnit", RankUp("INST0001")), 0);
  // A sale is not held to the squad size that limits sacrifices: 11 - 2 = 9 is accepted.
  EXPECT_EQ(Code("SellUnit", Sell({"INST0011", "INST0012"})), 0);
  EXPECT_EQ(SquadSize(), 9u);
}

TEST_F(UnitFunctionsTest, ARankUpWithTheMeritsButNotTheCreditsIsRefused) {
  // The counterpart of the refusal without merits: either currency missing gives the same code,
  // and the merits must not be taken when the credits fall short.
  StartWith(0, true);
  const std::string before = Stored();
  EXPECT_EQ(Code("RankUpUnit", RankUp("INST0001")),
            static_cast<int>(EErrorCodes::NOT_ENOUGH_CURRENCY));
  EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace zq
