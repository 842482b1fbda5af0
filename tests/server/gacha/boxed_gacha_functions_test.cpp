/*
 * Plays a boxed gacha through the embedded server's functions: extra pulls add awarded units,
 * picks give each awarded unit a position in the box, and the end moves the units into the
 * inventory and closes the box. The open box is kept in the player's resumeRewardInfo as a type
 * and a JSON text, and the tests read it back through GetInitialData after their calls. Order
 * matters, since a pick needs an awarded unit that has no position yet. Refusal tests compare the
 * stored box before and after the call.
 */
#include "server/gacha/boxed_gacha_functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/gacha_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

// The shipped title whose player has the first box open (its one free pull left), 100 HC and
// extra pulls of 20 + 10 per purchase.
nlohmann::json TitleWithOpenBox(int32_t hardCurrency = 100) {
  // The path is relative, so the tests must run from the directory that holds content/. If the
  // file cannot be opened the text is empty and parse() throws.
  std::ifstream in("content/server/title.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json title = nlohmann::json::parse(text.str());
  title["gachaSeed"] = 7;
  nlohmann::json& start = title["initialData"];
  start["resumeRewardInfo"] = start["titleData"]["gachas"][0];  // "box_first"
  // The three brace levels make an array with one object in it; two would make a plain object.
  // This replaces the whole list, so HC is the one currency the player holds.
  start["currencies"] = {{{"Id", "HC"}, {"Value", hardCurrency}}};
  start["clientBalancing"]["boxedGacha"] = {{"extraSpinHCBase", 20}, {"extraSpinHCExtra", 10}};
  return title;
}

class BoxedGachaFunctionsTest : public testing::ServerFixture {
 protected:
  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  }
  // The box is stored as text inside the reward and has to be parsed on each read. A failed read
  // is reported with EXPECT, because ASSERT cannot be used in a function that returns a value; the
  // caller then gets an empty box.
  Server::BoxedGachaInfo Box() {
    auto box = State().resumeRewardInfo.ReadDataAs<Server::BoxedGachaInfo>();
    EXPECT_TRUE(box.Ok());
    return box.Ok() ? box.Value() : Server::BoxedGachaInfo{};
  }
  // A player without an HC entry counts as having 0.
  static int32_t Hc(const Server::GetInitialDataResponse& state) {
    for (const auto& c : state.currencies) {
      if (c.Id == "HC") return c.Value;
    }
    return 0;
  }
  Server::GetExtraBoxedGachaResponse Pull(Server::EExtraGachaType type) {
    return Read<Server::GetExtraBoxedGachaResponse>(
        Call("GetExtraBoxedGacha", {{"type", static_cast<int32_t>(type)}}));
  }
};

TEST_F(BoxedGachaFunctionsTest, ExtraPullsComeInOrderEachAwardingANewUnitOfTheBox) {
  Start(ContentWithTitle(TitleWithOpenBox().dump()));
  // Starting with the box's own award makes a pull that hands out the same card again fail at the
  // insert below.
  std::set<std::string> awarded = {"INST0002"};  // the box's own award
  struct Step {
    Server::EExtraGachaType type;
    int32_t hcAfter;
    bool freeAfter, videoAfter;
  };
  // Each paid pull costs 20 plus 10 for every paid pull before it: 100 - 20 = 80, then 80 - 30 =
  // 50. Free and video pulls cost nothing, and each switches off its own flag.
  const std::vector<Step> steps = {
      {Server::EExtraGachaType::FREE, 100, false, true},
      {Server::EExtraGachaType::VIDEO, 100, false, false},
      {Server::EExtraGachaType::HARD_CURRENCY, 80, false, false},  // 20
      {Server::EExtraGachaType::HARD_CURRENCY, 50, false, false},  // 20 + 10
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int32_t>(step.type));
    auto pull = Pull(step.type);
    ASSERT_EQ(pull.errorCode, EErrorCodes::SUCCESS) << pull.additionalInfo;
    ASSERT_EQ(pull.extraUnits.size(), 1u);
    // insert() reports false in second when the id is already in the set.
    EXPECT_TRUE(awarded.insert(pull.extraUnits[0].instanceId).second) << "awarded twice";
    EXPECT_EQ(pull.freeGachaPull, step.freeAfter);
    EXPECT_EQ(pull.canWatchVideo, step.videoAfter);
    EXPECT_TRUE(pull.canPayToWin);
    EXPECT_EQ(Hc(State()), step.hcAfter);
  }
  // The free and the video pull are used up; refusals change nothing.
  for (auto type : {Server::EExtraGachaType::FREE, Server::EExtraGachaType::VIDEO}) {
    EXPECT_EQ(Pull(type).errorCode, EErrorCodes::INVALID_INPUT);
  }
  // One award from the start plus four pulls make five; the purchase count covers the two paid
  // pulls alone.
  EXPECT_EQ(Box().awardedUnits.size(), 5u);
  EXPECT_EQ(Box().hardCurrencyPurchaseCount, 2);

  // Picks: one position per awarded unit, each once, inside the box.
  for (int32_t index : {0, 1, 2, 3}) {
    EXPECT_EQ(
        Read<Server::ServerResponse>(Call("RegisterBoxedGachaCardPullIndex", {{"index", index}}))
            .errorCode,
        EErrorCodes::SUCCESS);
  }
  // 1 is taken, 9 is one past the nine cards (0 to 8) and -1 lies before them. All five awarded
  // units have their position by now as well.
  for (int32_t index : {1, 9, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(
        Read<Server::ServerResponse>(Call("RegisterBoxedGachaCardPullIndex", {{"index", index}}))
            .errorCode,
        EErrorCodes::INVALID_INPUT);
  }
  // The leading 4 is the pick the box started with; new picks are appended in the order of the
  // calls, and the refused ones leave no trace.
  EXPECT_EQ(Box().awardedUnitsUIIndexes, (std::vector<int32_t>{4, 0, 1, 2, 3}));

  // The end grants the five units under fresh instance ids and closes the box.
  const size_t squad = State().inventory.units.size();
  auto ended = Read<Server::EndBoxedGachaResponse>(Call("EndBoxedGacha", Json::object()));
  ASSERT_EQ(ended.errorCode, EErrorCodes::SUCCESS) << ended.additionalInfo;
  ASSERT_EQ(ended.grantedUnits.size(), 5u);
  const auto after = State();
  EXPECT_EQ(after.inventory.units.size(), squad + 5);
  std::set<std::string> ids;
  for (const auto& unit : after.inventory.units) ids.insert(unit.itemInstanceId);
  // A set drops duplicates, so equal sizes mean that no two units in the inventory share an
  // instance id, the old ones included.
  EXPECT_EQ(ids.size(), after.inventory.units.size());
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);
  // The box is closed, so a second end finds none and cannot grant the units twice.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("EndBoxedGacha", Json::object())).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
}

TEST_F(BoxedGachaFunctionsTest, TheFirstBoxGivesAFreePullEvenWhenTheBoxHasNoneLeft) {
  nlohmann::json title = TitleWithOpenBox();
  // The box is JSON text held in a JSON string: it has to be parsed, edited and dumped back, since
  // it cannot be indexed in place.
  nlohmann::json box =
      nlohmann::json::parse(title["initialData"]["resumeRewardInfo"]["data"].get<std::string>());
  box["hasFreePulls"] = false;
  title["initialData"]["resumeRewardInfo"]["data"] = box.dump();
  title["initialData"]["playerInitialized"]["shouldPickFirstBoxGacha"] = true;
  Start(ContentWithTitle(title.dump()));
  EXPECT_EQ(Pull(Server::EExtraGachaType::FREE).errorCode, EErrorCodes::SUCCESS);
  // The successful pull clears the flag. With that gone and hasFreePulls false, the next free pull
  // has nothing to draw on.
  EXPECT_FALSE(State().playerInitialized.shouldPickFirstBoxGacha);
  EXPECT_EQ(Pull(Server::EExtraGachaType::FREE).errorCode, EErrorCodes::INVALID_INPUT);
}

TEST_F(BoxedGachaFunctionsTest, PullsThatCannotBeMadeAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    nlohmann::json title;
    // A plain integer rather than the enum, so that a case can send a value such as 7.
    int32_t type;
    EErrorCodes code;
  };
  nlohmann::json noBox = TitleWithOpenBox();
  noBox["initialData"]["resumeRewardInfo"] = {{"type", 0}, {"data", ""}};
  nlohmann::json negative = TitleWithOpenBox();
  // The sum of base and extra would be below zero here, and charging it would raise the balance
  // instead of lowering it.
  negative["initialData"]["clientBalancing"]["boxedGacha"]["extraSpinHCBase"] = -50;
  nlohmann::json allAwarded = TitleWithOpenBox();
  nlohmann::json box = nlohmann::json::parse(
      allAwarded["initialData"]["resumeRewardInfo"]["data"].get<std::string>());
  // Marking the whole content as awarded leaves no card for a pull to give.
  box["awardedUnits"] = box["boxedGachaContent"];
  allAwarded["initialData"]["resumeRewardInfo"]["data"] = box.dump();
  // 19 HC is one short of the first paid pull's price of 20.
  const std::vector<Case> cases = {
      {"no open box", noBox, 0, EErrorCodes::INVALID_GACHA_DATA},
      {"an unknown pull", TitleWithOpenBox(), 7, EErrorCodes::INVALID_INPUT},
      {"a paid pull above the balance", TitleWithOpenBox(19), 1, EErrorCodes::NOT_ENOUGH_CURRENCY},
      {"a negative price", negative, 1, EErrorCodes::INVALID_TITLE_DATA},
      {"every unit awarded", allAwarded, 2, EErrorCodes::NO_MORE_UNITS_TO_AWARD},
  };
  int player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(ContentWithTitle(c.title.dump()));
    // A fresh player for each title's starting state.
    backend_->LoginWithCustomID(
        {"", "box-" + std::to_string(player++), true, std::nullopt},
        [](const sdk::backend::LoginResult&) {},
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    transport_.Pump();
    // Read after the new login, so that both states compared below belong to the same player.
    const auto before = State();
    auto refused = Read<Server::ServerResponse>(Call("GetExtraBoxedGacha", {{"type", c.type}}));
    EXPECT_EQ(refused.errorCode, c.code) << refused.additionalInfo;
    const auto after = State();
    EXPECT_EQ(Hc(after), Hc(before));
    // Comparing the stored text covers every field of the box at once, not only the awards.
    EXPECT_EQ(after.resumeRewardInfo.data, before.resumeRewardInfo.data);
  }
}

TEST_F(BoxedGachaFunctionsTest, PicksThatCannotBeRegisteredAreRefusedAndChangeNothing) {
  // The first box holds nine cards, one awarded and already picked at position 4.
  nlohmann::json noBox = TitleWithOpenBox();
  noBox["initialData"]["resumeRewardInfo"] = {{"type", 0}, {"data", ""}};
  struct Case {
    const char* name;
    nlohmann::json title;
    int32_t index;
    EErrorCodes code;
  };
  // The one awarded card already has its place, so position 5 is refused although it is free and
  // inside the box. Position 9 is the first one past the nine cards.
  const std::vector<Case> cases = {
      {"no open box", noBox, 0, EErrorCodes::INVALID_GACHA_DATA},
      {"every awarded card placed", TitleWithOpenBox(), 5, EErrorCodes::INVALID_INPUT},
      {"a position taken", TitleWithOpenBox(), 4, EErrorCodes::INVALID_INPUT},
      {"past the box", TitleWithOpenBox(), 9, EErrorCodes::INVALID_INPUT},
  };
  int player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(ContentWithTitle(c.title.dump()));
    backend_->LoginWithCustomID(
        {"", "pick-" + std::to_string(player++), true, std::nullopt},
        [](const sdk::backend::LoginResult&) {},
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    transport_.Pump();
    const auto before = State();
    auto refused =
        Read<Server::ServerResponse>(Call("RegisterBoxedGachaCardPullIndex", {{"index", c.index}}));
    EXPECT_EQ(refused.errorCode, c.code) << refused.additionalInfo;
    EXPECT_EQ(State().resumeRewardInfo.data, before.resumeRewardInfo.data);
  }
}

TEST_F(BoxedGachaFunctionsTest, AnUnfinishedBoxIsStillOpenAtTheNextStart) {
  Start(ContentWithTitle(TitleWithOpenBox().dump()));
  ASSERT_EQ(Pull(Server::EExtraGachaType::FREE).errorCode, EErrorCodes::SUCCESS);
  // Position 7 is accepted only because the free pull came first: it raised the awards to two
  // while one pick was registered.
  ASSERT_EQ(Read<Server::ServerResponse>(Call("RegisterBoxedGachaCardPullIndex", {{"index", 7}}))
                .errorCode,
            EErrorCodes::SUCCESS);
  // Taken before the state is read again, so that equal sizes show that an open box grants nothing
  // by itself.
  const size_t squad = State().inventory.units.size();
  // The next start reads the same player state: the box as it was left, nothing granted yet.
  const auto again = State();
  EXPECT_EQ(again.resumeRewardInfo.type, Server::ERewardType::BOXED_GACHA);
  EXPECT_EQ(Box().awardedUnits.size(), 2u);
  EXPECT_EQ(Box().awardedUnitsUIIndexes, (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(again.inventory.units.size(), squad);
}

}  // namespace
}  // namespace zq
