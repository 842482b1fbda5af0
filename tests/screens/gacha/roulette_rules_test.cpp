// The prize wheel's small rules: slot angles in single precision, the spin-again caption, how an
// extra spin is paid, the summary's stagger and the wheels the screen refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ui/pivot_3d.h"
#include "screens/gacha/roulette_rules.h"

namespace zq {
namespace {

// The comparisons are exact on purpose: the angle must be the float step times the index. Working
// out 360 * i / 7 instead could differ in the last bit.
TEST(RouletteRulesTest, SlotsStandAtEqualAnglesComputedInSinglePrecision) {
  for (int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(RouletteRules::SlotAngle(i, 8), 45.f * static_cast<float>(i)) << i;
  }
  // With seven slots the step has no exact float, which is where the order of the operations
  // shows.
  const float step = 360.f / 7.f;
  for (int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(RouletteRules::SlotAngle(i, 7), step * static_cast<float>(i)) << i;
  }
  EXPECT_FLOAT_EQ(RouletteRules::SlotAngle(1, 7), 51.428571f);
  EXPECT_EQ(RouletteRules::SlotAngle(3, 0), 0.f);  // no wheel, no division by zero
}

// The arguments are the yaw, the radius, the viewing distance and the lift of the far side. At 90
// degrees an item lies one radius behind the front, so its scale is 1000 / (1000 + 400), about
// 0.714, and x is about 285.7. At 180 degrees it is farthest away, smallest, and raised by the
// full 150.
TEST(RouletteRulesTest, ThePivotPutsTheStopPointInFrontAndFarItemsSmallerAndHigher) {
  const engine::Pivot3DPlacement front = engine::Pivot3D::Place(0.f, 400.f, 1000.f, 150.f);
  EXPECT_FLOAT_EQ(front.x, 0.f);
  EXPECT_FLOAT_EQ(front.scale, 1.f);
  EXPECT_FLOAT_EQ(front.depth, 0.f);
  const engine::Pivot3DPlacement side = engine::Pivot3D::Place(90.f, 400.f, 1000.f, 150.f);
  const engine::Pivot3DPlacement back = engine::Pivot3D::Place(180.f, 400.f, 1000.f, 150.f);
  EXPECT_NEAR(side.x, 400.f * (1000.f / 1400.f), 1e-2f);
  EXPECT_LT(back.scale, side.scale);
  EXPECT_LT(side.scale, front.scale);
  EXPECT_GT(back.y, side.y);
  EXPECT_NEAR(back.y, 150.f, 1e-3f);
  // Opposite yaws mirror each other across the middle, and the lift plays no part in x, which is
  // why it can be 0 here.
  EXPECT_NEAR(engine::Pivot3D::Place(-90.f, 400.f, 1000.f, 0.f).x, -side.x, 1e-2f);
}

// The counter is printed as given, followed by the label, the currency's sprite and the amount.
// For "ADS" the amount is left out but the space before it stays, so the expected text ends in a
// blank.
TEST(RouletteRulesTest, TheSpinAgainCaptionNamesCountPriceAndNoAmountForAVideo) {
  struct Case {
    int32_t counter;
    int32_t max;
    Server::Currency cost;
    const char* text;
  };
  const Case cases[] = {
      {1, 3, {"ADS", 0}, "<size=24>(1/3)</size> Spin again <sprite name=ADS> "},
      {0, 3, {"HC", 20}, "<size=24>(0/3)</size> Spin again <sprite name=HC> 20"},
      {2, 5, {"PGC", 1}, "<size=24>(2/5)</size> Spin again <sprite name=PGC> 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouletteRules::SpinAgainText(c.counter, c.max, "Spin again", c.cost), c.text);
  }
}

// "ADS" means a video whatever the balance. Otherwise a balance equal to the cost is enough, so 20
// of 20 pays and 19 does not. When it falls short the currency decides the answer: "HC" leads to
// an offer, "AGC", "PGC" and "DGC" to the token message, and "CR" to the currency message.
TEST(RouletteRulesTest, AnExtraSpinIsPaidByVideoByBalanceOrRefusedByTheCurrencyShort) {
  struct Case {
    Server::Currency cost;
    int32_t balance;
    RespinPayment payment;
  };
  const Case cases[] = {
      {{"ADS", 0}, 0, RespinPayment::Video},
      {{"HC", 20}, 20, RespinPayment::Refill},
      {{"HC", 20}, 19, RespinPayment::AdHocOffer},
      {{"AGC", 5}, 5, RespinPayment::Refill},
      {{"AGC", 5}, 4, RespinPayment::NotEnoughTokens},
      {{"PGC", 1}, 0, RespinPayment::NotEnoughTokens},
      {{"DGC", 2}, 1, RespinPayment::NotEnoughTokens},
      {{"CR", 500}, 499, RespinPayment::NotEnoughCurrency},
      {{"CR", 500}, 800, RespinPayment::Refill},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouletteRules::DecideRespinPayment(c.cost, c.balance), c.payment)
        << c.cost.Id << " " << c.cost.Amount << " with " << c.balance;
  }
}

// The delay is the index times the interval, so the first card appears at once and the fifth after
// 4 * 0.15 = 0.6 seconds.
TEST(RouletteRulesTest, SummaryCardsAppearEveryDelayInRewardOrder) {
  const std::vector<float> expected{0.f, 0.15f, 0.3f, 0.45f, 0.6f};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(RouletteRules::SummaryDelay(i, 0.15f), expected[static_cast<size_t>(i)]);
  }
}

// The rule answers with a reason, and an empty one means that the wheel can be shown. Index 7 of 8
// and index 0 of 1 are the last valid stops, while 8 and -1 fall just outside. The wheel of 200 is
// refused for its size alone, since its stop at 3 is within range.
TEST(RouletteRulesTest, WheelsWithoutItemsTooManyOrAStopOutsideAreRefused) {
  auto wheel = [](size_t items, int32_t stop) {
    Server::RouletteGachaInfo info;
    info.items.resize(items);
    info.resultItemIndex = stop;
    return info;
  };
  EXPECT_TRUE(RouletteRules::WhyNotShowable(wheel(8, 7)).empty());
  EXPECT_TRUE(RouletteRules::WhyNotShowable(wheel(1, 0)).empty());
  EXPECT_FALSE(RouletteRules::WhyNotShowable(wheel(0, 0)).empty());
  EXPECT_FALSE(RouletteRules::WhyNotShowable(wheel(200, 3)).empty());
  EXPECT_FALSE(RouletteRules::WhyNotShowable(wheel(8, 8)).empty());
  EXPECT_FALSE(RouletteRules::WhyNotShowable(wheel(8, -1)).empty());
}

// The values 0 and 4 are cast in because they name none of the three metals. They must give no
// effects at all rather than fall back to some metal's names.
TEST(RouletteRulesTest, AWonCardIsRevealedWithTheEffectsOfItsMetalAndAnUnknownMetalWithNone) {
  struct Case {
    Rarity metal;
    std::optional<RevealEffectNames> effects;
  };
  const Case cases[] = {
      {Rarity::BRONZE, RevealEffectNames{"FX_CardRevealBronze", "FX_MainCardBronze"}},
      {Rarity::SILVER, RevealEffectNames{"FX_CardRevealSilver", "FX_MainCardSilver"}},
      {Rarity::GOLD, RevealEffectNames{"FX_CardRevealGold", "FX_MainCardGold"}},
      {static_cast<Rarity>(0), std::nullopt},
      {static_cast<Rarity>(4), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RouletteRules::RevealEffects(c.metal), c.effects) << static_cast<int>(c.metal);
  }
}

}  // namespace
}  // namespace zq
