// "PromotionRedeemCode" on the embedded server: a code that holds opens the promotion's wheel
// once (played with the wheel's own functions), and every code that does not hold answers its
// error key and changes nothing: the refusal table, the redeem pause and period limit on the
// server clock, one redeem per code per player, and title data that does not hold up.
#include "server/promotions/promotion_functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "records/gacha_records.h"
#include "records/promotion_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;
using Server::PromotionRedeemCodeResponse;

constexpr int64_t kInWindow = 1767400000000;  // while the shipped promotion runs
constexpr const char* kCode = "AB12-CD34-EF56-GH78";

nlohmann::json ShippedPromotionTitle() {
  std::ifstream in("content/server/title.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json title = nlohmann::json::parse(text.str());
  title["gachaSeed"] = 20240601;
  return title;
}

class PromotionFunctionsTest : public testing::ServerFixture {
 protected:
  void StartWith(const nlohmann::json& title) {
    Start(ContentWithTitle(title.dump()));
    nowMillis_ = kInWindow;
  }
  PromotionRedeemCodeResponse Redeem(const std::string& code,
                                     const std::string& promotion = "promo_winter") {
    return Read<PromotionRedeemCodeResponse>(
        Call("PromotionRedeemCode", Json{{"PromotionId", promotion}, {"Code", code}}));
  }
  // Plays the open wheel to its end, as the client does.
  void FinishWheel() {
    const Json id{{"gachaId", "promo_wheel"}};
    ASSERT_EQ(Read<Server::ServerResponse>(Call("StopRoulette", id)).errorCode,
              EErrorCodes::SUCCESS);
    ASSERT_EQ(Read<Server::ServerResponse>(Call("CollectGachaItem", id)).errorCode,
              EErrorCodes::SUCCESS);
    ASSERT_EQ(Read<Server::ServerResponse>(Call("CompleteGacha", id)).errorCode,
              EErrorCodes::SUCCESS);
  }
};

TEST_F(PromotionFunctionsTest, ACodeThatHoldsOpensTheWheelOnceAndStartsTheRedeemPause) {
  StartWith(ShippedPromotionTitle());
  const PromotionRedeemCodeResponse reply = Redeem(kCode);
  ASSERT_EQ(reply.errorCode, EErrorCodes::SUCCESS) << reply.additionalInfo;
  EXPECT_EQ(reply.ErrorKey, "");
  EXPECT_EQ(reply.Roulette.gachaId, "promo_wheel");
  EXPECT_EQ(reply.Roulette.items.size(), 8u);
  EXPECT_EQ(reply.Roulette.state, Server::ERouletteState::WaitingToStop);
  EXPECT_EQ(reply.Roulette.cost.Amount, 0);
  EXPECT_EQ(reply.PromotionState.Id, "promo_winter");
  EXPECT_EQ(reply.PromotionState.NextAvailable, kInWindow + 3600 * 1000);
  EXPECT_FALSE(reply.PromotionState.IsNextRedeemAvailable);
  EXPECT_EQ(reply.PromotionState.InternalCooldown.NumberOfRedeemsOnThisPeriod, 1);
  // The wheel is the player's open reward, played with the wheel's functions.
  FinishWheel();
  // A client starting again sees the player's next redeem time.
  const auto initial = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  ASSERT_FALSE(initial.promotions.empty());
  EXPECT_EQ(initial.promotions[0].NextAvailable, kInWindow + 3600 * 1000);
  EXPECT_FALSE(initial.promotions[0].IsRedeemAvailable);

  // The same code later: used. Another code: a new wheel.
  nowMillis_ += 3600 * 1000;
  EXPECT_EQ(Redeem(kCode).ErrorKey, PromotionFunctions::kErrorAlreadyUsed);
  const PromotionRedeemCodeResponse second = Redeem("ZZ99-ZZ99-ZZ99-ZZ99");
  EXPECT_EQ(second.ErrorKey, "");
  EXPECT_EQ(second.Roulette.items.size(), 8u);
}

TEST_F(PromotionFunctionsTest, CodesThatDoNotHoldAnswerTheirKeyAndChangeNothing) {
  struct Case {
    const char* name;
    std::string code;
    int64_t now;
    const char* errorKey;
  };
  const Case cases[] = {
      {"lower case", "ab12-cd34-ef56-gh78", kInWindow, PromotionFunctions::kErrorInvalidCode},
      {"no hyphens", "AB12CD34EF56GH78", kInWindow, PromotionFunctions::kErrorInvalidCode},
      {"empty", "", kInWindow, PromotionFunctions::kErrorInvalidCode},
      {"very long", std::string(100000, 'A'), kInWindow, PromotionFunctions::kErrorInvalidCode},
      {"before the start", kCode, 1767225600000 - 1, PromotionFunctions::kErrorNotRunning},
      {"at the end", kCode, 1830297600000, PromotionFunctions::kErrorNotRunning},
  };
  StartWith(ShippedPromotionTitle());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nowMillis_ = c.now;
    const PromotionRedeemCodeResponse reply = Redeem(c.code);
    EXPECT_EQ(reply.errorCode, EErrorCodes::SUCCESS);
    EXPECT_EQ(reply.ErrorKey, c.errorKey);
    EXPECT_EQ(reply.Roulette.items.size(), 0u);
    EXPECT_EQ(reply.PromotionState.Id, "promo_winter");
  }
  // Nothing was used up: the code still holds.
  nowMillis_ = kInWindow;
  EXPECT_EQ(Redeem(kCode).ErrorKey, "");
}

TEST_F(PromotionFunctionsTest, TheRedeemPauseAndThePeriodLimitFollowTheServerClock) {
  StartWith(ShippedPromotionTitle());
  ASSERT_EQ(Redeem("AAAA-AAAA-AAAA-0001").ErrorKey, "");
  FinishWheel();
  // One millisecond before the pause ends, then exactly at its end.
  nowMillis_ = kInWindow + 3600 * 1000 - 1;
  const PromotionRedeemCodeResponse early = Redeem("AAAA-AAAA-AAAA-0002");
  EXPECT_EQ(early.ErrorKey, PromotionFunctions::kErrorCooldown);
  EXPECT_FALSE(early.PromotionState.IsNextRedeemAvailable);
  nowMillis_ += 1;
  ASSERT_EQ(Redeem("AAAA-AAAA-AAAA-0002").ErrorKey, "");
  FinishWheel();
  nowMillis_ += 3600 * 1000;
  ASSERT_EQ(Redeem("AAAA-AAAA-AAAA-0003").ErrorKey, "");
  FinishWheel();
  // Three redeems in the period: the fourth waits for the next period (a day).
  nowMillis_ += 3600 * 1000;
  EXPECT_EQ(Redeem("AAAA-AAAA-AAAA-0004").ErrorKey, PromotionFunctions::kErrorCooldown);
  nowMillis_ = kInWindow + 86400 * 1000;
  const PromotionRedeemCodeResponse next = Redeem("AAAA-AAAA-AAAA-0004");
  EXPECT_EQ(next.ErrorKey, "");
  EXPECT_EQ(next.PromotionState.InternalCooldown.NumberOfRedeemsOnThisPeriod, 1);
}

TEST_F(PromotionFunctionsTest, AListedPromotionTakesOnlyItsCodes) {
  nlohmann::json title = ShippedPromotionTitle();
  title["promotionWheels"]["promo_winter"]["codes"] = {"LIST-ED00-CODE-0001"};
  StartWith(title);
  EXPECT_EQ(Redeem(kCode).ErrorKey, PromotionFunctions::kErrorInvalidCode);
  EXPECT_EQ(Redeem("LIST-ED00-CODE-0001").ErrorKey, "");
}

TEST_F(PromotionFunctionsTest, APromotionListingNoCodesRedeemsNone) {
  nlohmann::json title = ShippedPromotionTitle();
  title["promotionWheels"]["promo_winter"]["codes"] = nlohmann::json::array();
  StartWith(title);
  EXPECT_EQ(Redeem(kCode).ErrorKey, PromotionFunctions::kErrorInvalidCode);
  EXPECT_EQ(
      Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version())).resumeRewardInfo.type,
      Server::ERewardType::NONE);
}

TEST_F(PromotionFunctionsTest, WrongCodesInARowPauseThePlayersRedeems) {
  StartWith(ShippedPromotionTitle());
  const int tries = PromotionFunctions::kMaxFailedTries;
  for (int i = 1; i < tries; ++i) {
    const PromotionRedeemCodeResponse wrong = Redeem("GUES-SGUE-SSGU-ESS" + std::to_string(i));
    EXPECT_EQ(wrong.ErrorKey, PromotionFunctions::kErrorInvalidCode);
    EXPECT_TRUE(wrong.PromotionState.IsNextRedeemAvailable) << "try " << i;
  }
  // The last wrong try allowed pauses the redeems: even an issued code waits now.
  const PromotionRedeemCodeResponse paused = Redeem("GUES-SGUE-SSGU-ESS9");
  EXPECT_EQ(paused.ErrorKey, PromotionFunctions::kErrorInvalidCode);
  EXPECT_FALSE(paused.PromotionState.IsNextRedeemAvailable);
  EXPECT_EQ(paused.PromotionState.NextAvailable,
            kInWindow + PromotionFunctions::kFailurePauseMillis);
  EXPECT_EQ(Redeem(kCode).ErrorKey, PromotionFunctions::kErrorCooldown);
  // The count is kept with the player: a new backend on the same data sees the pause.
  backend_.reset();
  Start(ContentWithTitle(ShippedPromotionTitle().dump()));
  EXPECT_EQ(Redeem(kCode).ErrorKey, PromotionFunctions::kErrorCooldown);
  // After the pause the issued code redeems, and the count starts again.
  nowMillis_ = kInWindow + PromotionFunctions::kFailurePauseMillis;
  EXPECT_EQ(Redeem(kCode).ErrorKey, "");
}

TEST_F(PromotionFunctionsTest, RefusalsChangeNothing) {
  {
    SCOPED_TRACE("a pattern built to backtrack is refused as title data, not run");
    nlohmann::json title = ShippedPromotionTitle();
    title["initialData"]["promotions"][0]["CodeRegex"] = "^(A+)+$";
    StartWith(title);
    EXPECT_EQ(Redeem(std::string(64, 'A') + "!").errorCode, EErrorCodes::INVALID_TITLE_DATA);
  }
  {
    SCOPED_TRACE("no wheel for the promotion");
    nlohmann::json title = ShippedPromotionTitle();
    title.erase("promotionWheels");
    StartWith(title);
    EXPECT_EQ(Redeem(kCode).errorCode, EErrorCodes::INVALID_TITLE_DATA);
  }
  {
    SCOPED_TRACE("an unknown promotion, and another reward still open");
    StartWith(ShippedPromotionTitle());
    EXPECT_EQ(Redeem(kCode, "promo_none").errorCode, EErrorCodes::INVALID_INPUT);
    ASSERT_EQ(Read<Server::ServerResponse>(
                  Call("CollectGacha",
                       Json{{"gachaRequest",
                             {{"gachaId", "timed_free"}, {"gachaConfiguration", "Timed"}}}}))
                  .errorCode,
              EErrorCodes::SUCCESS);
    EXPECT_EQ(Redeem(kCode).errorCode, EErrorCodes::INVALID_GACHA_DATA);
    // The code was not used up by the refusal.
    const Json id{{"gachaId", "timed_free"}};
    Call("StopRoulette", id);
    Call("CollectGachaItem", id);
    Call("CompleteGacha", id);
    EXPECT_EQ(Redeem(kCode).ErrorKey, "");
  }
}

}  // namespace
}  // namespace zq
