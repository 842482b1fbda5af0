#include "analytics/firebase/firebase_analytics_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/test_engine.h"
#include "platform/sdk/analytics/events/local_event_log.h"
#include "tests/analytics/reporting_fixture.h"

namespace zq {
namespace {

using Strings = std::vector<std::string>;

// "name {Key=text, Key=#integer}".
std::string Show(const sdk::analytics::LocalEventLog::LoggedEvent& e) {
  std::string text = e.Name + " {";
  for (size_t i = 0; i < e.Parameters.size(); ++i) {
    const auto& p = e.Parameters[i];
    text += (i ? ", " : "") + p.Name + "=" +
            (p.IsText() ? std::get<std::string>(p.Value)
                        : "#" + std::to_string(std::get<int64_t>(p.Value)));
  }
  return text + "}";
}

class FirebaseAnalyticsServiceTest : public ::testing::Test {
 protected:
  void Make(std::shared_ptr<IAuthenticationSystem> auth) {
    service_ = std::make_unique<FirebaseAnalyticsService>(telemetry_, sdk_, std::move(auth),
                                                          [this] { return now_; });
  }
  std::string Last() { return sdk_->Events().empty() ? "" : Show(sdk_->Events().back()); }

  engine::TestEngine engine_;
  // 2024-03-01 15:04:05.250 server time.
  base::TimePoint now_ = base::FromUnixMillis(1709305445250);
  std::shared_ptr<testing::ListingTelemetrySystem> telemetry_ =
      std::make_shared<testing::ListingTelemetrySystem>();
  std::shared_ptr<sdk::analytics::LocalEventLog> sdk_ =
      std::make_shared<sdk::analytics::LocalEventLog>();
  std::shared_ptr<testing::FakeAuthenticationSystem> auth_ =
      std::make_shared<testing::FakeAuthenticationSystem>();
  std::unique_ptr<FirebaseAnalyticsService> service_;
};

TEST_F(FirebaseAnalyticsServiceTest, EachEventIsLoggedWithItsNameAndTypedParameters) {
  Make(auth_);
  auto item = std::make_shared<testing::FakeStoreItem>("gems_pack_2", 120, "0,99 €", 0.99f, true);
  const std::string platform =
      "guestId=ad-9, clientId=client-7, eventTime=2024-03-01T15:04:05.250000, "
      "sessionId=guest-1_20240301030405, eventSequence=";
  struct Case {
    std::function<void(ITelemetryDispatcher&)> raise;
    std::string expected;
  };
  auto raise = [](auto event) { return [event](ITelemetryDispatcher& d) { d.Dispatch(event); }; };
  const std::vector<Case> cases{
      {raise(LoginTelemetryEvent("PF123")), "login {UserId=PF123}"},
      {raise(RealMoneyPurchaseTelemetryEvent(testing::StarterPack())),
       "real_money_purchase {ContentId=starter_pack, ReceiptId=GPA.1234, Revenue=4.99, "
       "Currency=EUR}"},
      {raise(SoftCurrencyPurchaseTelemetryEvent(item)),
       "soft_currency_purchase {PackageId=gems_pack_2, Reward=120}"},
      {raise(CompletedMainTutorialTelemetryEvent()), "completed_main_tutorial {}"},
      {raise(CompletedTutorialStepTelemetryEvent("FirstMatch", "m2")),
       "completed_tutorial_step {Chapter=FirstMatch, Step=m2}"},
      {raise(ReEngageTelemetryEvent()), "re_engage {}"},
      {raise(EndMatchTelemetryEvent()), "end_match {}"},
      {raise(PlayerPlayedTourEvent(2)), "player_played_tour {Difficulty=#2}"},
      {raise(PlayerReachToLevelEvent(15)), "player_reach_to_level {NewLevel=#15}"},
      {raise(PlayerEnterOnStoreTelemetryEvent(3)), "player_enter_on_store {EnteredTimes=#3}"},
      {raise(PlayerWatchedAdTelemetryEvent(100)), "player_watched_ad_100 {value=#1}"},
      {raise(OpenScreenTelemetryEvent("Tienda", "")),
       "openScreen {screenName=Tienda, qrvJugador=, " + platform + "1}"},
      {raise(InteractionEventTelemetryEvent("Interacción", "Comprar", "")),
       "interactionEvent {eventCategory=Interacción, eventAction=Comprar, eventLabel=, " +
           platform + "2}"},
  };
  for (const Case& c : cases) {
    const size_t before = sdk_->Events().size();
    c.raise(*telemetry_);
    ASSERT_EQ(sdk_->Events().size(), before + 1) << c.expected;
    EXPECT_EQ(Last(), c.expected);
  }
  EXPECT_EQ(telemetry_->subscribed,
            (Strings{"LoginTelemetryEvent", "RealMoneyPurchaseTelemetryEvent",
                     "SoftCurrencyPurchaseTelemetryEvent", "CompletedMainTutorialTelemetryEvent",
                     "CompletedTutorialStepTelemetryEvent", "ReEngageTelemetryEvent",
                     "EndMatchTelemetryEvent", "PlayerPlayedTourEvent", "PlayerReachToLevelEvent",
                     "PlayerEnterOnStoreTelemetryEvent", "PlayerWatchedAdTelemetryEvent",
                     "OpenScreenTelemetryEvent", "InteractionEventTelemetryEvent"}));
  EXPECT_EQ(service_->Subscriptions(), 13u);
}

TEST_F(FirebaseAnalyticsServiceTest, WithoutAGuestOrAPlatformTheFieldsThatHaveNoValueAreLeftOut) {
  auth_->userId.clear();
  auth_->advertisementId.clear();
  auth_->withConfiguration = false;
  Make(auth_);
  telemetry_->Dispatch(OpenScreenTelemetryEvent("Tienda", "Delantero"));
  EXPECT_EQ(Last(),
            "openScreen {screenName=Tienda, qrvJugador=Delantero, "
            "eventTime=2024-03-01T15:04:05.250000, sessionId=_20240301030405, eventSequence=1}");
  // No consent platform at all (the dummy composition): reported all the same.
  telemetry_ = std::make_shared<testing::ListingTelemetrySystem>();
  Make(nullptr);
  telemetry_->Dispatch(InteractionEventTelemetryEvent("c", "a", "l"));
  EXPECT_EQ(Last(),
            "interactionEvent {eventCategory=c, eventAction=a, eventLabel=l, "
            "eventTime=2024-03-01T15:04:05.250000, sessionId=_20240301030405, eventSequence=1}");
}

}  // namespace
}  // namespace zq
