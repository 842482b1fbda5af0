#include "analytics/appsflyer/appsflyer_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/test_engine.h"
#include "platform/sdk/analytics/attribution/local_attribution.h"
#include "tests/analytics/reporting_fixture.h"

namespace zq {
namespace {

using Strings = std::vector<std::string>;

std::string Show(const sdk::attribution::LocalAttribution::TrackedEvent& e) {
  std::string text = e.EventName + " {";
  for (size_t i = 0; i < e.Values.size(); ++i) {
    text += (i ? ", " : "") + e.Values[i].first + "=" + e.Values[i].second;
  }
  return text + "}";
}

class AppsFlyerServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<AppsFlyerService> Make(ModeType mode) {
    return std::make_unique<AppsFlyerService>(
        StarterFactory("AttrKey000000000000001", "1000000001", "com.zq.test", mode), telemetry_,
        sdk_);
  }

  engine::TestEngine engine_;
  std::shared_ptr<testing::ListingTelemetrySystem> telemetry_ =
      std::make_shared<testing::ListingTelemetrySystem>();
  std::shared_ptr<sdk::attribution::LocalAttribution> sdk_ =
      std::make_shared<sdk::attribution::LocalAttribution>();
};

TEST_F(AppsFlyerServiceTest, EachEventIsTrackedWithItsNameAndOrderedParameters) {
  auto service = Make(ModeType::Pro);
  auto item = std::make_shared<testing::FakeStoreItem>("gems_pack_2", 120, "0,99 €", 0.99f, true);
  struct Case {
    std::function<void(ITelemetryDispatcher&)> raise;
    std::string expected;
  };
  auto raise = [](auto event) { return [event](ITelemetryDispatcher& d) { d.Dispatch(event); }; };
  const std::vector<Case> cases{
      {raise(LoginTelemetryEvent("PF123")), "af_login {af_customer_user_id=PF123}"},
      {raise(RealMoneyPurchaseTelemetryEvent(testing::StarterPack())),
       "af_purchase {af_content_id=starter_pack, af_receipt_id=GPA.1234, af_revenue=4.99, "
       "af_currency=EUR}"},
      {raise(SoftCurrencyPurchaseTelemetryEvent(item)),
       "af_spent_credits {PackageId=gems_pack_2, Reward=120}"},
      {raise(CompletedMainTutorialTelemetryEvent()), "af_tutorial_completion {}"},
      {raise(CompletedTutorialStepTelemetryEvent("FirstMatch", "")),
       "CompletedTutorialStep {Chapter=FirstMatch, Step=}"},
      {raise(ReEngageTelemetryEvent()), "af_re_engage {}"},
      {raise(EndMatchTelemetryEvent()), "player_played_match {}"},
      {raise(PlayerPlayedTourEvent(2)), "player_played_tour {Difficulty=2}"},
      {raise(PlayerReachToLevelEvent(15)), "player_reach_to_level {NewLevel=15}"},
      {raise(PlayerEnterOnStoreTelemetryEvent(3)), "player_enter_on_store {EnteredTimes=3}"},
      {raise(PlayerWatchedAdTelemetryEvent(25)), "player_watched_ad {NumberOfAds=25}"},
  };
  for (const Case& c : cases) {
    const size_t before = sdk_->Events().size();
    c.raise(*telemetry_);
    ASSERT_EQ(sdk_->Events().size(), before + 1) << c.expected;
    EXPECT_EQ(Show(sdk_->Events().back()), c.expected);
  }
  EXPECT_EQ(telemetry_->subscribed,
            (Strings{"LoginTelemetryEvent", "RealMoneyPurchaseTelemetryEvent",
                     "SoftCurrencyPurchaseTelemetryEvent", "CompletedMainTutorialTelemetryEvent",
                     "CompletedTutorialStepTelemetryEvent", "ReEngageTelemetryEvent",
                     "EndMatchTelemetryEvent", "PlayerPlayedTourEvent", "PlayerReachToLevelEvent",
                     "PlayerEnterOnStoreTelemetryEvent", "PlayerWatchedAdTelemetryEvent"}));
  // An event without its item is dropped alone.
  telemetry_->Dispatch(SoftCurrencyPurchaseTelemetryEvent(nullptr));
  EXPECT_EQ(sdk_->Events().size(), cases.size());
}

TEST_F(AppsFlyerServiceTest, TheSdkIsStartedWithTheKeyAndPackageBeforeAnyEvent) {
  struct Case {
    ModeType mode;
    bool debug;
  };
  for (const Case& c : {Case{ModeType::Pro, false}, Case{ModeType::Debug, true}}) {
    sdk_ = std::make_shared<sdk::attribution::LocalAttribution>();
    auto service = Make(c.mode);
    EXPECT_TRUE(sdk_->DeveloperKeyIs("AttrKey000000000000001"));
    EXPECT_EQ(sdk_->AppId(), "com.zq.test");
    EXPECT_EQ(sdk_->IsDebug(), c.debug);
    EXPECT_EQ(sdk_->InitRequests(), 1);
    EXPECT_EQ(sdk_->CallbackObjectName(), "AppsFlyerTrackerCallbacks");
    EXPECT_EQ(sdk_->AppLaunches(), 0);
    engine_.RunFrames(2);
    EXPECT_TRUE(sdk_->IsInitialized());
  }
}

}  // namespace
}  // namespace zq
