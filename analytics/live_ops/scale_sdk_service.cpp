/*
 * Starts the live-operations SDK and forwards logins and real-money purchases to it. Constructing
 * the service does all the setup: Init configures and starts the SDK, then one reaction is
 * subscribed for each of the two events. A login passes its user id straight to the SDK, while a
 * purchase goes through Track, which the public TrackRealMoneyPurchase uses too, so both routes
 * apply the same checks. A null SDK is tolerated on every route and turns the calls into no-ops.
 */
#include "analytics/live_ops/scale_sdk_service.h"

#include "analytics/reporting/analytics_values.h"

namespace zq {

namespace {

// The two reactions hold the SDK itself, so they never reach a service that is gone.
class LoginReaction final : public BaseReaction {
 public:
  // Shares ownership of the SDK, which may be null. The using line below keeps the other Accept
  // overloads of BaseReaction visible, which overriding just one of them would otherwise hide.
  explicit LoginReaction(std::shared_ptr<sdk::liveops::ILiveOps> sdk) : sdk_(std::move(sdk)) {}
  using BaseReaction::Accept;
  void Accept(const LoginTelemetryEvent& e) override {
    if (sdk_) sdk_->SetUserId(e.UserId);
  }

 private:
  std::shared_ptr<sdk::liveops::ILiveOps> sdk_;
};

void Track(sdk::liveops::ILiveOps* sdk, const RealMoneyPurchaseTelemetryEvent& e) {
  if (!sdk) return;
  const PurchasedProduct& product = e.Product;
  // An empty DefinitionId is how a missing product shows itself; such a purchase is logged and
  // dropped before the SDK sees it.
  if (product.DefinitionId.empty()) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A real-money purchase without its product is not recorded");
    return;
  }
  // The price travels as text with its currency in a separate field, so 4.99 is sent as "4.99"
  // without a symbol.
  sdk->TrackPurchase({.ProductId = product.DefinitionId,
                      .TransactionId = product.TransactionId,
                      .Price = analytics_values::DecimalText(product.LocalizedPrice),
                      .Currency = product.IsoCurrencyCode,
                      .Receipt = {}});
}

class RealMoneyPurchaseReaction final : public BaseReaction {
 public:
  explicit RealMoneyPurchaseReaction(std::shared_ptr<sdk::liveops::ILiveOps> sdk)
      : sdk_(std::move(sdk)) {}
  using BaseReaction::Accept;
  // No null test is needed here, because Track makes it.
  void Accept(const RealMoneyPurchaseTelemetryEvent& e) override { Track(sdk_.get(), e); }

 private:
  std::shared_ptr<sdk::liveops::ILiveOps> sdk_;
};

}  // namespace

ScaleSdkService::ScaleSdkService(std::shared_ptr<ITelemetryObserver> observer,
                                 std::shared_ptr<sdk::liveops::ILiveOps> sdk,
                                 const sdk::liveops::LiveOpsConfiguration& configuration)
    : ReportingService(std::move(observer)), sdk_(std::move(sdk)) {
  // Runs before the subscriptions, so the SDK is configured before an event can reach it through
  // them. A failed start does not stop the constructor: both reactions are still subscribed.
  const bool started = Init(configuration);
  // The parameter sdk has been moved from by now, so the reactions must be given the member sdk_.
  SubscribeReaction<LoginTelemetryEvent>(std::make_shared<LoginReaction>(sdk_));
  SubscribeReaction<RealMoneyPurchaseTelemetryEvent>(
      std::make_shared<RealMoneyPurchaseReaction>(sdk_));
  // Comes last because the line reports the subscription count: with an observer and a failed
  // start it ends in "(2 events, the live-operations SDK did not start)".
  Started("ScaleSdkService", started ? "" : ", the live-operations SDK did not start");
}

bool ScaleSdkService::Init(const sdk::liveops::LiveOpsConfiguration& configuration) {
  if (!sdk_) return false;
  // Configure has to precede Start, and the result of Start alone decides what Init returns once
  // an SDK exists.
  sdk_->Configure(configuration);
  return sdk_->Start();
}

void ScaleSdkService::SetUserId(const std::string& id) {
  if (sdk_) sdk_->SetUserId(id);
}

void ScaleSdkService::TrackRealMoneyPurchase(
    const RealMoneyPurchaseTelemetryEvent& telemetryEvent) {
  Track(sdk_.get(), telemetryEvent);
}

void ScaleSdkInstaller::InstallBindings() {
  // The configuration given to WithArguments arrives as the second parameter of the factory; the
  // observer and the SDK are resolved from the container.
  GetContainer()
      .Bind<ScaleSdkService>()
      .WithArguments(_config)
      .FromMethod([](di::Container& c, const sdk::liveops::LiveOpsConfiguration& config) {
        return std::make_shared<ScaleSdkService>(c.Resolve<ITelemetryObserver>(),
                                                 c.Resolve<sdk::liveops::ILiveOps>(), config);
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace zq
