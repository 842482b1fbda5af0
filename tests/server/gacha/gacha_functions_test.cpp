/*
 * Plays the gacha calls against a server started by the test fixture and checks both the replies
 * and the player state read back afterwards. A wheel goes through CollectGacha, which charges for
 * it and opens it, then StopRoulette and CollectGachaItem, and then either RefillGacha for another
 * spin or CompleteGacha to close it; a step asked for out of turn is expected to answer
 * INVALID_GACHA_DATA. The tests start from the shipped title, often edited in memory first, with a
 * fixed seed so that the draws repeat. Time comes from nowMillis_, and balances are compared
 * through GetInitialData, which shows what the server kept and not just what it replied.
 */
#include "server/gacha/gacha_functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "records/gacha_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;
using Server::ERouletteState;

// The shipped title with a fixed draw seed and changes of its own.
nlohmann::json ShippedTitle() {
  // The path is relative, so the tests have to run from the directory that holds content. If the
  // file cannot be opened, the text stays empty and the parse below throws.
  std::ifstream in("content/server/title.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json title = nlohmann::json::parse(text.str());
  // Draws repeat from run to run with a fixed seed. The tiered test depends on it, since it
  // expects cards among the items drawn.
  title["gachaSeed"] = 20240601;
  return title;
}

// SetUp sets the clock but starts nothing, which leaves a test free to edit the title first.
// StartWith therefore comes before the first call to the server.
class GachaFunctionsTest : public testing::ServerFixture {
 protected:
  // Inside the premium gacha's schedule and the tiered gacha's window.
  void SetUp() override { nowMillis_ = 1767300000000; }
  void StartWith(const nlohmann::json& title) { Start(ContentWithTitle(title.dump())); }

  // Asks the server anew on every use, so the result is a snapshot: a later call does not alter
  // it, and a test takes a second one to see a change.
  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  }
  // A currency missing from the list counts as 0, the same as one held at 0. That suits titles
  // below whose starting currencies leave some out.
  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    return 0;
  }
  // CollectGacha and DoubleReward take this nested request. The later steps of a wheel take a bare
  // gachaId instead.
  Json Gacha(const std::string& id, const std::string& configuration = "Premium") {
    return Json{{"gachaRequest", {{"gachaId", id}, {"gachaConfiguration", configuration}}}};
  }
  // Changes the player on the server already running, which lets a test compare two players under
  // one title and one seed. A failed login is recorded as a test failure but does not stop the
  // test.
  void LogInAs(const std::string& customId) {
    backend_->LoginWithCustomID(
        {"", customId, true, std::nullopt}, [](const sdk::backend::LoginResult&) {},
        [](const sdk::backend::Error& e) { ADD_FAILURE() << e.ToString(); });
    // The login answers through its callbacks, so the transport is run here, before the next call
    // relies on the new player.
    transport_.Pump();
  }

  // One whole wheel: pay, stop, collect, one respin, stop, collect, complete.
  struct Played {
    // Taken from the opening reply, so it shows the wheel before its first stop and without the
    // item the respin put in.
    Server::RouletteGachaInfo wheel;
    // In the order won: the paid spin's prize, then the respin's.
    std::vector<Server::RewardInfo> prizes;
  };
  // Needs 1 PGC for the opening and 10 HC for the respin. The checks are EXPECTs because gtest's
  // fatal ASSERTs cannot be used in a function that returns a value, so after a failure the
  // remaining steps still run.
  Played PlayWheel() {
    Played played;
    auto paid = Read<Server::CollectGachaResponse>(Call("CollectGacha", Gacha("premium_s3")));
    EXPECT_EQ(paid.errorCode, EErrorCodes::SUCCESS) << paid.additionalInfo;
    played.wheel = paid.rouletteInfo;
    // The first pass uses the spin that came with the opening; the second has to buy its spin
    // before it can stop the wheel.
    for (int spin = 0; spin < 2; ++spin) {
      if (spin == 1) {
        auto refill =
            Read<Server::RefillGachaResponse>(Call("RefillGacha", {{"gachaId", "premium_s3"}}));
        EXPECT_EQ(refill.errorCode, EErrorCodes::SUCCESS) << refill.additionalInfo;
        EXPECT_EQ(refill.rouletteInfo.cost.Id, "HC");
        EXPECT_EQ(refill.rouletteInfo.cost.Amount, 10);  // the first respin: priceBase
        EXPECT_EQ(refill.rouletteInfo.paymentCounter, 1);
      }
      auto stop =
          Read<Server::StopGachaResponse>(Call("StopRoulette", {{"gachaId", "premium_s3"}}));
      EXPECT_EQ(stop.newState, ERouletteState::WaitingToCollectItem);
      auto item = Read<Server::CollectGachaItemResponse>(
          Call("CollectGachaItem", {{"gachaId", "premium_s3"}}));
      EXPECT_EQ(item.errorCode, EErrorCodes::SUCCESS) << item.additionalInfo;
      EXPECT_EQ(item.rouletteState, ERouletteState::WaitingToRefill);
      // The collection quotes the price of the respin that would come next. With none bought yet
      // that is 10; after the one bought here it is 15.
      EXPECT_EQ(item.nextCost, spin == 0 ? 10 : 15);
      EXPECT_EQ(item.nextCostId, "HC");
      played.prizes.push_back(item.rewardInfo);
    }
    auto done =
        Read<Server::CompleteGachaResponse>(Call("CompleteGacha", {{"gachaId", "premium_s3"}}));
    EXPECT_EQ(done.errorCode, EErrorCodes::SUCCESS) << done.additionalInfo;
    // Completion lists the prizes of both spins again, although they were granted when they were
    // collected.
    EXPECT_EQ(done.rewardedItems.size(), 2u);
    return played;
  }
};

// Rebuilds the expected balances and squad size from the prizes the replies named, then compares
// them with the state read after the wheel was closed. A prize that was announced but not granted,
// or granted twice, would break the sums.
TEST_F(GachaFunctionsTest, AWheelIsPaidOnceDrawnFromItsTableAndGrantsWhatItStopsOn) {
  StartWith(ShippedTitle());
  const auto before = State();
  Played played = PlayWheel();
  const Server::RouletteGachaInfo& wheel = played.wheel;
  EXPECT_EQ(wheel.items.size(), 8u);
  EXPECT_EQ(wheel.cost.Id, "PGC");
  EXPECT_EQ(wheel.cost.Amount, 1);
  // The three index lists share out the slots of the wheel, so their sizes add up to its 8 items.
  EXPECT_EQ(wheel.bestItemIndex.size() + wheel.normalItemIndex.size() + wheel.worstItemIndex.size(),
            8u);
  // Still waiting for the stop although the wheel has been played to its end, because this is the
  // copy from the opening reply.
  EXPECT_EQ(wheel.state, ERouletteState::WaitingToStop);

  const auto after = State();
  EXPECT_EQ(Balance(after, "PGC"), Balance(before, "PGC") - 1);
  // Each prize reached the balances or the squad; the respin cost 10 HC.
  int32_t hc = Balance(before, "HC") - 10, cr = Balance(before, "CR");
  // Counted up by one for each unit prize below. With two spins the squad can grow by 0, 1 or 2.
  size_t units = before.inventory.units.size();
  for (const Server::RewardInfo& prize : played.prizes) {
    // Any currency other than HC is added to the CR sum, so this reckoning holds while the premium
    // table's currency prizes are HC or CR. Another currency in the table would need a sum of its
    // own.
    if (prize.type == Server::ERewardType::CURRENCY) {
      auto c = prize.ReadDataAs<Server::Currency>();
      ASSERT_TRUE(c.Ok());
      (c->Id == "HC" ? hc : cr) += c->Amount;
    } else {
      ASSERT_EQ(prize.type, Server::ERewardType::UNIT);
      auto unit = prize.ReadDataAs<Server::Unit>();
      ASSERT_TRUE(unit.Ok());
      // A granted unit is named by its own instance id, which the collection reply already
      // carries.
      EXPECT_FALSE(unit->instanceId.empty());
      ++units;
    }
  }
  EXPECT_EQ(Balance(after, "HC"), hc);
  EXPECT_EQ(Balance(after, "CR"), cr);
  EXPECT_EQ(after.inventory.units.size(), units);
  // A completed wheel leaves nothing held for the player to resume.
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);
}

TEST_F(GachaFunctionsTest, TheSameSeedGivesTheSameWheelsAndPrizesToEveryPlayer) {
  nlohmann::json title = ShippedTitle();
  // The first player opens two wheels with one respin each, which takes 2 PGC and 20 HC, so
  // neither price can stop the sequence early.
  title["initialData"]["currencies"] = {{{"Id", "PGC"}, {"Value", 5}},
                                        {{"Id", "HC"}, {"Value", 500}}};
  StartWith(title);
  Played first = PlayWheel();
  Played second = PlayWheel();  // the same player goes on with the sequence
  // The second player logs in after the first has drawn two wheels. Equal results then show that
  // one player's draws do not move another's sequence along.
  LogInAs("another-tester");
  Played other = PlayWheel();
  // Comparing the JSON text covers the whole wheel at once: its items, cost, classes and the slot
  // it will stop on.
  EXPECT_EQ(Server::ToJsonText(first.wheel), Server::ToJsonText(other.wheel));
  ASSERT_EQ(first.prizes.size(), other.prizes.size());
  for (size_t i = 0; i < first.prizes.size(); ++i) {
    EXPECT_EQ(first.prizes[i].type, other.prizes[i].type);
    // The data of a granted unit includes its instance id, so for units the comparison stops at
    // the type.
    if (first.prizes[i].type == Server::ERewardType::CURRENCY) {
      EXPECT_EQ(first.prizes[i].data, other.prizes[i].data);
    }
  }
  // The player's next wheel goes on with the sequence rather than repeating it.
  auto slots = [](const Server::RouletteGachaInfo& wheel) {
    // Joins the items' data and the winning slot into one text. The cost and state are left out,
    // as they would be equal for two freshly opened wheels.
    std::string text;
    for (const Server::RewardInfo& item : wheel.items) text += item.data + ";";
    return text + std::to_string(wheel.resultItemIndex);
  };
  EXPECT_NE(slots(first.wheel), slots(second.wheel));
}

// Walks one wheel from nothing open to stopped and, at each point, asks for steps that are not
// due. The refusals must also leave the wheel where it was, or the valid stop near the end would
// fail.
TEST_F(GachaFunctionsTest, AWheelAnswersOnlyTheStepItIsWaitingFor) {
  StartWith(ShippedTitle());
  const Json id = {{"gachaId", "premium_s3"}};
  EXPECT_EQ(Read<Server::ServerResponse>(Call("StopRoulette", id)).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);  // nothing open
  // An ASSERT, because without an open wheel the refusals below would come for the wrong reason.
  ASSERT_EQ(Read<Server::ServerResponse>(Call("CollectGacha", Gacha("premium_s3"))).errorCode,
            EErrorCodes::SUCCESS);
  // A second wheel, a collect before the stop, a respin or completion while spinning.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("CollectGacha", Gacha("premium_s3"))).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
  for (const char* step : {"CollectGachaItem", "RefillGacha", "CompleteGacha"}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Read<Server::ServerResponse>(Call(step, id)).errorCode,
              EErrorCodes::INVALID_GACHA_DATA);
  }
  // The stop is due at this point, so the refusal comes from the id, which does not match the open
  // wheel.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("StopRoulette", {{"gachaId", "other"}})).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
  EXPECT_EQ(Read<Server::ServerResponse>(Call("StopRoulette", id)).errorCode, EErrorCodes::SUCCESS);
  // The first stop moved the wheel on to wait for its collection, so the same request is now out
  // of turn.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("StopRoulette", id)).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
}

TEST_F(GachaFunctionsTest, RespinsStopAtMaxPaymentsAndCostByTheirCounter) {
  nlohmann::json title = ShippedTitle();
  // Three respins cost 10 + 15 + 20 = 45 HC, well within 100. What ends the respins is then the
  // limit and not the balance.
  title["initialData"]["currencies"] = {{{"Id", "PGC"}, {"Value", 1}},
                                        {{"Id", "HC"}, {"Value", 100}}};
  StartWith(title);
  const Json id = {{"gachaId", "premium_s3"}};
  ASSERT_EQ(Read<Server::ServerResponse>(Call("CollectGacha", Gacha("premium_s3"))).errorCode,
            EErrorCodes::SUCCESS);
  std::vector<int32_t> paid;
  // One pass more than the limit: three passes buy a respin, and the fourth collects the last
  // prize, finds canRefill false and leaves the loop.
  for (int spin = 0; spin < 4; ++spin) {
    Call("StopRoulette", id);
    auto item = Read<Server::CollectGachaItemResponse>(Call("CollectGachaItem", id));
    if (!item.canRefill) break;
    auto refill = Read<Server::RefillGachaResponse>(Call("RefillGacha", id));
    ASSERT_EQ(refill.errorCode, EErrorCodes::SUCCESS) << refill.additionalInfo;
    // The cost in a refill reply is the price just charged, whereas a collection reply quotes the
    // next one.
    paid.push_back(refill.rouletteInfo.cost.Amount);
  }
  EXPECT_EQ(paid, (std::vector<int32_t>{10, 15, 20}));  // maxPayments 3
  // The limit is enforced by the server as well; a client that ignores canRefill still gets no
  // further spin.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("RefillGacha", id)).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
}

TEST_F(GachaFunctionsTest, ATimedGachaIsFreeOnlyOnceItsTimerHasRunOut) {
  StartWith(ShippedTitle());
  // The shipped timer of "timed_free" starts at 1767300000000 and runs 4 hours.
  nowMillis_ = 1767300000000 + 3'600'000;
  // One hour into the four, so three hours are still to run.
  auto early = Read<Server::ServerResponse>(Call("CollectGacha", Gacha("timed_free", "Timed")));
  EXPECT_EQ(early.errorCode, EErrorCodes::TIMED_REWARD_NOT_UNLOCKED_YET);
  // Exactly at the end of the four hours. The gacha opens at this very millisecond, not one later.
  nowMillis_ = 1767300000000 + 4 * 3'600'000;
  const auto before = State();
  auto free =
      Read<Server::CollectGachaResponse>(Call("CollectGacha", Gacha("timed_free", "Timed")));
  ASSERT_EQ(free.errorCode, EErrorCodes::SUCCESS) << free.additionalInfo;
  EXPECT_EQ(free.rouletteInfo.cost.Id, "ADS");
  // For a timed gacha extraInfo holds the restarted timer as JSON text. Its start is the time of
  // this collection, so the next free pull is counted from now.
  auto timer = Server::ParseJsonText<Server::TimedReward>(free.extraInfo);
  ASSERT_TRUE(timer.Ok());
  EXPECT_EQ(timer->id, "timed_free");
  EXPECT_EQ(timer->startTime, nowMillis_);
  const auto after = State();
  for (const char* id : {"CR", "HC", "PGC"}) EXPECT_EQ(Balance(after, id), Balance(before, id));
  // Reads the last entry of the list, so it relies on the timer of "timed_free" standing at the
  // end of the player's timed rewards.
  EXPECT_EQ(after.timedRewards.back().id, "timed_free");
  EXPECT_EQ(after.timedRewards.back().startTime, nowMillis_);
  // The free pull's wheel respins for gems: the collection says so, the pull's price cannot.
  Call("StopRoulette", {{"gachaId", "timed_free"}});
  // Collecting the prize quotes HC for a respin although the opening cost was in ADS: the two
  // prices are separate.
  auto item =
      Read<Server::CollectGachaItemResponse>(Call("CollectGachaItem", {{"gachaId", "timed_free"}}));
  ASSERT_EQ(item.errorCode, EErrorCodes::SUCCESS) << item.additionalInfo;
  EXPECT_EQ(item.nextCostId, "HC");
  EXPECT_EQ(item.nextCost, 10);
}

TEST_F(GachaFunctionsTest, ACurrencyPrizeIsDoubledOnceWhileShownAndPaidDoubledAtItsCollection) {
  nlohmann::json title = ShippedTitle();
  // A single entry makes the draw certain: whatever the seed, the prize is 70 CR, and doubled it
  // is 140.
  title["dropTables"]["wheel_premium"] = {
      {"weighted", {{{"weight", 1}, {"type", 3}, {"currency", {{"Id", "CR"}, {"Amount", 70}}}}}}};
  StartWith(title);
  const Json id = {{"gachaId", "premium_s3"}};
  auto opened = Read<Server::CollectGachaResponse>(Call("CollectGacha", Gacha("premium_s3")));
  // The wheel says what its prize allows before it turns.
  EXPECT_EQ(opened.rouletteInfo.doublerRewardState.state,
            Server::EDoublerRewardState::CanBeDoubled);
  EXPECT_EQ(opened.rouletteInfo.doublerRewardState.placementId, "rv_double");
  EXPECT_EQ(opened.rouletteInfo.doublerRewardState.newAmount, 140);
  // Read after the opening, which is charged in PGC, so any later change in CR comes from the
  // prize.
  const int32_t before = Balance(State(), "CR");
  // Not while the wheel still turns.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("DoubleReward", Gacha("premium_s3"))).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
  Call("StopRoulette", id);
  auto doubled = Read<Server::DoubleRewardResponse>(Call("DoubleReward", Gacha("premium_s3")));
  ASSERT_EQ(doubled.errorCode, EErrorCodes::SUCCESS) << doubled.additionalInfo;
  // The state moves on but newAmount stays at 140. It is the doubled figure from the start and is
  // not doubled again to 280.
  EXPECT_EQ(doubled.doublerRewardState.state, Server::EDoublerRewardState::AlreadyDoubled);
  EXPECT_EQ(doubled.doublerRewardState.newAmount, 140);
  EXPECT_EQ(Server::ParseJsonText<Server::Currency>(doubled.rewardInfo.data)->Amount, 140);
  EXPECT_EQ(Balance(State(), "CR"), before);  // paid at the collection, not now
  // Keeps the held reward as it stands after the doubling, to show that the refused second attempt
  // leaves its data alone.
  const auto once = State();
  EXPECT_EQ(Read<Server::ServerResponse>(Call("DoubleReward", Gacha("premium_s3"))).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
  EXPECT_EQ(State().resumeRewardInfo.data, once.resumeRewardInfo.data);
  auto item = Read<Server::CollectGachaItemResponse>(Call("CollectGachaItem", id));
  ASSERT_EQ(item.errorCode, EErrorCodes::SUCCESS);
  EXPECT_EQ(Server::ParseJsonText<Server::Currency>(item.rewardInfo.data)->Amount, 140);
  EXPECT_EQ(Balance(State(), "CR"), before + 140);
  // The prize has been paid out by now, so there is nothing left to double, and the balance must
  // stay where the collection put it.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("DoubleReward", Gacha("premium_s3"))).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
  EXPECT_EQ(Balance(State(), "CR"), before + 140);
  auto done = Read<Server::CompleteGachaResponse>(Call("CompleteGacha", id));
  // One spin, one prize. The completion reports it with its doubled amount.
  ASSERT_EQ(done.rewardedItems.size(), 1u);
  EXPECT_EQ(Server::ParseJsonText<Server::Currency>(done.rewardedItems[0].data)->Amount, 140);
  EXPECT_EQ(Balance(State(), "CR"), before + 140);  // completing grants nothing twice
}

TEST_F(GachaFunctionsTest, AUnitPrizeIsNeverDoubled) {
  nlohmann::json title = ShippedTitle();
  // With one entry in the table the wheel is bound to stop on a unit, so the answer about doubling
  // does not depend on the draw.
  title["dropTables"]["wheel_premium"] = {
      {"weighted",
       {{{"weight", 1}, {"type", 4}, {"unit", {{"unitId", "1020"}, {"level", 1}, {"star", 2}}}}}}};
  StartWith(title);
  const Json id = {{"gachaId", "premium_s3"}};
  auto opened = Read<Server::CollectGachaResponse>(Call("CollectGacha", Gacha("premium_s3")));
  const auto& wheel = opened.rouletteInfo;
  ASSERT_EQ(opened.errorCode, EErrorCodes::SUCCESS) << opened.additionalInfo;
  EXPECT_EQ(wheel.doublerRewardState.state, Server::EDoublerRewardState::CanNotBeDoubled);
  Call("StopRoulette", id);
  // The wheel has stopped, the point at which a currency prize could be doubled, so the refusal
  // comes from the kind of prize.
  EXPECT_EQ(Read<Server::ServerResponse>(Call("DoubleReward", Gacha("premium_s3"))).errorCode,
            EErrorCodes::INVALID_GACHA_DATA);
}

TEST_F(GachaFunctionsTest, ARefillPutsTheWheelsNextItemInTheWonSlot) {
  nlohmann::json title = ShippedTitle();
  title["initialData"]["currencies"] = {{{"Id", "PGC"}, {"Value", 1}},
                                        {{"Id", "HC"}, {"Value", 100}}};
  StartWith(title);
  const Json id = {{"gachaId", "premium_s3"}};
  auto opened = Read<Server::CollectGachaResponse>(Call("CollectGacha", Gacha("premium_s3")));
  // A copy, because each pass compares the wheel before a refill with the one after it and then
  // takes the new one as its starting point.
  Server::RouletteGachaInfo wheel = opened.rouletteInfo;
  // Three passes use up the three respins a wheel allows, so canRefill must hold at each of the
  // collections below.
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    // The replacement is known before the wheel turns, and the refill has to use exactly that
    // item.
    ASSERT_NE(wheel.nextItem.type, Server::ERewardType::NONE);
    Call("StopRoulette", id);
    auto item = Read<Server::CollectGachaItemResponse>(Call("CollectGachaItem", id));
    ASSERT_TRUE(item.canRefill);
    auto refill = Read<Server::RefillGachaResponse>(Call("RefillGacha", id));
    ASSERT_EQ(refill.errorCode, EErrorCodes::SUCCESS) << refill.additionalInfo;
    const auto& next = refill.rouletteInfo;
    // Taken from the wheel before the refill, since the refilled wheel carries the slot of its own
    // next stop.
    const auto won = static_cast<size_t>(wheel.resultItemIndex);
    EXPECT_EQ(next.items[won].data, wheel.nextItem.data);
    for (size_t i = 0; i < next.items.size(); ++i) {
      if (i != won) EXPECT_EQ(next.items[i].data, wheel.items[i].data) << i;
    }
    // The new item may belong to another class than the one it replaced, so the lists are counted
    // again: together they must still cover the wheel.
    size_t classed =
        next.bestItemIndex.size() + next.normalItemIndex.size() + next.worstItemIndex.size();
    EXPECT_EQ(classed, next.items.size());
    wheel = next;
  }
}

TEST_F(GachaFunctionsTest, BadTablesRulesAndPricesAreRefusedAndLeaveThePlayerAsTheyWere) {
  struct Case {
    const char* name;
    // Applied to a freshly read title, so one case's fault does not carry over into the next.
    std::function<void(nlohmann::json&)> change;
    std::string gachaId;
    EErrorCodes code;
  };
  auto table = [](nlohmann::json entries) {
    // The entries are captured by value, because the change runs long after the call that built it
    // has returned.
    return [entries](nlohmann::json& t) {
      t["dropTables"]["wheel_premium"] = {{"weighted", entries}};
    };
  };
  // The code depends on where the fault lies. Bad entries or prices give INVALID_TITLE_DATA, rules
  // naming an absent table INVALID_REWARD_DROP, an id without rules INVALID_GACHA_ID, and a valid
  // price beyond the balance NOT_ENOUGH_CURRENCY. The negative weight case has a total of -1 + 5 =
  // 4, so a check of the total alone would let it through.
  const std::vector<Case> cases = {
      {"zero total weight",
       table({{{"weight", 0}, {"type", 3}, {"currency", {{"Id", "CR"}, {"Amount", 5}}}}}),
       "premium_s3", EErrorCodes::INVALID_TITLE_DATA},
      {"an empty table", table(nlohmann::json::array()), "premium_s3",
       EErrorCodes::INVALID_TITLE_DATA},
      {"a negative weight",
       table({{{"weight", -1}, {"type", 3}, {"currency", {{"Id", "CR"}, {"Amount", 5}}}},
              {{"weight", 5}, {"type", 3}, {"currency", {{"Id", "CR"}, {"Amount", 5}}}}}),
       "premium_s3", EErrorCodes::INVALID_TITLE_DATA},
      {"a reward of an unknown kind", table({{{"weight", 3}, {"type", 99}}}), "premium_s3",
       EErrorCodes::INVALID_TITLE_DATA},
      {"a card not in the catalog",
       table({{{"weight", 3}, {"type", 4}, {"unit", {{"unitId", "nope"}, {"star", 1}}}}}),
       "premium_s3", EErrorCodes::INVALID_TITLE_DATA},
      {"a negative prize",
       table({{{"weight", 3}, {"type", 3}, {"currency", {{"Id", "CR"}, {"Amount", -5}}}}}),
       "premium_s3", EErrorCodes::INVALID_TITLE_DATA},
      {"a negative price",
       [](nlohmann::json& t) { t["gachaRules"]["premium_s3"]["cost"]["Amount"] = -1; },
       "premium_s3", EErrorCodes::INVALID_TITLE_DATA},
      {"a negative respin base",
       [](nlohmann::json& t) {
         t["gachaRules"]["premium_s3"]["priceConfiguration"]["priceBase"] = -10;
       },
       "premium_s3", EErrorCodes::INVALID_TITLE_DATA},
      {"a table the title lacks",
       [](nlohmann::json& t) { t["gachaRules"]["premium_s3"]["dropTable"] = "missing"; },
       "premium_s3", EErrorCodes::INVALID_REWARD_DROP},
      {"a gacha without rules", [](nlohmann::json&) {}, "unknown_gacha",
       EErrorCodes::INVALID_GACHA_ID},
      {"a price above the balance",
       [](nlohmann::json& t) { t["gachaRules"]["premium_s3"]["cost"]["Amount"] = 2; }, "premium_s3",
       EErrorCodes::NOT_ENOUGH_CURRENCY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json title = ShippedTitle();
    c.change(title);
    StartWith(title);
    const auto before = State();
    auto refused = Read<Server::ServerResponse>(Call("CollectGacha", Gacha(c.gachaId)));
    EXPECT_EQ(refused.errorCode, c.code) << refused.additionalInfo;
    // Whatever the code, a refusal also has to say in words what was wrong.
    EXPECT_FALSE(refused.additionalInfo.empty());
    const auto after = State();
    EXPECT_EQ(Server::ToJsonText(after.currencies.front()),
              Server::ToJsonText(before.currencies.front()));
    EXPECT_EQ(Balance(after, "PGC"), Balance(before, "PGC"));
    // No wheel may be left open by a refused opening, as it would block the next one.
    EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);
  }
}

TEST_F(GachaFunctionsTest, ATieredContractCostsItsOwnPriceAndDrawsCardsWithinItsRanks) {
  StartWith(ShippedTitle());
  // The shipped "tiered_fw" costs HC: bronze 50 (ranks 1-2, frame 1), silver 150 (2-4, 1-2),
  // gold 400 (3-5, 3); the player holds 340 HC.
  struct Case {
    int32_t quality;
    int32_t price;
    int32_t minRank, maxRank, minFrame, maxFrame;
  };
  // Gold is left to the refusals below: its 400 HC is more than the 340 the player starts with.
  const std::vector<Case> cases = {{1, 50, 1, 2, 1, 1}, {2, 150, 2, 4, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    // Read again on each pass, because the previous contract's price and prize may both have
    // changed it.
    const int32_t hc = Balance(State(), "HC");
    Json request = Gacha("tiered_fw", "Tiered");
    request["gachaRequest"]["contractQuality"] = c.quality;
    auto paid = Read<Server::CollectGachaResponse>(Call("CollectGacha", request));
    ASSERT_EQ(paid.errorCode, EErrorCodes::SUCCESS) << paid.additionalInfo;
    EXPECT_EQ(paid.rouletteInfo.cost.Id, "HC");
    EXPECT_EQ(paid.rouletteInfo.cost.Amount, c.price);
    // Checked before the wheel is stopped, so a prize in HC cannot hide a wrong charge.
    EXPECT_EQ(Balance(State(), "HC"), hc - c.price);
    int cards = 0;
    for (const Server::RewardInfo& item : paid.rouletteInfo.items) {
      // The rank and frame limits concern cards; currency items on the wheel have neither.
      if (item.type != Server::ERewardType::UNIT) continue;
      auto unit = item.ReadDataAs<Server::Unit>();
      ASSERT_TRUE(unit.Ok());
      ++cards;
      EXPECT_GE(unit->star, c.minRank);
      EXPECT_LE(unit->star, c.maxRank);
      EXPECT_GE(static_cast<int32_t>(unit->frame), c.minFrame);
      EXPECT_LE(static_cast<int32_t>(unit->frame), c.maxFrame);
    }
    // Without this the range checks would also pass on a wheel that holds no card at all.
    EXPECT_GT(cards, 0) << "the seed puts cards on the wheel";
    // Close the wheel before the next contract.
    const Json id = {{"gachaId", "tiered_fw"}};
    Call("StopRoulette", id);
    Call("CollectGachaItem", id);
    ASSERT_EQ(Read<Server::ServerResponse>(Call("CompleteGacha", id)).errorCode,
              EErrorCodes::SUCCESS);
  }

  // Refusals change nothing: a tier the gacha lacks, one the balance does not cover, the tiered
  // gacha opened as a premium one, and a free gacha opened as a paid one to skip its timer.
  struct Refusal {
    const char* name;
    std::string id;
    std::string configuration;
    int32_t quality;
    EErrorCodes code;
  };
  const std::vector<Refusal> refusals = {
      {"no such tier", "tiered_fw", "Tiered", 4, EErrorCodes::INVALID_GACHA_DATA},
      {"no tier given", "tiered_fw", "Tiered", -1, EErrorCodes::INVALID_GACHA_DATA},
      {"gold above the balance", "tiered_fw", "Tiered", 3, EErrorCodes::NOT_ENOUGH_CURRENCY},
      {"tiered as premium", "tiered_fw", "Premium", 1, EErrorCodes::INVALID_GACHA_DATA},
      {"timed as premium", "timed_free", "Premium", 0, EErrorCodes::INVALID_GACHA_DATA},
      {"premium as tiered", "premium_s3", "Tiered", 1, EErrorCodes::INVALID_GACHA_DATA},
  };
  const auto before = State();
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    Json request = Gacha(r.id, r.configuration);
    // A quality of -1 leaves the field out of the request altogether, which is how the "no tier
    // given" case differs from a tier that does not exist.
    if (r.quality >= 0) request["gachaRequest"]["contractQuality"] = r.quality;
    EXPECT_EQ(Read<Server::ServerResponse>(Call("CollectGacha", request)).errorCode, r.code);
  }
  const auto after = State();
  for (const char* currency : {"CR", "HC", "PGC"}) {
    EXPECT_EQ(Balance(after, currency), Balance(before, currency));
  }
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);
  // Covers the "timed as premium" case: a refused opening must not restart the free gacha's timer.
  EXPECT_EQ(after.timedRewards.back().startTime, before.timedRewards.back().startTime);
}

TEST_F(GachaFunctionsTest, ATieredContractOutOfRangeInTheTitleIsRefused) {
  nlohmann::json title = ShippedTitle();
  for (nlohmann::json& gacha : title["initialData"]["titleData"]["gachas"]) {
    if (gacha["type"] != 15) continue;
    // The gacha's data is JSON kept as a string inside the title, so it is parsed, edited and
    // written back as text.
    nlohmann::json data = nlohmann::json::parse(gacha["data"].get<std::string>());
    // The first contract is the bronze one, the quality asked for below. Ranks from 4 to 2 leave
    // no card to draw.
    data["tieredGachaContracts"][0]["minRank"] = 4;  // above its maxRank of 2
    gacha["data"] = data.dump();
  }
  StartWith(title);
  const int32_t hc = Balance(State(), "HC");
  Json request = Gacha("tiered_fw", "Tiered");
  request["gachaRequest"]["contractQuality"] = 1;
  EXPECT_EQ(Read<Server::ServerResponse>(Call("CollectGacha", request)).errorCode,
            EErrorCodes::INVALID_TITLE_DATA);
  EXPECT_EQ(Balance(State(), "HC"), hc);
}

}  // namespace
}  // namespace zq
