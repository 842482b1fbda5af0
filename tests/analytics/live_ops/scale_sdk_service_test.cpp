#include "analytics/live_ops/scale_sdk_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/analytics/liveops/local_live_ops.h"
#include "tests/analytics/reporting_fixture.h"

namespace zq {
namespace {

constexpr const char* kToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ0ZXN0In0.c2lnbmF0dXJl";

class ScaleSdkServiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<testing::ListingTelemetrySystem> telemetry_ =
      std::make_shared<testing::ListingTelemetrySystem>();
  std::shared_ptr<sdk::liveops::LocalLiveOps> sdk_ = std::make_shared<sdk::liveops::LocalLiveOps>();
};

TEST_F(ScaleSdkServiceTest, StartsOnceThenFollowsLoginsAndPurchases) {
  ScaleSdkService service(telemetry_, sdk_, {"com.zq.test", kToken});
  EXPECT_EQ(sdk_->Configurations(), 1);
  EXPECT_EQ(sdk_->PackageIdentifier(), "com.zq.test");
  EXPECT_TRUE(sdk_->IsStarted());
  EXPECT_EQ(telemetry_->subscribed,
            (std::vector<std::string>{"LoginTelemetryEvent", "RealMoneyPurchaseTelemetryEvent"}));

  telemetry_->Dispatch(LoginTelemetryEvent("PF1"));
  telemetry_->Dispatch(LoginTelemetryEvent("PF1"));  // a later login sets it again
  telemetry_->Dispatch(RealMoneyPurchaseTelemetryEvent(testing::StarterPack()));
  telemetry_->Dispatch(RealMoneyPurchaseTelemetryEvent(PurchasedProduct{}));  // dropped
  EXPECT_EQ(sdk_->UserIds(), (std::vector<std::string>{"PF1", "PF1"}));
  ASSERT_EQ(sdk_->Purchases().size(), 1u);
  const sdk::liveops::PurchaseDetails& purchase = sdk_->Purchases()[0];
  EXPECT_EQ(purchase.ProductId, "starter_pack");
  EXPECT_EQ(purchase.TransactionId, "GPA.1234");
  EXPECT_EQ(purchase.Price, "4.99");
  EXPECT_EQ(purchase.Currency, "EUR");
}

TEST_F(ScaleSdkServiceTest, WithoutAWellFormedTokenTheSdkStaysOffAndPurchasesAreNotRecorded) {
  ScaleSdkService service(telemetry_, sdk_, {"com.zq.test", "not-a-token"});
  EXPECT_FALSE(sdk_->IsStarted());
  telemetry_->Dispatch(RealMoneyPurchaseTelemetryEvent(testing::StarterPack()));
  EXPECT_TRUE(sdk_->Purchases().empty());
}

}  // namespace
}  // namespace zq
