// The prize wheel as a returning player reaches it in zq-client: the player's server state holds
// an unfinished wheel (tests/fixtures/screens/gacha/unfinished_wheel.json), the next start offers
// it through the resume popup, and a scripted session spins, stops, collects, buys a spin with
// gems, skips it, finishes and closes the summary. The server's state after it, and each stage's
// picture against its golden one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/render/picture.h"
#include "platform/sdk/backend/local_player_store.h"
#include "tests/app/client_gacha_run_fixture.h"
#include "tests/app/client_process_state.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientRouletteTest : public testing::ClientGachaRunFixture {
 protected:
  ClientRouletteTest() : ClientGachaRunFixture("zq-client-roulette-") {}

  // A new player's first start, its welcome popups answered and its name chosen; then the
  // fixture's unfinished wheel (changed by `change`) put into its server state. Answers the
  // player's stored state before the wheel.
  nlohmann::json StartWithUnfinishedWheel(
      const std::function<void(nlohmann::json&)>& change = nullptr) {
    EXPECT_EQ(Run(NewPlayerThen({"quit"}), false), 0);
    std::ifstream file(std::string(ZQ_SOURCE_DIR) +
                       "/tests/fixtures/screens/gacha/unfinished_wheel.json");
    nlohmann::json fixture = nlohmann::json::parse(file);
    if (change) {
      nlohmann::json wheel =
          nlohmann::json::parse(fixture["resumeRewardInfo"]["data"].get<std::string>());
      change(wheel);
      fixture["resumeRewardInfo"]["data"] = wheel.dump();
    }
    nlohmann::json before;
    EXPECT_TRUE(WithState([&](nlohmann::json& state) {
      before = state;
      state.update(fixture);
    }));
    return before;
  }
};

TEST_F(ClientRouletteTest, AnUnfinishedWheelIsResumedSpunBoughtAgainFinishedAndSummed) {
  const int32_t gemsBefore = Balance(StartWithUnfinishedWheel(), "HC");
  const std::vector<std::string> script = {
      // The resume popup, then the wheel turning slowly.
      "wait ExhibitionButton", "wait Generic1ButtonPopup", "tap Button", "wait RouletteStart",
      "tap RouletteStart", "wait RouletteStop", "tap RouletteStop", "wait PostRollContinue",
      "tap PostRollContinue", "wait RouletteFinish",
      // A spin bought with gems, skipped.
      "tap RouletteSpinAgain", "wait RouletteStart", "tap RouletteStart", "wait RouletteSkip",
      "tap RouletteSkip", "wait PostRollContinue", "tap PostRollContinue", "wait RouletteFinish",
      "tap RouletteFinish", "wait RouletteSummaryClose", "tap RouletteSummaryClose",
      "wait ExhibitionButton", "quit"};
  ASSERT_EQ(Run(script, true), 0);
  nlohmann::json after;
  ASSERT_TRUE(WithState([&](nlohmann::json& state) { after = state; }));
  // The wheel is over: both prizes (HC 20 each, the fixture's seeded draws) paid once, the spin
  // bought at its price (10).
  EXPECT_EQ(after["resumeRewardInfo"]["type"], 0);
  EXPECT_EQ(Balance(after, "HC"), gemsBefore + 20 - 10 + 20);
  // Each spin (the stopped one and the skipped one) lands its won item on the stop point.
  int landings = 0;
  for (const std::string& line : lines_) {
    const size_t at = line.find("degrees from the stop point");
    if (line.find("The wheel ") == std::string::npos || at == std::string::npos) continue;
    const size_t comma = line.rfind(", ", at);
    ASSERT_NE(comma, std::string::npos) << line;
    EXPECT_LT(std::stof(line.substr(comma + 2, at - comma - 2)), 1.f) << line;
    ++landings;
  }
  EXPECT_EQ(landings, 2);
  // The slow spin after the refill (the first one opens under the Home's fading overlay).
  ExpectShotMatches("RouletteSlowSpin-open", "roulette_slow_spin.png", true);
  ExpectShotMatches("RouletteCruise-open", "roulette_cruise.png");
  ExpectShotMatches("CurrenciesPostRollPanel-open", "roulette_reveal_currency.png");
  // The next item's card while the refill brings it to the won item's place.
  ExpectShotMatches("RouletteRefill-open", "roulette_refill_next_card.png");
  ExpectShotMatches("RouletteFinalButtons-open", "roulette_final_buttons.png");
  ExpectShotMatches("RouletteSummaryCards-open", "roulette_summary.png");
}

// A wheel that stops on a gold card: the card is revealed with the gold effects and presented on
// the unit post-roll, whose continue collects it into the squad.
TEST_F(ClientRouletteTest, AWonCardIsPresentedOnTheUnitPostRollAndJoinsTheSquad) {
  const nlohmann::json before = StartWithUnfinishedWheel([](nlohmann::json& wheel) {
    wheel["resultItemIndex"] = 5;  // the gold 2090
    wheel["canRefill"] = false;
    wheel["maxPayments"] = 0;
  });
  ASSERT_EQ(Run({"wait ExhibitionButton", "wait Generic1ButtonPopup", "tap Button",
                 "wait RouletteStart", "tap RouletteStart", "wait RouletteSkip", "tap RouletteSkip",
                 "wait ImprovePostRollPanel", "pause 1", "tap PostRollContinue",
                 "wait RouletteSummaryClose", "tap RouletteSummaryClose", "wait ExhibitionButton",
                 "quit"},
                true),
            0);
  nlohmann::json after;
  ASSERT_TRUE(WithState([&](nlohmann::json& state) { after = state; }));
  EXPECT_EQ(after["resumeRewardInfo"]["type"], 0);
  const nlohmann::json& units = after["inventory"]["units"];
  ASSERT_EQ(units.size(), before["inventory"]["units"].size() + 1);
  EXPECT_EQ(units.back()["itemId"], "2090");
  bool revealed = false;
  for (const std::string& line : lines_) {
    revealed = revealed || line.find("has no reveal effects") != std::string::npos;
  }
  EXPECT_FALSE(revealed);
  ExpectShotMatches("RoulettePostRoll-open", "roulette_reveal_gold_card.png");
  ExpectShotMatches("ImprovePostRollPanel-open", "roulette_reveal_unit.png");
}

}  // namespace
}  // namespace zq
