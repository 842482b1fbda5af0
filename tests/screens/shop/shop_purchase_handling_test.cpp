// A shop card's purchase from the tap to the popup that ends it: the order of the waiting
// screen, sounds, limit check, purchase and popups for each way it can end, the error popups'
// keys, and the reward popup that adds the bought currency once.
#include "screens/shop/shop_purchase_handling.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "screens/shop/p_shop_reward_popup.h"

namespace zq {
namespace {

// Drives the purchase flows and the reward popup with fakes that answer inside the call, so a
// whole purchase has run by the time the tested function returns. The fake item and the recording
// ports write to one shared log, and a flow case passes only if that log equals its expected list,
// entry for entry. The reward popup's close callback is held back and called by the test, which
// splits each successful purchase into the steps before and after closing. A second fixture tests
// the real reward popup on its own, with a scripted currency gain in place of the ports.
class FakeItem final : public IPurchasableStoreItem {
 public:
  FakeItem(std::string type, std::string currency, float cost, int32_t reward)
      : type_(std::move(type)), currency_(std::move(currency)), cost_(cost), reward_(reward) {}
  std::string Id() const override { return "pack"; }
  std::string IconId() const override { return "pack"; }
  std::string Type() const override { return type_; }
  std::string CurrencyCode() const override { return currency_; }
  std::string CostText() const override { return "1"; }
  float Cost() const override { return cost_; }
  int32_t Reward() const override { return reward_; }
  // The promise is settled before it is returned, so a handler attached by the caller meets a
  // finished result. It is a member because the caller gets a reference, and it is reset first so
  // that a second purchase does not start from the previous outcome.
  Promise<>& Purchase() override {
    ++purchases;
    log->push_back("purchase");
    promise_.Reset();
    if (failure) {
      promise_.ReportFail(*failure);
    } else {
      promise_.Fulfill();
    }
    return promise_;
  }
  void ApplyBundle() override { log->push_back("apply"); }
  bool HasConfig() const override { return false; }
  const PlayFabStoreConfig& Config() const override { return config_; }
  ConsumptionTypeEnum ConsumptionType() const override { return ConsumptionTypeEnum::Consumable; }

  // Empty means the purchase succeeds; otherwise this is the error it fails with.
  std::optional<ZqError> failure;
  int purchases = 0;
  // Not owned, and dereferenced without a check by Purchase and ApplyBundle, so it must be set
  // before the item enters a flow and must outlive it.
  std::vector<std::string>* log = nullptr;

 private:
  std::string type_, currency_;
  float cost_;
  int32_t reward_;
  PlayFabStoreConfig config_;
  Promise<> promise_;
};

// How the limit check answers. Exceeded and Unreadable both arrive through the refused callback
// and differ only in the error code, which decides between the limit popup and the general failure
// popup.
enum class Limit { Within, Exceeded, Unreadable };

// Records each call in one ordered log; the reward popup stays open until the test closes it.
class RecordingPorts final : public IShopPurchasePorts {
 public:
  void ShowWaiting() override { log.push_back("wait"); }
  void HideWaiting() override { log.push_back("unwait"); }
  // Logs the enum's number; the expected sound strings below are built the same way, so
  // renumbering the enum breaks no case.
  void PlaySound(Sound sound) override {
    log.push_back("sound " + std::to_string(static_cast<int>(sound)));
  }
  // Runs one of the two callbacks before returning, so whatever the flow does next is logged
  // straight after the limit entry.
  void ValidateLimit(const std::string& currency, int32_t amount, std::function<void()> within,
                     std::function<void(const ZqError&)> refused) override {
    log.push_back("limit " + currency + " " + std::to_string(amount));
    if (limit == Limit::Within) within();
    if (limit == Limit::Exceeded) refused(ZqError(ZqErrorCode::CurrencyLimitExceed));
    if (limit == Limit::Unreadable) refused(ZqError(ZqErrorCode::CurrencyDoesNotExistOnDictionary));
  }
  // The balance is always read successfully here; the failure callback is ignored.
  void GetBalance(const std::string& currency, std::function<void(int32_t)> read,
                  std::function<void(const ZqError&)>) override {
    log.push_back("balance " + currency);
    read(balance);
  }
  // Keeps the callback instead of calling it, so the log stops at the open popup and the steps
  // that follow closing can be compared separately.
  void ShowReward(const std::shared_ptr<IPurchasableStoreItem>&,
                  std::function<void()> closed) override {
    log.push_back("reward");
    closeReward = std::move(closed);
  }
  // The three keys are joined into one entry, so a case checks title, message and button together.
  // The close callback is dropped, so nothing that depends on closing an error popup is logged.
  void ShowPopup(const std::string& titleKey, const std::string& messageKey,
                 const std::string& buttonKey, std::function<void()>) override {
    log.push_back("popup " + titleKey + " " + messageKey + " " + buttonKey);
  }
  void ResetStoreService() override { log.push_back("reset stores"); }
  void SetCanSync(bool canSync) override { log.push_back(canSync ? "sync on" : "sync off"); }
  void SendScreenTracking(const std::string& screen) override { log.push_back("track " + screen); }
  void SendInteraction(const std::string& action, const std::string& label) override {
    log.push_back("interaction " + action + " " + label);
  }
  void SoftCurrencyPurchased(const std::shared_ptr<IPurchasableStoreItem>&) override {
    log.push_back("soft purchase event");
  }

  std::vector<std::string> log;
  Limit limit = Limit::Within;
  int32_t balance = 0;
  std::function<void()> closeReward;
};

const std::string kGetCurrency =
    "sound " + std::to_string(static_cast<int>(Sound::GetCurrencyButton));
const std::string kPayGems = "sound " + std::to_string(static_cast<int>(Sound::PayGems));
const std::string kFailurePopup =
    "popup shop_purchase_failure_title shop_purchase_failure_description common_button_ok";
const std::string kLimitPopup =
    "popup popup_purchase_exceded_limit_title popup_purchase_exceded_limit_description "
    "popup_purchase_exceded_limit_button";

// One scripted purchase. The balance matters only to hard currency cases, since the real money
// flow never asks for it, and an empty purchaseFailure means that the purchase succeeds if the
// flow gets that far.
struct FlowCase {
  const char* name;
  bool realMoney;
  Limit limit;
  std::optional<ZqErrorCode> purchaseFailure;
  int32_t balance;
  std::vector<std::string> expected;  // up to the reward popup, or the end
};

TEST(ShopPackPurchase, EachWayAPurchaseEndsRunsItsStepsInOrder) {
  // In every list the waiting screen is hidden before any popup opens. Synchronisation goes off
  // only in the two successful cases, just before the reward; all the others turn it on right
  // after hiding the waiting screen. Cancelled, already used and in progress purchases end without
  // a popup, and an unavailable product resets the stores instead of showing one.
  const std::vector<FlowCase> cases = {
      {"real money bought",
       true,
       Limit::Within,
       std::nullopt,
       0,
       {"wait", "limit HC 100", "purchase", "unwait", "sync off", "reward", kGetCurrency}},
      {"real money beyond the limit",
       true,
       Limit::Exceeded,
       std::nullopt,
       0,
       {"wait", "limit HC 100", "unwait", "sync on", kLimitPopup, kGetCurrency}},
      // The balance could not be read: an error like any other, the waiting screen hidden.
      {"real money, limit unreadable",
       true,
       Limit::Unreadable,
       std::nullopt,
       0,
       {"wait", "limit HC 100", "unwait", "sync on", kFailurePopup, kGetCurrency}},
      {"real money cancelled",
       true,
       Limit::Within,
       ZqErrorCode::PurchaseCancelledByUser,
       0,
       {"wait", "limit HC 100", "purchase", "unwait", "sync on", kGetCurrency}},
      {"real money receipt already used",
       true,
       Limit::Within,
       ZqErrorCode::PurchaseReceiptAlreadyUsed,
       0,
       {"wait", "limit HC 100", "purchase", "unwait", "sync on", kGetCurrency}},
      {"real money deferred (in progress)",
       true,
       Limit::Within,
       ZqErrorCode::PurchaseInProgress,
       0,
       {"wait", "limit HC 100", "purchase", "unwait", "sync on", kGetCurrency}},
      {"real money product unavailable",
       true,
       Limit::Within,
       ZqErrorCode::ProductUnavailable,
       0,
       {"wait", "limit HC 100", "purchase", "unwait", "sync on", "reset stores", kGetCurrency}},
      {"real money failed",
       true,
       Limit::Within,
       ZqErrorCode::IapPurchasingUnavailable,
       0,
       {"wait", "limit HC 100", "purchase", "unwait", "sync on", kFailurePopup, kGetCurrency}},
      {"hard currency short by one",
       false,
       Limit::Within,
       std::nullopt,
       49,
       {"wait", "balance HC", "unwait", "sync on",
        "popup currency_not_enough_hard_currency_title "
        "currency_not_enough_hard_currency_description common_button_ok",
        "track CompraDeMonedas_Fallida", "track CompraDeMonedas_DineroInsuficiente", kGetCurrency,
        "interaction ComprarMonedas 50"}},
      // A balance equal to the price buys.
      {"hard currency bought with the exact price",
       false,
       Limit::Within,
       std::nullopt,
       50,
       {"wait", "balance HC", "limit CR 100", "purchase", kPayGems, "unwait", "soft purchase event",
        "sync off", "reward", "track CompraDeMonedas_Completada", kGetCurrency,
        "interaction ComprarMonedas 50"}},
      {"hard currency refused by the server",
       false,
       Limit::Within,
       ZqErrorCode::NotEnoughtCurrency,
       50,
       {"wait", "balance HC", "limit CR 100", "purchase", "unwait", "sync on",
        "popup currency_not_enough_hard_currency_title "
        "currency_not_enough_hard_currency_description common_button_ok",
        "track CompraDeMonedas_Fallida", kGetCurrency, "interaction ComprarMonedas 50"}},
      {"hard currency beyond the limit",
       false,
       Limit::Exceeded,
       std::nullopt,
       500,
       {"wait", "balance HC", "limit CR 100", "unwait", "sync on", kLimitPopup,
        "track CompraDeMonedas_Fallida", kGetCurrency, "interaction ComprarMonedas 50"}},
  };
  for (const FlowCase& c : cases) {
    auto ports = std::make_shared<RecordingPorts>();
    ports->limit = c.limit;
    ports->balance = c.balance;
    // The limit is checked on what the pack grants, the balance on what it costs. The first item
    // grants 100 HC for 1.99 EUR, giving "limit HC 100" and no balance entry. The second grants
    // 100 CR for 50 HC, giving "balance HC" and then "limit CR 100"; with a balance of 49 it stops
    // before the limit check.
    auto item = c.realMoney ? std::make_shared<FakeItem>("HC", "EUR", 1.99f, 100)
                            : std::make_shared<FakeItem>("CR", "HC", 50.f, 100);
    // Sharing the ports' log is what places "purchase" and "apply" in order among the port calls.
    item->log = &ports->log;
    if (c.purchaseFailure) item->failure = ZqError(*c.purchaseFailure);
    if (c.realMoney) {
      ShopPackPurchase::RealMoney(item, ports);
    } else {
      ShopPackPurchase::HardCurrency(item, ports);
    }
    // Must be compared before the log is cleared for the closing steps below.
    EXPECT_EQ(ports->log, c.expected) << c.name;
    // Only a success leaves the reward popup open; closing it turns the synchronisation back on
    // and finishes the item, once.
    if (ports->closeReward) {
      ports->log.clear();
      // As a popup does: its close callback is let go once called (it holds the ports).
      std::function<void()> close = std::move(ports->closeReward);
      // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
      ports->closeReward = nullptr;
      close();
      // Synchronisation has to be back on before the bundle is applied; the reverse order fails
      // here.
      EXPECT_EQ(ports->log, (std::vector<std::string>{"sync on", "apply"})) << c.name;
    }
  }
}

TEST(ShopPurchaseHandlingUtils, ErrorPopupKeysFollowTheCodeAndThePriceCurrency) {
  struct Case {
    ZqErrorCode code;
    std::string currencyCode;
    std::string title;
  };
  const std::vector<Case> cases = {
      {ZqErrorCode::CurrencyLimitExceed, "HC", "popup_purchase_exceded_limit_title"},
      {ZqErrorCode::CurrencyLimitExceed, "EUR", "popup_purchase_exceded_limit_title"},
      {ZqErrorCode::NotEnoughtCurrency, "HC", "currency_not_enough_hard_currency_title"},
      {ZqErrorCode::NotEnoughtCurrency, "CR", "shop_purchase_no_enough_currency_title"},
      // A currency without texts of its own gets the general short-balance texts, not empty keys.
      {ZqErrorCode::NotEnoughtCurrency, "EN", "shop_purchase_no_enough_currency_title"},
      {ZqErrorCode::NotEnoughtCurrency, "EUR", "shop_purchase_no_enough_currency_title"},
      {ZqErrorCode::InvalidReceipt, "HC", "shop_purchase_failure_title"},
  };
  for (const Case& c : cases) {
    // The currency code is first turned into a type, then the error code and that type pick the
    // texts. Going over the limit gives the same title for HC and EUR, while a short balance has
    // its own title only for HC.
    const ShopPopupKeys keys = ShopPurchaseHandlingUtils::ErrorPopupKeys(
        ZqError(c.code), ShopPurchaseHandlingUtils::TypeOfCode(c.currencyCode));
    EXPECT_EQ(keys.title, c.title) << static_cast<int>(c.code) << " " << c.currencyCode;
    EXPECT_FALSE(keys.message.empty());
    EXPECT_FALSE(keys.button.empty());
  }
  // A platform currency names no game currency: the real-money row.
  EXPECT_EQ(ShopPurchaseHandlingUtils::TypeOfCode("EUR"), CurrencyType::RM);
  EXPECT_EQ(ShopPurchaseHandlingUtils::TypeOfCode("CR"), CurrencyType::CR);
}

// The reward popup adds what the pack granted once, however often it is closed, and also when
// the gain animation fails (then without the animation), so that the purchase always ends.
class RewardPopupTest : public ::testing::Test {
 protected:
  // Objects in the pool are reached through static calls and can outlast a test, so it is emptied
  // while the fixture that the popup's callbacks point to still exists.
  void TearDown() override { ObjectPool::Clear(); }

  // Stands in for the currency gain. Only an animated call can fail, so a plain retry after a
  // failed animation succeeds.
  Promise<>& Add(const std::string& currency, int32_t amount, engine::Vector3, bool animated) {
    adds.push_back(currency + " " + std::to_string(amount) + (animated ? " animated" : " plain"));
    // Each call gets its own heap promise, because the returned reference must stay valid when the
    // vector grows.
    auto& promise = promises.emplace_back(std::make_unique<Promise<>>());
    if (animated && failAnimation) {
      promise->ReportFail(ZqError(ZqErrorCode::SettingPlayerCurrenciesFailed));
    } else {
      promise->Fulfill();
    }
    return *promise;
  }
  // Nothing is displayed: the last callback hands the popup's parameters to the fixture, and the
  // tests close the popup by calling the callbacks in them.
  Promise<>& Show(const std::shared_ptr<IPurchasableStoreItem>& item, const std::string& store) {
    return ObjectPool::Get<UC_RewardPopup>()->Show(
        item, store, library,
        [this](const std::string& c, int32_t a, engine::Vector3 from, bool animated) -> Promise<>& {
          return Add(c, a, from, animated);
        },
        [this](std::shared_ptr<ShopRewardPopupParams> p) { params = std::move(p); });
  }

  engine::TestEngine engine_;
  ShopPackLibrary library;
  std::shared_ptr<ShopRewardPopupParams> params;
  std::vector<std::string> adds;
  std::vector<std::unique_ptr<Promise<>>> promises;
  bool failAnimation = false;
};

TEST_F(RewardPopupTest, ClosingTwiceAddsTheCurrencyOnce) {
  auto item = std::make_shared<FakeItem>("HC", "EUR", 1.99f, 100);
  bool settled = false;
  Show(item, "RM").OnSuccess([&] { settled = true; });
  ASSERT_TRUE(params);
  EXPECT_EQ(params->Quantity, "100");
  // Both buttons end the popup, so a quick press on each calls two different callbacks; the second
  // must find the gain already made.
  params->ButtonCloseCallback({});
  params->ButtonCallback({});
  EXPECT_EQ(adds, (std::vector<std::string>{"HC 100 animated"}));
  EXPECT_TRUE(settled);
}

TEST_F(RewardPopupTest, AFailedAnimationAddsWithoutItAndStillSettles) {
  failAnimation = true;
  auto item = std::make_shared<FakeItem>("CR", "HC", 50.f, 5000);
  bool settled = false;
  Show(item, "HC").OnSuccess([&] { settled = true; });
  ASSERT_TRUE(params);
  params->ButtonCloseCallback({});
  // The failed animated call added nothing, so the full 5000 is asked for again without animation,
  // and the promise from Show still succeeds.
  EXPECT_EQ(adds, (std::vector<std::string>{"CR 5000 animated", "CR 5000 plain"}));
  EXPECT_TRUE(settled);
}

TEST_F(RewardPopupTest, AnEnergyPackShowsTheRefillTextInsteadOfANumber) {
  auto item = std::make_shared<FakeItem>("EN", "HC", 30.f, 30);
  Show(item, "EN");
  ASSERT_TRUE(params);
  // The pack grants 30, but the quantity shows a text instead. This fixture sets up no
  // localisation tables, so the key itself appears.
  EXPECT_EQ(params->Quantity, "shop_purchase_success_energy_refill");
}

}  // namespace
}  // namespace zq
