// The backend reporter on the embedded backend: its events reach "SendAnalyticsEvent" without
// a waiting screen, and the server keeps them in the player's store.
#include <gtest/gtest.h>

#include <memory>

#include "analytics/playfab/playfab_analytics_service.h"
#include "frame/telemetry/telemetry_events.h"
#include "platform/engine/device/application.h"
#include "server/analytics/analytics_functions.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

class PlayFabBackendFlowTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    engine::Application::SetVersion("1.4.2.77");
    LogInForTest();
  }
  void TearDown() override {
    engine::Application::Reset();
    BackendFixture::TearDown();
  }

  std::vector<Server::SendAnalyticEventRequest> Stored() {
    auto player = backend_->Store().FindByIdentity("CustomId", "tester");
    return player ? AnalyticsFunctions::StoredEvents(*backend_, player->id)
                  : std::vector<Server::SendAnalyticEventRequest>{};
  }
};

TEST_F(PlayFabBackendFlowTest, EventsAreStoredByTheServerWithoutAWaitingScreen) {
  auto telemetry = std::make_shared<TelemetrySystem>();
  PlayFabAnalyticsService service(telemetry);
  telemetry->Dispatch(SetUserNameFailedTelemetryEvent("Pepe", 2, "NameNotAvailable"));
  telemetry->Dispatch(LoadingStepCompletedTelemetryEvent("P_HomeScene"));
  ASSERT_TRUE(engine_.RunUntil([&] { return Stored().size() == 2; }, 2.0));

  auto stored = Stored();
  EXPECT_EQ(stored[0].eventName, "set_username_failed");
  EXPECT_EQ(stored[0].data, (std::map<std::string, std::string>{{"RepeatedName", "Pepe"},
                                                                {"SetUserNameFailedAttempts", "2"},
                                                                {"Error", "NameNotAvailable"}}));
  EXPECT_EQ(stored[1].eventName, "loading_step_completed_P_HomeScene");
  EXPECT_TRUE(stored[1].data.empty());
  EXPECT_EQ(waiting_->shows, 0);
  // The callers go back to the pool a moment after their calls settled.
  engine_.RunFrames(30);
}

}  // namespace
}  // namespace zq
