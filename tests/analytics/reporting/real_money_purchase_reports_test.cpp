// One real-money purchase reaches every reporter that listens for it once, and no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/app_center/app_center_analytics_service.h"
#include "analytics/appsflyer/appsflyer_service.h"
#include "analytics/firebase/firebase_analytics_service.h"
#include "analytics/live_ops/scale_sdk_service.h"
#include "analytics/playfab/playfab_analytics_service.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/analytics/attribution/local_attribution.h"
#include "platform/sdk/analytics/events/local_event_log.h"
#include "platform/sdk/analytics/liveops/local_live_ops.h"
#include "platform/sdk/analytics/tracking/local_event_tracking.h"
#include "tests/analytics/reporting_fixture.h"

namespace zq {
namespace {

TEST(RealMoneyPurchaseReports, OnePurchaseIsOneReportInEachServiceThatListens) {
  engine::TestEngine engine;
  auto telemetry = std::make_shared<testing::ListingTelemetrySystem>();
  auto attribution = std::make_shared<sdk::attribution::LocalAttribution>();
  auto eventLog = std::make_shared<sdk::analytics::LocalEventLog>();
  auto tracking = std::make_shared<sdk::analytics::LocalEventTracking>();
  auto liveOps = std::make_shared<sdk::liveops::LocalLiveOps>();
  std::vector<std::string> backend;
  PlayFabAnalyticsService playFab(
      telemetry, [&](const PlayFabAnalyticsEvent& e) { backend.push_back(e.eventName); });
  AppsFlyerService appsFlyer(StarterFactory("AttrKey000000000000001", "1", "com.zq", ModeType::Pro),
                             telemetry, attribution);
  FirebaseAnalyticsService firebase(telemetry, eventLog, nullptr);
  AppCenterAnalyticsService appCenter(telemetry, tracking, nullptr);
  ScaleSdkService scale(telemetry, liveOps,
                        {"com.zq", "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ0ZXN0In0.c2lnbmF0dXJl"});

  telemetry->Dispatch(RealMoneyPurchaseTelemetryEvent(testing::StarterPack()));

  EXPECT_EQ(backend, std::vector<std::string>{"player_purchased_real_money"});
  ASSERT_EQ(attribution->Events().size(), 1u);
  EXPECT_EQ(attribution->Events()[0].EventName, "af_purchase");
  ASSERT_EQ(eventLog->Events().size(), 1u);
  EXPECT_EQ(eventLog->Events()[0].Name, "real_money_purchase");
  EXPECT_EQ(liveOps->Purchases().size(), 1u);
  EXPECT_TRUE(tracking->Events().empty());
}

}  // namespace
}  // namespace zq
