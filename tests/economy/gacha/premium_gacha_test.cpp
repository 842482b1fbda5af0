// The premium gacha cards' use cases: which scheduled gachas are shown on the server's clock,
// the scene model and its output ports, and the card made first in the market's list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/gacha/premium_gacha_view_model.h"
#include "economy/gacha/uc_fill_premium_gacha.h"
#include "economy/gacha/uc_show_premium_gacha_info.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/template.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

// The one clock of these tests: the use case is given it and the schedules are built as offsets
// from it, so no result depends on when the tests run.
constexpr int64_t kNow = 1767500000000;

// Keeps the model it was bound to, so that a test can compare the pointer, and lets go of it when
// the card is recycled.
class FakePremiumCard : public APremiumGachaView {
 public:
  void Init(std::shared_ptr<PremiumGachaViewModel> model) override { bound = std::move(model); }
  void OnRecycled() override { bound = nullptr; }
  std::shared_ptr<PremiumGachaViewModel> bound;
};

// An output port that records what it was asked, in a shared log.
class RecordingOutput final : public IShowPremiumGachaOutput {
 public:
  // The log is held by reference and has to outlive the port. Several ports can share one log,
  // which then shows the order of calls between them.
  RecordingOutput(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}
  void InitPremiumGacha(const Server::PremiumGachaInfo& info,
                        std::shared_ptr<PremiumGachaPoolHelper> poolHelper,
                        engine::GameObject* container) override {
    // An entry reads like "first:premium_now+pool+container". A null pool helper or container
    // leaves its suffix out, so one string comparison checks all the arguments.
    log_.push_back(name_ + ":" + info.gachaId + (poolHelper ? "+pool" : "") +
                   (container ? "+container" : ""));
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Start and end are absolute Unix milliseconds. The flag has to be set with them, since a gacha
// without it counts as having no schedule.
Server::PremiumGachaInfo Scheduled(const std::string& id, int64_t start, int64_t end) {
  Server::PremiumGachaInfo info;
  info.gachaId = id;
  info.hasSchedule = true;
  info.schedule = {start, end};
  return info;
}

class PremiumGachaTest : public ::testing::Test {
 protected:
  // The pool is shared by the whole process, so it is emptied before and after each test to keep
  // objects of one test out of the next.
  void SetUp() override { ObjectPool::Clear(); }
  void TearDown() override {
    ObjectPool::Clear();
    LoggerUtil::ResetForTesting();
  }
  // The use case gets callbacks that capture the fixture, so it must not outlive the test. The
  // outputs are returned as they are at the time of the call, not as they were when it was made.
  UcShowPremiumGachaInfo MakeUseCase() {
    return UcShowPremiumGachaInfo(
        model_,
        [this] {
          ++resolves_;
          return outputs_;
        },
        [] { return base::FromUnixMillis(kNow); });
  }

  // Declared first and so destroyed last, after the model, the log and the ports.
  engine::TestEngine engine_;
  std::shared_ptr<PremiumGachasModel> model_ = std::make_shared<PremiumGachasModel>();
  // Declared before the ports that hold a reference to it, so it is destroyed after them.
  std::vector<std::string> log_;
  std::vector<std::shared_ptr<IShowPremiumGachaOutput>> outputs_;
  int resolves_ = 0;
};

// The rows pin down the rule: the time since the start and the time to the end are each rounded to
// whole seconds, and both have to be above zero.
TEST_F(PremiumGachaTest, AScheduledGachaIsShownOnlyBetweenItsStartAndItsEndInWholeSeconds) {
  struct Case {
    const char* name;
    int64_t start;  // from now, ms
    int64_t end;
    bool shown;
  };
  // Halves round to the even number: 0.5 s gives 0 and hides the gacha, 1.5 s gives 2 and shows
  // it. At the other end, 0.4 s left gives 0, which is finished, and 0.6 s left gives 1.
  const std::vector<Case> cases = {
      {"running", -60'000, 60'000, true},
      {"starts in 0.4 s", 400, 60'000, false},
      {"started 0.4 s ago rounds to 0", -400, 60'000, false},
      {"started 0.5 s ago rounds to even 0", -500, 60'000, false},
      {"started 0.6 s ago", -600, 60'000, true},
      {"started 1.5 s ago rounds to 2", -1'500, 60'000, true},
      {"ends in 0.4 s counts as finished", -60'000, 400, false},
      {"ends in 0.6 s", -60'000, 600, true},
      {"ended", -60'000, -1'000, false},
      {"end before start", 60'000, -60'000, false},
      {"extreme values", INT64_MIN / 2, INT64_MAX / 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Offsets from now, kept in range even for the extreme case.
    const auto at = [](int64_t offset) {
      // An offset of -400 becomes kNow - 400. INT64_MAX / 2 is beyond the limit of INT64_MAX / 4,
      // so it is used as the time itself.
      return offset > INT64_MAX / 4 || offset < INT64_MIN / 4 ? offset : kNow + offset;
    };
    EXPECT_EQ(
        UcShowPremiumGachaInfo::IsRunning({at(c.start), at(c.end)}, base::FromUnixMillis(kNow)),
        c.shown);
  }
}

TEST_F(PremiumGachaTest, AShownGachaGetsItsModelAndReachesEveryOutputInOrder) {
  auto uc = MakeUseCase();  // built before the ports exist: they are resolved at each call
  outputs_ = {std::make_shared<RecordingOutput>("first", log_),
              std::make_shared<RecordingOutput>("second", log_)};
  auto pool = std::make_shared<PremiumGachaPoolHelper>();
  engine::GameObject* list = engine_.CreateGameObject("List");

  Server::PremiumGachaInfo always;
  always.gachaId = "premium_always";  // no schedule: always shown
  uc.Init(always, pool, list);
  // Starts in an hour, so it is turned away before a model is made or a port is called.
  uc.Init(Scheduled("premium_later", kNow + 3'600'000, kNow + 7'200'000), pool, list);
  // Started exactly 1 s ago, the smallest whole second that counts as running.
  uc.Init(Scheduled("premium_now", kNow - 1'000, kNow + 7'200'000), pool, list);

  // The order is gacha by gacha: both ports hear of the first one before either hears of the next.
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "first:premium_always+pool+container", "second:premium_always+pool+container",
                      "first:premium_now+pool+container", "second:premium_now+pool+container"}));
  // Two models were made, and the gacha that was not shown used up no id.
  EXPECT_EQ(model_->GetNextId(), 2);
  ASSERT_NE(model_->Get("premium_now"), nullptr);
  EXPECT_EQ(model_->Get("premium_now")->GachaId, "premium_now");
  EXPECT_EQ(model_->Get("premium_later"), nullptr);
  EXPECT_FALSE(model_->Get("premium_now")->ShowFeatured.Value());
  EXPECT_TRUE(model_->Get("premium_now")->ButtonsActive.Value());

  // The same gacha listed twice keeps its first card and is not shown again.
  log_.clear();
  // The pointer is kept to show below that the very same model stays, not an equal one made anew.
  auto first = model_->Get("premium_always");
  uc.Init(always, pool, list);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(model_->Get("premium_always"), first);
  EXPECT_EQ(model_->GetNextId(), 2);
}

TEST_F(PremiumGachaTest, TheCardIsMadeFirstInTheListAndBoundToItsModel) {
  // Has to come before the template is parsed, and under the same name as the "type" in its JSON,
  // because that name is how the component is found.
  engine::ComponentRegistry::Global().Register<FakePremiumCard>("FakePremiumCard");
  auto parsed = engine::Template::Parse(
      R"({"name": "PremiumCard", "components": [{"type": "FakePremiumCard"}]})", "PremiumCard");
  ASSERT_TRUE(parsed) << parsed.error;
  auto pool = std::make_shared<PremiumGachaPoolHelper>();
  pool->RegisterPrefab(parsed.value->GetComponent<APremiumGachaView>());
  engine::GameObject* list = engine_.CreateGameObject("List");
  // Two children are there beforehand, so that being first in the list differs from being added at
  // its end.
  engine_.CreateGameObject("Header")->SetParent(list);
  engine_.CreateGameObject("Redeem")->SetParent(list);

  UC_FillPremiumGacha fill;
  auto model = std::make_shared<PremiumGachaViewModel>("premium_s3");
  APremiumGachaView* card = fill.CreatePremiumGacha(model, pool, list);
  ASSERT_NE(card, nullptr);
  // The cast holds because the only card template in this pool is built with this type.
  EXPECT_EQ(static_cast<FakePremiumCard*>(card)->bound, model);
  ASSERT_EQ(list->ChildCount(), 3u);
  EXPECT_EQ(list->Child(0), &card->GetGameObject());
  EXPECT_EQ(list->Child(1)->Name(), "Header");
  EXPECT_EQ(list->Child(2)->Name(), "Redeem");
  EXPECT_EQ(pool->GetAllInstances().size(), 1u);

  // A pool without a template makes nothing.
  EXPECT_EQ(fill.CreatePremiumGacha(model, std::make_shared<PremiumGachaPoolHelper>(), list),
            nullptr);
  EXPECT_EQ(list->ChildCount(), 3u);
}

TEST_F(PremiumGachaTest, TheModelTakesTheServersLookPriceAndCountdown) {
  // The end lies 10.4 s ahead, which makes the countdown 10 s once it is rounded.
  Server::PremiumGachaInfo info = Scheduled("premium_s3", kNow - 60'000, kNow + 10'400);
  info.cost = {"HC", 300};
  Server::GachaUIConfiguration& ui = info.uiConfiguration;
  ui.showFeatured = true;
  ui.titleTextKey = "gacha_premium_title";
  ui.playerImage = "featured_1207";
  ui.titleTextColor = "#FF0000";
  ui.timerTextColor = "not a colour";
  ui.eventTextColor = "#00FF0080";
  ui.featuredTextColor = "white";
  ui.headerTimerImageColorTint = "";
  ui.eventFontMaterial = "font_event";

  PremiumGachaViewModel model("premium_s3");
  // No localisation is passed, so the title falls back to its key.
  model.Fill(info, base::FromUnixMillis(kNow), nullptr);
  EXPECT_EQ(model.CostText, "<sprite name=HC> 300");
  EXPECT_EQ(PremiumGachaViewModel::MakeCostText({"PGC", 1}), "<sprite name=PGC> 1");
  EXPECT_EQ(model.Cost.Amount, 300);
  EXPECT_TRUE(model.ShowFeatured.Value());
  EXPECT_FALSE(model.ShowEvent.Value());
  EXPECT_TRUE(model.HasToShowTimer);
  // The countdown starts at the moment of filling, not at the schedule's start 60 s earlier,
  // because its duration is the time that is left.
  EXPECT_EQ(model.StartTime, base::FromUnixMillis(kNow));
  EXPECT_EQ(model.DurationInSeconds, 10);
  EXPECT_EQ(model.TitleText, "gacha_premium_title");  // no localisation: the key
  EXPECT_EQ(model.PlayerImage, "featured_1207");
  EXPECT_EQ(model.EventFontMaterial, "font_event");
  EXPECT_EQ(model.FeaturedFontMaterial, "");
  EXPECT_FLOAT_EQ(model.TitleTextColor.r, 1.0f);
  EXPECT_FLOAT_EQ(model.TitleTextColor.g, 0.0f);
  // The fourth pair of hex digits is the alpha: 80 is 128 of 255, about half.
  EXPECT_NEAR(model.EventTextColor.a, 128.0f / 255.0f, 1e-3);
  // Colour texts that are none are logged and shown white.
  EXPECT_FLOAT_EQ(model.TimerTextColor.r, 1.0f);
  EXPECT_FLOAT_EQ(model.TimerTextColor.b, 1.0f);
  EXPECT_FLOAT_EQ(model.HeaderTimerImageColorTint.g, 1.0f);

  // Without a schedule there is no countdown; the event layout shows when not featured.
  Server::PremiumGachaInfo plain;
  plain.gachaId = "premium_plain";
  // A gacha with default settings, to show what the model falls back to.
  PremiumGachaViewModel other("premium_plain");
  other.Fill(plain, base::FromUnixMillis(kNow), nullptr);
  EXPECT_FALSE(other.HasToShowTimer);
  EXPECT_EQ(other.DurationInSeconds, 0);
  EXPECT_FALSE(other.ShowFeatured.Value());
  EXPECT_TRUE(other.ShowEvent.Value());
}

}  // namespace
}  // namespace zq
