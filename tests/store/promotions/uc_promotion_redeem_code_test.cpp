// UC_PromotionRedeemCode end to end on the embedded server, after the real start-up: a wrong
// code answers its error key and no wheel, a good one the promotion's wheel, and the state the
// server reports is written back to the promotion the client keeps.
#include "store/promotions/uc_promotion_redeem_code.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/offers/ds_cache_offers.h"
#include "frame/pool/object_pool.h"
#include "server/promotions/promotion_functions.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

constexpr int64_t kInWindow = 1767400000000;

class PromotionRedeemCodeFlowTest : public testing::EconomyFlowFixture {
 protected:
  struct Outcome {
    std::string errorKey;
    Server::RouletteGachaInfo roulette;
  };
  std::optional<Outcome> Redeem(const std::string& code) {
    std::optional<Outcome> outcome;
    std::make_shared<UC_PromotionRedeemCode>()->RedeemCode(
        "promo_winter", code,
        [&](const std::string& errorKey, const Server::RouletteGachaInfo& roulette) {
          outcome = Outcome{errorKey, roulette};
        });
    engine_.RunUntil([&] { return outcome.has_value(); }, 2.0);
    return outcome;
  }
};

TEST_F(PromotionRedeemCodeFlowTest, AWrongCodeAnswersItsKeyAndAGoodOneTheWheel) {
  nowMillis_ = kInWindow;
  std::optional<Outcome> wrong = Redeem("not a code");
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->errorKey, PromotionFunctions::kErrorInvalidCode);
  EXPECT_TRUE(wrong->roulette.items.empty());

  std::optional<Outcome> good = Redeem("AB12-CD34-EF56-GH78");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->errorKey, "");
  EXPECT_EQ(good->roulette.gachaId, "promo_wheel");
  EXPECT_EQ(good->roulette.items.size(), 8u);
  std::optional<Server::Promotion> kept =
      ObjectPool::Get<R_Promotions>()->GetPromotion("promo_winter");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->NextAvailable, kInWindow + 3600 * 1000);
  EXPECT_FALSE(kept->IsRedeemAvailable);
  // The wheel is the player's open reward on the server.
  EXPECT_EQ(ServerState().resumeRewardInfo.type, Server::ERewardType::ROULETTE);
  EXPECT_TRUE(fatal_.empty());
}

}  // namespace
}  // namespace zq
