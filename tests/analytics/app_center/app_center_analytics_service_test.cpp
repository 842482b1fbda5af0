#include "analytics/app_center/app_center_analytics_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/device/application.h"
#include "platform/sdk/analytics/tracking/local_event_tracking.h"
#include "tests/analytics/reporting_fixture.h"

namespace zq {
namespace {

std::string Show(const sdk::analytics::LocalEventTracking::TrackedEvent& e) {
  std::string text = e.Name + " {";
  for (size_t i = 0; i < e.Props.size(); ++i) {
    text += (i ? ", " : "") + e.Props[i].first + "=" + e.Props[i].second;
  }
  return text + "}";
}

class AppCenterAnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::SetPlatform(engine::Platform::Android); }
  void TearDown() override { engine::Application::Reset(); }

  std::shared_ptr<testing::ListingTelemetrySystem> telemetry_ =
      std::make_shared<testing::ListingTelemetrySystem>();
  std::shared_ptr<sdk::analytics::LocalEventTracking> sdk_ =
      std::make_shared<sdk::analytics::LocalEventTracking>();
  std::shared_ptr<testing::FakeAuthenticationSystem> auth_ =
      std::make_shared<testing::FakeAuthenticationSystem>();
  base::TimePoint now_ = base::FromUnixMillis(1709305445250);
};

TEST_F(AppCenterAnalyticsServiceTest, ScreensAndInteractionsCarryEveryPlatformField) {
  AppCenterAnalyticsService service(telemetry_, sdk_, auth_, [this] { return now_; });
  const std::string fields =
      "Qrv.UserId=guest-1, Qrv.UserType=Guest, Qrv.GuestId=ad-9, Qrv.ClientId=client-7, "
      "Qrv.AppVersion=1.4.2, Qrv.EventTime=2024-03-01T15:04:05.250000, "
      "Qrv.SessionId=guest-1_20240301030405, Qrv.Ticks=3155378975999999999, Qrv.EventSequence=";
  telemetry_->Dispatch(OpenScreenTelemetryEvent("Tienda", ""));
  telemetry_->Dispatch(OpenScreenTelemetryEvent("Detalle", "Delantero"));
  telemetry_->Dispatch(InteractionEventTelemetryEvent("Interacción", "Comprar", "pack"));
  ASSERT_EQ(sdk_->Events().size(), 3u);
  EXPECT_EQ(Show(sdk_->Events()[0]), "Qrv.Apps.Android.ScreenView {Qrv.ScreenName=Tienda, " +
                                         fields + "1, Qrv.Language=es}");
  EXPECT_EQ(Show(sdk_->Events()[1]),
            "Qrv.Apps.Android.ScreenView {Qrv.ScreenName=Detalle, Qrv.Jugador=Delantero, " +
                fields + "2, Qrv.Language=es}");
  // The category never reaches this service.
  EXPECT_EQ(Show(sdk_->Events()[2]),
            "Qrv.Apps.Android.Interaction {Qrv.Action=Comprar, "
            "Qrv.Label=pack, " +
                fields + "3, Qrv.Language=es}");
  EXPECT_EQ(telemetry_->subscribed, (std::vector<std::string>{"OpenScreenTelemetryEvent",
                                                              "InteractionEventTelemetryEvent"}));
}

TEST_F(AppCenterAnalyticsServiceTest, ApplePhonesAreNamediOSAndNoPlatformStillReports) {
  engine::Application::SetPlatform(engine::Platform::IOS);
  AppCenterAnalyticsService service(telemetry_, sdk_, nullptr, [this] { return now_; });
  telemetry_->Dispatch(OpenScreenTelemetryEvent("Tienda", ""));
  ASSERT_EQ(sdk_->Events().size(), 1u);
  EXPECT_EQ(Show(sdk_->Events()[0]),
            "Qrv.Apps.iOS.ScreenView {Qrv.ScreenName=Tienda, Qrv.UserType=Guest, "
            "Qrv.EventTime=2024-03-01T15:04:05.250000, Qrv.SessionId=_20240301030405, "
            "Qrv.Ticks=3155378975999999999, Qrv.EventSequence=1}");
}

}  // namespace
}  // namespace zq
