/*
 * Drives the local store through whole purchases: initialise with a product list, initiate,
 * deliver to the listener, confirm. Requests go in through the controller and answers reach a
 * recording listener when the engine steps, so tests step before they read. A delivered purchase
 * stays pending until the listener answers Complete or the controller confirms it, and a later
 * Initialize delivers it again. Further tests use a key folder or a preferences object to check
 * what carries over from one store instance to the next.
 */
#include "platform/sdk/purchases/local_store_purchasing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/test_engine.h"

namespace sdk::purchases {
namespace {

// One signing key for the tests of this file.
const ReceiptSigner& Signer() {
  // Generated on the first call and kept until the process ends, so the returned reference stays
  // valid in whichever test uses it.
  static const ReceiptSigner signer = ReceiptSigner::Generate();
  return signer;
}

PurchasesSettings Settings() {
  PurchasesSettings settings;
  settings.PackageName = "com.example.game";
  // The plain price and the formatted one differ, so the check of localizedPrice can tell them
  // apart: it expects 0.99. The other product ids used in the tests are left out here, which makes
  // them unavailable.
  settings.Products = {{"gems_100", "0.99", "EUR", "0,99 €", "100 gems"}};
  return settings;
}

// Records what the store reports so that a test can read it after a step. The controller stays
// null until OnInitialized, which is how tests tell a finished initialisation from one that is
// waiting or has failed. The pointer is not owned and must not be used once its store is gone,
// whereas delivered products are copies and remain readable.
struct Listener : IStoreListener {
  IStoreController* controller = nullptr;
  std::optional<InitializationFailureReason> initFailure;
  std::vector<Product> delivered;
  std::vector<PurchaseFailureReason> failures;
  // Pending keeps a purchase open after delivery until a test confirms it. To close it on
  // delivery, set Complete before the step that delivers it.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;

  void OnInitialized(IStoreController& c) override { controller = &c; }
  void OnInitializeFailed(InitializationFailureReason reason) override { initFailure = reason; }
  PurchaseProcessingResult ProcessPurchase(const Product& product) override {
    delivered.push_back(product);
    return answer;
  }
  void OnPurchaseFailed(const Product&, PurchaseFailureReason reason) override {
    failures.push_back(reason);
  }
};

class LocalStorePurchasingTest : public ::testing::Test {
 protected:
  // Asks for one product the settings hold and one they lack, then steps a frame so that the
  // controller is ready. It can be called again on the same store, and purchases still pending are
  // then delivered during its step. A failed ASSERT here returns from this helper only, not from
  // the test that called it.
  void Initialize() {
    store.Initialize({{"gems_100", ProductType::Consumable}, {"unknown", ProductType::Consumable}},
                     &listener);
    engine.Step();
    ASSERT_NE(listener.controller, nullptr);
  }

  // Members are built in this order and destroyed in reverse, so the engine exists before the
  // store and outlives it.
  engine::TestEngine engine;
  LocalStorePurchasing store{Settings(), Signer()};
  Listener listener;
};

TEST_F(LocalStorePurchasingTest, InitialisesOnTheNextFrameWithTheSettingsProducts) {
  store.Initialize({{"gems_100", ProductType::Consumable}, {"unknown", ProductType::Consumable}},
                   &listener);
  EXPECT_EQ(listener.controller, nullptr);
  engine.Step();
  ASSERT_NE(listener.controller, nullptr);
  const Product* gems = listener.controller->WithID("gems_100");
  ASSERT_NE(gems, nullptr);
  EXPECT_TRUE(gems->availableToPurchase);
  EXPECT_EQ(gems->metadata.localizedPrice, "0.99");
  EXPECT_EQ(gems->metadata.isoCurrencyCode, "EUR");
  // A requested product that the settings lack is still listed, only marked unavailable, so
  // finding it by id does not mean it can be bought.
  ASSERT_NE(listener.controller->WithID("unknown"), nullptr);
  EXPECT_FALSE(listener.controller->WithID("unknown")->availableToPurchase);
}

TEST_F(LocalStorePurchasingTest, InitialisationFailures) {
  store.FailNextInitialization(InitializationFailureReason::PurchasingUnavailable);
  store.Initialize({{"gems_100", ProductType::Consumable}}, &listener);
  engine.Step();
  EXPECT_EQ(listener.initFailure, InitializationFailureReason::PurchasingUnavailable);
  listener.initFailure.reset();
  // The scripted failure was used up by the first attempt. This one fails for its own reason: none
  // of the requested products is in the settings, whereas one known product among unknown ones is
  // enough to succeed.
  store.Initialize({{"unknown", ProductType::Consumable}}, &listener);
  engine.Step();
  EXPECT_EQ(listener.initFailure, InitializationFailureReason::NoProductsAvailable);
  EXPECT_EQ(listener.controller, nullptr);
}

TEST_F(LocalStorePurchasingTest, APurchaseCarriesASignedReceiptAndStaysPendingUntilConfirmed) {
  Initialize();
  listener.controller->InitiatePurchase("gems_100");
  EXPECT_TRUE(listener.delivered.empty());
  engine.Step();
  ASSERT_EQ(listener.delivered.size(), 1u);
  // Refers into the delivered vector, which is safe to hold only while nothing more is delivered;
  // this test makes no second purchase.
  const Product& product = listener.delivered[0];
  ASSERT_TRUE(product.hasReceipt);
  auto receipt = nlohmann::json::parse(product.receipt);
  EXPECT_EQ(receipt["Store"], "GooglePlay");
  EXPECT_EQ(receipt["TransactionID"], product.transactionID);
  // The receipt nests JSON as text: Payload is a string holding JSON, and its json field is again
  // a string holding JSON. The signature covers that innermost text exactly, so it is verified as
  // received and not after being parsed and written out again.
  auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
  const std::string json = payload["json"];
  auto data = nlohmann::json::parse(json);
  EXPECT_EQ(data["productId"], "gems_100");
  EXPECT_EQ(data["packageName"], "com.example.game");
  EXPECT_TRUE(data["purchaseToken"].is_string());
  EXPECT_TRUE(ReceiptVerifier::FromPem(Signer().PublicKeyPem())
                  .Verify(json, payload["signature"].get<std::string>()));

  EXPECT_EQ(store.PendingTransactions(), std::vector<std::string>{product.transactionID});
  listener.controller->ConfirmPendingPurchase(product);
  EXPECT_TRUE(store.PendingTransactions().empty());
  EXPECT_EQ(store.Confirmed(), std::vector<std::string>{product.transactionID});
}

// A store with a key folder reads or makes its key only when it first signs: starting touches
// no key file, and the first receipt then verifies with the public key written beside the key.
TEST(LocalStorePurchasingKeyTest, TheKeyIsReadOrMadeWhenTheFirstReceiptIsSigned) {
  // The process id keeps test runs that overlap apart. Ids are reused in time, so the folder is
  // also cleared first; a leftover key would break the check that none exists yet.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zq_store_key_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::filesystem::path publicFile = folder / ReceiptSigner::kPublicKeyFile;
  std::string firstPublicKey;
  for (int run = 0; run < 2; ++run) {
    engine::TestEngine engine;
    // No device storage is passed, so the key folder is all that links the two runs. The purchase
    // left unconfirmed in run 0 is therefore not delivered in run 1, and each run sees exactly one
    // delivery.
    LocalStorePurchasing store(Settings(), nullptr, folder);
    Listener listener;
    store.Initialize({{"gems_100", ProductType::Consumable}}, &listener);
    engine.Step();
    ASSERT_NE(listener.controller, nullptr);
    // Has to sit between initialisation and the first purchase, which creates the key. In run 1
    // the file already exists from run 0, so the check would fail there.
    if (run == 0) EXPECT_FALSE(std::filesystem::exists(folder / ReceiptSigner::kPrivateKeyFile));
    listener.controller->InitiatePurchase("gems_100");
    engine.Step();
    ASSERT_EQ(listener.delivered.size(), 1u);
    auto payload = nlohmann::json::parse(
        nlohmann::json::parse(listener.delivered[0].receipt)["Payload"].get<std::string>());
    ASSERT_TRUE(std::filesystem::exists(publicFile));
    EXPECT_TRUE(
        ReceiptVerifier::FromFile(publicFile)
            .Verify(payload["json"].get<std::string>(), payload["signature"].get<std::string>()))
        << "run " << run;
    // The second run reads the key the first made.
    if (run == 0) firstPublicKey = store.Signer().PublicKeyPem();
    if (run == 1) EXPECT_EQ(store.Signer().PublicKeyPem(), firstPublicKey);
  }
  // The error_code form does not throw, so a failed cleanup does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

TEST_F(LocalStorePurchasingTest, FailedPurchasesReportTheirReason) {
  Initialize();
  // Here scripted is the reason handed to the store and expected is the one the listener should
  // get. They differ for products that cannot be bought: the outcome is set to succeed, yet the
  // purchase fails as ProductUnavailable.
  struct Case {
    std::string product;
    PurchaseOutcome outcome;
    PurchaseFailureReason scripted;
    PurchaseFailureReason expected;
  };
  const std::vector<Case> cases = {
      {"gems_100", PurchaseOutcome::Fails, PurchaseFailureReason::UserCancelled,
       PurchaseFailureReason::UserCancelled},
      {"gems_100", PurchaseOutcome::Fails, PurchaseFailureReason::PaymentDeclined,
       PurchaseFailureReason::PaymentDeclined},
      {"unknown", PurchaseOutcome::Succeeds, PurchaseFailureReason::Unknown,
       PurchaseFailureReason::ProductUnavailable},
      {"not-asked-for", PurchaseOutcome::Succeeds, PurchaseFailureReason::Unknown,
       PurchaseFailureReason::ProductUnavailable},
  };
  for (const Case& c : cases) {
    // Cleared in each round because the comparison below expects exactly one entry, that of the
    // current case.
    listener.failures.clear();
    store.SetNextPurchaseOutcome(c.outcome, c.scripted);
    listener.controller->InitiatePurchase(c.product);
    engine.Step();
    EXPECT_EQ(listener.failures, std::vector<PurchaseFailureReason>{c.expected}) << c.product;
  }
  EXPECT_TRUE(listener.delivered.empty());
  EXPECT_TRUE(store.PendingTransactions().empty());
}

TEST_F(LocalStorePurchasingTest, PendingPurchasesAreDeliveredAgainAfterTheNextInitialize) {
  store.AddPendingPurchase("gems_100");  // left by an earlier run
  // The step that hands over the controller also delivers the purchase left pending, so no further
  // step is needed before the check.
  Initialize();
  ASSERT_EQ(listener.delivered.size(), 1u);
  // Taken as a copy, since clearing the delivered list below would leave a reference dangling.
  const std::string transaction = listener.delivered[0].transactionID;
  // A second purchase of a product still pending is refused, as the store refuses it.
  listener.controller->InitiatePurchase("gems_100");
  engine.Step();
  EXPECT_EQ(listener.failures,
            std::vector<PurchaseFailureReason>{PurchaseFailureReason::ExistingPurchasePending});
  listener.delivered.clear();
  // Must be set before Initialize, because the pending purchase is delivered, and the answer read,
  // during its step.
  listener.answer = PurchaseProcessingResult::Complete;
  Initialize();
  ASSERT_EQ(listener.delivered.size(), 1u);
  EXPECT_EQ(listener.delivered[0].transactionID, transaction);
  EXPECT_TRUE(store.PendingTransactions().empty());  // Complete ended it
  EXPECT_EQ(store.Confirmed(), std::vector<std::string>{transaction});
}

// The device's storage keeps what a killed run left pending; the next run's store delivers it.
TEST(LocalStorePurchasingDeviceStorageTest, APurchaseLeftPendingIsDeliveredByTheNextRunOnce) {
  engine::TestEngine engine;
  // Outlives the three stores below and so plays the device that stays the same while the game
  // restarts.
  std::unique_ptr<engine::Preferences> device = engine::Preferences::InMemory();
  std::string firstTransaction;
  {
    LocalStorePurchasing store(Settings(), Signer(), device.get());
    Listener listener;
    store.Initialize({{"gems_100", ProductType::Consumable}}, &listener);
    engine.Step();
    listener.controller->InitiatePurchase("gems_100");
    engine.Step();
    ASSERT_EQ(listener.delivered.size(), 1u);
    firstTransaction = listener.delivered[0].transactionID;
  }  // killed before the purchase was confirmed
  LocalStorePurchasing next(Settings(), Signer(), device.get());
  Listener listener;
  next.Initialize({{"gems_100", ProductType::Consumable}}, &listener);
  engine.Step();
  ASSERT_EQ(listener.delivered.size(), 1u);
  EXPECT_EQ(listener.delivered[0].transactionID, firstTransaction);
  // No frame is stepped before the third store is built, and this store is still alive then, so
  // recording the confirmation cannot wait for its destruction.
  listener.controller->ConfirmPendingPurchase(listener.delivered[0]);

  // Confirmed: a third run delivers nothing, and its new purchase is a new transaction.
  LocalStorePurchasing third(Settings(), device.get());
  Listener thirdListener;
  third.Initialize({{"gems_100", ProductType::Consumable}}, &thirdListener);
  engine.Step();
  EXPECT_TRUE(thirdListener.delivered.empty());
  thirdListener.controller->InitiatePurchase("gems_100");
  engine.Step();
  ASSERT_EQ(thirdListener.delivered.size(), 1u);
  // Ids must not start over with each store instance, or a new purchase would look like the one
  // already confirmed.
  EXPECT_NE(thirdListener.delivered[0].transactionID, firstTransaction);
}

TEST(LocalStorePurchasingDeviceStorageTest, UnreadableStoredPurchasesAreLoggedAndIgnored) {
  engine::TestEngine engine;
  std::unique_ptr<engine::Preferences> device = engine::Preferences::InMemory();
  // The text breaks off inside the array, so it cannot be parsed as JSON. It is written before the
  // store is built, and the store must then start with nothing pending.
  device->SetString(LocalStorePurchasing::kStorageKey, "{\"pending\": [tru");
  LocalStorePurchasing store(Settings(), Signer(), device.get());
  Listener listener;
  store.Initialize({{"gems_100", ProductType::Consumable}}, &listener);
  engine.Step();
  EXPECT_TRUE(listener.delivered.empty());
  EXPECT_TRUE(store.PendingTransactions().empty());
}

}  // namespace
}  // namespace sdk::purchases
