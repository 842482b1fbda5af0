// The market as a new player reaches it in zq-client, driven by scripted sessions with
// pictures: each tab, the daily card opened (its countdown after), a tiered contract paid and
// one the balance cannot pay, a wrong and then a right redeem code. Each end state's picture
// matches its golden one; what the server kept is read back from the run's log and its data.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client_app.h"
#include "tests/app/client_gacha_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

class ClientMarketTest : public testing::ClientGachaRunFixture {
 protected:
  ClientMarketTest() : ClientGachaRunFixture("zq-client-market-") {}

  // A new player's first start, its welcome popups answered and its name chosen, the market
  // opened and then `steps`; the run goes on to the frame limit after its last step, so that
  // the exit picture shows the settled end state.
  int Run(std::vector<std::string> steps, int64_t frames = 900) {
    std::vector<std::string> script = NewPlayerThen({"tap TabMarket", "wait PremiumBuyButton"});
    script.insert(script.end(), steps.begin(), steps.end());
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    return RunClient(std::move(options));
  }
  // The balances of `id` the client's currency cache took in this run ("Balance HC is now 65"),
  // in order.
  std::vector<int32_t> ClientBalances(const std::string& id) const {
    const std::string head = "Balance " + id + " is now ";
    std::vector<int32_t> balances;
    for (const std::string& line : lines_) {
      const size_t at = line.find(head);
      if (at != std::string::npos) balances.push_back(std::stoi(line.substr(at + head.size())));
    }
    return balances;
  }
  // By how much the client's balance of `id` went down, each time it did in this run.
  std::vector<int32_t> ClientDebits(const std::string& id) const {
    const std::vector<int32_t> balances = ClientBalances(id);
    std::vector<int32_t> debits;
    for (size_t i = 1; i < balances.size(); ++i) {
      if (balances[i] < balances[i - 1]) debits.push_back(balances[i - 1] - balances[i]);
    }
    return debits;
  }
  // The client's last balance of `id` against the one the server stored.
  void ExpectClientBalanceIsTheServers(const std::string& id) {
    const std::vector<int32_t> balances = ClientBalances(id);
    ASSERT_FALSE(balances.empty()) << "the client took no balance of " << id;
    nlohmann::json state;
    ASSERT_TRUE(WithState([&](nlohmann::json& s) { state = s; }));
    EXPECT_EQ(balances.back(), Balance(state, id))
        << id << ": " << ::testing::PrintToString(balances);
  }
  void ExpectExitMatches(const std::string& golden,
                         engine::testing_render::GoldenTolerance tolerance = {}) {
    ExpectShotMatches("exit", golden, true, tolerance);
  }
};

// The steps that play an open prize wheel through to its end whatever it draws: start, skip,
// the prize's post-roll (a card's or a currency's: both continue by "PostRollContinue"), finish
// when a spin again is offered, and the summary's close.
std::vector<std::string> PlayTheWheelThrough(bool finish) {
  std::vector<std::string> steps = {
      "wait RouletteStart",    "tap RouletteStart", "wait RouletteSkip",   "tap RouletteSkip",
      "wait PostRollContinue", "pause 1",           "tap PostRollContinue"};
  if (finish) steps.insert(steps.end(), {"wait RouletteFinish", "tap RouletteFinish"});
  steps.insert(steps.end(), {"wait RouletteSummaryClose", "tap RouletteSummaryClose", "pause 2"});
  return steps;
}

// The market's countdowns (days and hours to a schedule's end) follow the wall clock: their
// digits may differ by any shade; everything else by a shade of 8 at most, but for the few
// hundred pixels of the digits that changed.
const engine::testing_render::GoldenTolerance kMarketCountdown{255, 1500};

TEST_F(ClientMarketTest, TheStandardTabShowsThePremiumCardsAndTheFreeCardsReady) {
  ASSERT_EQ(Run({}), 0);
  ExpectExitMatches("market_standard.png", kMarketCountdown);
  // The premium gacha whose schedule has ended shows no card; the tiered one is skipped.
  EXPECT_EQ(Count("Tiered gacha 'tiered_fw' has ended"), 1u);
}

TEST_F(ClientMarketTest, APremiumPullIsPaidOnceAndTheGemsShowTheRest) {
  // A new player's gems pay the classic gacha's 120 once, and its wheel opens; the client shows
  // the gems the server kept.
  ASSERT_EQ(Run({"pause 2", "tap PremiumBuyButton", "wait RouletteStart", "pause 1"}), 0);
  EXPECT_EQ(Count("Premium gacha 'premium_classic' paid 120 HC"), 1u);
  EXPECT_EQ(ClientDebits("HC"), std::vector<int32_t>{120});
  ExpectClientBalanceIsTheServers("HC");
  // The wheel's prizes are the server's draw of this run: its pictures are the wheel's own test's.
}

TEST_F(ClientMarketTest, APremiumPullPlayedThroughLandsOnTheServersItemAndIsPaidOnce) {
  std::vector<std::string> steps = {"pause 2", "tap PremiumBuyButton"};
  const std::vector<std::string> wheel = PlayTheWheelThrough(true);
  steps.insert(steps.end(), wheel.begin(), wheel.end());
  ASSERT_EQ(Run(steps, 4000), 0);
  EXPECT_EQ(Count("Premium gacha 'premium_classic' paid"), 1u);
  // The won item (the server's draw) stands on the stop point.
  EXPECT_EQ(Count("The wheel premium_classic landed on slot"), 1u);
  for (const std::string& line : lines_) {
    const size_t at = line.find(" degrees from the stop point");
    if (at == std::string::npos) continue;
    const size_t comma = line.rfind(", ", at);
    ASSERT_NE(comma, std::string::npos) << line;
    EXPECT_LT(std::stof(line.substr(comma + 2, at - comma - 2)), 1.f) << line;
  }
  // Finished on the server: nothing left to resume.
  nlohmann::json state;
  ASSERT_TRUE(WithState([&](nlohmann::json& s) { state = s; }));
  EXPECT_EQ(state["resumeRewardInfo"]["type"], 0);
  // The gems went down once on the client, by the price, and end at what the server kept (a
  // won gem prize included).
  EXPECT_EQ(ClientDebits("HC"), std::vector<int32_t>{120});
  ExpectClientBalanceIsTheServers("HC");
}

TEST_F(ClientMarketTest, AFreeCardOpensOnceAndCountsDownAfterBesideOneStillReady) {
  ASSERT_EQ(Run({"wait TimedOpenButton", "tap TimedOpenButton", "wait RouletteStart", "pause 1"}),
            0);
  EXPECT_EQ(Count("Gacha 'timed_free' opened"), 1u);
  EXPECT_EQ(Count("Gacha 'daily_free' opened"), 0u);
  // The wheel it opens holds this run's draw: its pictures are the wheel's own test's.
}

TEST_F(ClientMarketTest, TheTieredTabOpensAnEntryAndAContractTheBalanceCannotPayShowsThePopup) {
  // The goalkeepers' gold costs 400 "DGC"; a new player holds 60.
  ASSERT_EQ(Run({"tap Tab1", "wait TieredHeader0", "tap TieredHeader0", "wait Contract0_3",
                 "tap Contract0_3", "wait Generic1ButtonPopup"}),
            0);
  ExpectExitMatches("market_tiered_tokens_popup.png", kMarketCountdown);
  // Nothing was bought with the contract the balance could not pay.
  EXPECT_EQ(Count("Tiered contract"), 0u);
}

TEST_F(ClientMarketTest, ATieredContractTheBalanceCoversIsPaidOnTheServerAndOpensItsWheel) {
  // The goalkeepers' bronze costs 50 "DGC" of the new player's 60.
  ASSERT_EQ(Run({"tap Tab1", "wait TieredHeader0", "tap TieredHeader0", "wait Contract0_1",
                 "tap Contract0_1", "wait RouletteStart", "pause 1"}),
            0);
  EXPECT_EQ(Count("Tiered contract tiered_gk 1 bought"), 1u);
  nlohmann::json state;
  ASSERT_TRUE(WithState([&](nlohmann::json& s) { state = s; }));
  EXPECT_EQ(Balance(state, "DGC"), 10);
}

TEST_F(ClientMarketTest, TheTieredTabShowsAnOpenEntry) {
  ASSERT_EQ(Run({"tap Tab1", "wait TieredHeader0", "tap TieredHeader0"}), 0);
  ExpectExitMatches("market_tiered_open.png", kMarketCountdown);
}

TEST_F(ClientMarketTest, AWrongCodeShowsTheErrorPopup) {
  ASSERT_EQ(Run({"tap Tab2", "wait CodeField0", "type CodeField0 ab12", "type CodeField1 cd34",
                 "type CodeField2 ef56", "type CodeField3 zzzz", "tap RedeemValidate",
                 "wait Generic1ButtonPopup"}),
            0);
  EXPECT_EQ(Count("Redeem code refused: redeem_code_error_invalid_code"), 1u);
  ExpectExitMatches("market_redeem_error.png");
}

TEST_F(ClientMarketTest, ARightCodePastedWholeRedeemsAndStartsTheCooldown) {
  ASSERT_EQ(Run({"tap Tab2", "wait CodeField0", "type CodeField0 wntr-2026-gift-0001",
                 "tap RedeemValidate"}),
            0);
  EXPECT_EQ(Count("Redeem code refused"), 0u);
  // The code's prize wheel opens over the market with this run's draw: no picture of it here.
}

TEST_F(ClientMarketTest, AFreeCardCountsDownOnceItsWheelIsOver) {
  std::vector<std::string> steps = {"wait TimedOpenButton", "tap TimedOpenButton"};
  const std::vector<std::string> wheel = PlayTheWheelThrough(true);
  steps.insert(steps.end(), wheel.begin(), wheel.end());
  ASSERT_EQ(Run(steps, 4000), 0);
  EXPECT_EQ(Count("Gacha 'timed_free' opened"), 1u);
  ExpectExitMatches("market_timed_counting.png", kMarketCountdown);
}

TEST_F(ClientMarketTest, ARedeemedCodeShowsItsCooldownOnceItsWheelIsOver) {
  std::vector<std::string> steps = {"tap Tab2", "wait CodeField0",
                                    "type CodeField0 wntr-2026-gift-0001", "tap RedeemValidate"};
  const std::vector<std::string> wheel = PlayTheWheelThrough(false);
  steps.insert(steps.end(), wheel.begin(), wheel.end());
  ASSERT_EQ(Run(steps, 4000), 0);
  EXPECT_EQ(Count("Redeem code refused"), 0u);
  ExpectExitMatches("market_redeem_cooldown.png", kMarketCountdown);
}

// A new player's whole way through the market in one run: each tab, a premium pull played
// through, the daily card, a tiered contract paid and one the balance cannot pay, a wrong and
// then a right redeem code.
TEST_F(ClientMarketTest, ANewPlayerGoesThroughTheWholeMarketInOneRun) {
  std::vector<std::string> steps = {
      "tap Tab1", "wait TieredHeader0",    "tap Tab2", "wait CodeField0",
      "tap Tab0", "wait PremiumBuyButton", "pause 2",  "tap PremiumBuyButton"};
  const auto wheel = [&steps](bool finish) {
    const std::vector<std::string> through = PlayTheWheelThrough(finish);
    steps.insert(steps.end(), through.begin(), through.end());
  };
  wheel(true);
  steps.insert(steps.end(), {"wait DailyOpenButton", "tap DailyOpenButton"});
  wheel(true);
  steps.insert(steps.end(), {"tap Tab1", "wait TieredHeader0", "tap TieredHeader0",
                             "wait Contract0_1", "tap Contract0_1"});
  wheel(true);
  steps.insert(steps.end(),
               {"wait Contract0_3", "tap Contract0_3", "wait Generic1ButtonPopup", "tap Button",
                "pause 1", "tap Tab2", "wait CodeField0", "type CodeField0 ab12",
                "type CodeField1 cd34", "type CodeField2 ef56", "type CodeField3 zzzz",
                "tap RedeemValidate", "wait Generic1ButtonPopup", "tap Button", "pause 1",
                "type CodeField0 wntr-2026-gift-0001", "tap RedeemValidate"});
  wheel(false);
  ASSERT_EQ(Run(steps, 12000), 0);

  EXPECT_TRUE(InOrder({"Premium gacha 'premium_classic' paid 120 HC", "Gacha 'daily_free' opened",
                       "Tiered contract tiered_gk 1 bought",
                       "Redeem code refused: redeem_code_error_invalid_code"}));
  EXPECT_EQ(Count("Premium gacha 'premium_classic' paid"), 1u);
  EXPECT_EQ(Count("Gacha 'daily_free' opened"), 1u);
  // The gold contract the balance cannot pay bought nothing; the one wrong code was refused.
  EXPECT_EQ(Count("Tiered contract"), 1u);
  EXPECT_EQ(Count("Redeem code refused"), 1u);

  nlohmann::json state;
  ASSERT_TRUE(WithState([&](nlohmann::json& s) { state = s; }));
  EXPECT_EQ(Balance(state, "DGC"), 10);
  EXPECT_EQ(state["resumeRewardInfo"]["type"], 0);
  // The daily card's timer restarted in this run: it counts its day down from here.
  const int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(RunsUtcNow().time_since_epoch())
          .count();
  bool daily = false;
  for (const auto& timer : state["timedRewards"]) {
    if (timer["id"] != "daily_free") continue;
    daily = true;
    EXPECT_GT(timer["startTime"].get<int64_t>(), now - 600000);
    EXPECT_EQ(timer["secondsToWait"], 86400);
  }
  EXPECT_TRUE(daily);
  EXPECT_EQ(ClientDebits("HC"), std::vector<int32_t>{120});
  EXPECT_EQ(ClientDebits("DGC"), std::vector<int32_t>{50});
  ExpectClientBalanceIsTheServers("HC");
  ExpectClientBalanceIsTheServers("DGC");
}

}  // namespace
}  // namespace zq
