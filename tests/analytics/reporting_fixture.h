// What the reporter tests share: a telemetry system whose subscriptions are listed by event
// class, a store item, a bought product, and a consent-platform login with a fixed guest.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "account/plx/i_authentication_system.h"
#include "account/plx/plx_configuration.h"
#include "frame/locator/type_name.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq::testing {

// The real dispatcher, which also lists every subscription's event class in order.
class ListingTelemetrySystem final : public ITelemetryDispatcher, public ITelemetryObserver {
 public:
  void Dispatch(const BaseTelemetryEvent& e) override { system_.Dispatch(e); }
  void Subscribe(Listener listener) override {
    subscribed.push_back(ShortTypeName(listener.Key));
    system_.Subscribe(std::move(listener));
  }
  std::vector<std::string> subscribed;

 private:
  TelemetrySystem system_;
};

class FakeStoreItem final : public IStoreItem {
 public:
  FakeStoreItem(std::string id, int32_t reward, std::string costText, float cost, bool offer)
      : id_(std::move(id)),
        reward_(reward),
        costText_(std::move(costText)),
        cost_(cost),
        offer_(offer) {}
  std::string Id() const override { return id_; }
  std::string IconId() const override { return "icon"; }
  std::string Type() const override { return "HC"; }
  std::string CurrencyCode() const override { return "SC"; }
  std::string CostText() const override { return costText_; }
  float Cost() const override { return cost_; }
  int32_t Reward() const override { return reward_; }
  bool IsOffer() const override { return offer_; }

 private:
  std::string id_;
  int32_t reward_;
  std::string costText_;
  float cost_;
  bool offer_;
};

inline PurchasedProduct StarterPack() {
  PurchasedProduct product;
  product.DefinitionId = "starter_pack";
  product.TransactionId = "GPA.1234";
  product.LocalizedPrice = 4.99;
  product.LocalizedPriceString = "4,99 €";
  product.IsoCurrencyCode = "EUR";
  return product;
}

class FakeAuthenticationSystem final : public IAuthenticationSystem {
 public:
  FakeAuthenticationSystem() {
    configuration_->GeneralConfiguration.AppId = "client-7";
    configuration_->GeneralConfiguration.AppVersion = "1.4.2";
    configuration_->Utils.SetSources([] { return EGameLanguages::es_ES; }, [] { return "ES"; });
  }
  const std::string& UserId() const override { return userId; }
  const std::string& AdvertisementId() const override { return advertisementId; }
  std::shared_ptr<PlxConfiguration> GetPlxConfiguration() const override {
    return withConfiguration ? configuration_ : nullptr;
  }
  void Login(Done, Failed) override {}
  void GetAccessToken(std::function<void(const AccessToken&)>, Failed) override {}
  void UpdateUserData(Done, Failed) override {}

  std::string userId = "guest-1";
  std::string advertisementId = "ad-9";
  bool withConfiguration = true;

 private:
  std::shared_ptr<PlxConfiguration> configuration_ = std::make_shared<PlxConfiguration>();
};

}  // namespace zq::testing
