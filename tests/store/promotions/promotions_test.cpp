// Promotions: the code pattern matcher (server patterns, no catastrophic backtracking) and the
// promotion use cases over the title's promotions.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "base/code_pattern_matcher.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "store/promotions/uc_get_promotions_configuration.h"
#include "store/promotions/uc_update_promotion_state.h"

namespace zq {
namespace {
using base::CodePatternMatcher;

// Each row pairs a pattern with a code and the expected answer. In "^a?b*c+$" against "aabc", a?
// takes one a and the second a fits neither b* nor c+, so there is no match.
TEST(CodePatternMatcher, MatchesThePatternsCodesUse) {
  struct Case {
    const char* pattern;
    const char* code;
    bool matches;
  };
  const std::vector<Case> cases{
      {"^[A-Z0-9]{10}$", "AB12CD34EF", true},
      {"^[A-Z0-9]{10}$", "AB12CD34E", false},
      {"^[A-Z0-9]{10}$", "AB12CD34EFG", false},
      {"^[A-Z0-9]{10}$", "ab12cd34ef", false},
      {"^[A-Z]{4}-\\d{4}$", "WINT-2024", true},
      {"^[A-Z]{4}-\\d{4}$", "WINT_2024", false},
      {"^PROMO\\w+$", "PROMO_x1", true},
      {"^PROMO\\w+$", "PROMO", false},
      {"^a.c$", "abc", true},
      {"^a?b*c+$", "c", true},
      {"^a?b*c+$", "aabc", false},
      {"^[^0-9]{2,3}$", "ab", true},
      {"^[^0-9]{2,3}$", "a1", false},
      {"^x{2,}$", "xxxxx", true},
      {"^x{2,}$", "x", false},
      {"[0-9]", "abc5", true},  // unanchored: anywhere
      {"^ab", "abzzz", true},
      {"ab$", "zzab", true},
      {"^$", "", true},
      {"^[-A]$", "-", true},
  };
  for (const Case& c : cases) {
    std::string error;
    auto matcher = CodePatternMatcher::Compile(c.pattern, &error);
    // A pattern that fails to compile ends the test here, because the next line dereferences the
    // optional; a wrong match result only fails its own row.
    ASSERT_TRUE(matcher.has_value()) << c.pattern << ": " << error;
    EXPECT_EQ(matcher->Matches(c.code), c.matches) << c.pattern << " / " << c.code;
  }
}

// A refusal is an empty optional together with a non-empty error text. The rows cover groups,
// stacked or leading quantifiers, unclosed brackets and braces, reversed bounds such as {5,2}, a
// huge count, a lone backslash and a lazy quantifier.
TEST(CodePatternMatcher, RefusesWhatItCannotMatchSafely) {
  for (const char* bad : {"^(a*)*$", "^(a|aa)+$", "a**", "*a", "[A-Z", "a{3", "a{5,2}", "a{99999}",
                          "\\", "[z-a]", "a+?"}) {
    std::string error;
    EXPECT_FALSE(CodePatternMatcher::Compile(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // Plain letters hold no refused construct, so here the size alone is refused. The error argument
  // may be left out.
  EXPECT_FALSE(CodePatternMatcher::Compile(std::string(600, 'a')).has_value());
}

TEST(CodePatternMatcher, PatternsBuiltToBacktrackStayQuick) {
  const auto start = std::chrono::steady_clock::now();
  // The nested star is refused; a long code never matches.
  EXPECT_FALSE(CodePatternMatcher::Compile("^(a+)+$").has_value());
  // With no b in the code the match must fail, and a backtracking matcher would first try every
  // way of sharing the a's among the stars.
  auto stars = CodePatternMatcher::Compile("^a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b$");
  ASSERT_TRUE(stars.has_value());
  EXPECT_FALSE(stars->Matches(std::string(50 * 1024, 'a')));
  const std::string longest(CodePatternMatcher::kMaxCodeLength, 'a');
  // Repeating the longest accepted code makes a slow match add up: 100 runs within two seconds
  // leave under 20 ms each.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(stars->Matches(longest));
  // The three counted runs compete for the same letters, and without an anchor a match may start
  // at any position, so this stresses counters as the stars stress loops.
  auto counted = CodePatternMatcher::Compile("a{0,256}a{0,256}a{256}b");
  ASSERT_TRUE(counted.has_value());
  EXPECT_FALSE(counted->Matches(longest));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// A clock that stands still, so the use cases compare against exactly the value the tests build
// their offsets from.
class FixedServerTime final : public IServerTimeSystem {
 public:
  void Init(int64_t) override {}
  base::TimePoint GetServerTime() const override {
    return base::TimePoint(base::Milliseconds(now));
  }
  // This promise is never fulfilled, so nothing may wait on a synchronisation in these tests.
  IPromise<base::TimePoint>& SynchWithServerTime() override { return promise_; }
  void Clear() override {}
  int64_t now = 1'767'300'000'000;

 private:
  Promise<base::TimePoint> promise_;
};

class PromotionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder captures the fixture and hands out its own clock_, so it must not outlive the
    // fixture; TearDown unregisters it.
    UniqueInstanceLocator::RegisterClassBuilder<IServerTimeSystem>([this] { return clock_; });
  }
  void TearDown() override {
    // The pool and the locator outlast a single test, so promotions left in them would show up in
    // the next one.
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IServerTimeSystem>();
  }
  void SetPromotions(std::vector<Server::Promotion> promotions) {
    ObjectPool::Get<R_Promotions>()->SetPromotions(std::move(promotions));
  }
  // IsRedeemAvailable keeps its default, which the server state test expects to be false.
  static Server::Promotion Promo(std::string id, int64_t nextAvailable) {
    Server::Promotion promotion;
    promotion.Id = std::move(id);
    promotion.NextAvailable = nextAvailable;
    return promotion;
  }
  std::shared_ptr<FixedServerTime> clock_ = std::make_shared<FixedServerTime>();
};

// Covers both empty cases, before any list is set and after an empty one; updating then must do
// nothing.
TEST_F(PromotionsTest, WithNoPromotionThereIsNoCurrentOne) {
  EXPECT_FALSE(ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetCurrentPromotion());
  SetPromotions({});
  EXPECT_FALSE(ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetCurrentPromotion());
  ObjectPool::Get<UC_UpdatePromotionNextRedeemAvailable>()->UpdateCurrentPromotion();
  EXPECT_FALSE(ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetPromotion("any"));
}

TEST_F(PromotionsTest, TheNextRedeemIsAllowedFromItsTimeOn) {
  struct Case {
    int64_t offset;
    bool allowed;
  };
  // Offsets are milliseconds from the fixed time: NextAvailable equal to now is already allowed,
  // one later is not.
  for (const Case& c : std::vector<Case>{{0, true}, {1, false}, {-1, true}}) {
    // The second promotion's time is long past, yet the first stays current even while it cannot
    // be redeemed.
    SetPromotions({Promo("first", clock_->now + c.offset), Promo("second", 0)});
    ObjectPool::Get<UC_UpdatePromotionNextRedeemAvailable>()->UpdateCurrentPromotion();
    auto current = ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetCurrentPromotion();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Id, "first");
    EXPECT_EQ(current->IsRedeemAvailable, c.allowed) << c.offset;
    EXPECT_EQ(current->NextAvailable, clock_->now + c.offset);
  }
}

TEST_F(PromotionsTest, AServerStateUpdatesOnlyItsPromotion) {
  SetPromotions({Promo("first", 5), Promo("second", 6)});
  Server::PromotionState state;
  state.Id = "second";
  state.NextAvailable = 99;
  state.IsNextRedeemAvailable = true;
  ObjectPool::Get<UC_UpdatePromotionState>()->UpdatePromotion(state);
  // The unknown id still carries 99 and true, so a write to the wrong promotion would show in the
  // first one.
  state.Id = "unknown";
  ObjectPool::Get<UC_UpdatePromotionState>()->UpdatePromotion(state);
  auto get = [](const char* id) {
    return *ObjectPool::Get<UC_GetPromotionsConfiguration>()->GetPromotion(id);
  };
  EXPECT_EQ(get("first").NextAvailable, 5);
  // Time 5 is long before the clock, but the flag stays false because this update does not
  // recompute it for other promotions.
  EXPECT_FALSE(get("first").IsRedeemAvailable);
  EXPECT_EQ(get("second").NextAvailable, 99);
  EXPECT_TRUE(get("second").IsRedeemAvailable);
}

}  // namespace
}  // namespace zq
