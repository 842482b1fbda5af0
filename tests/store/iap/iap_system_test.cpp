// The in-app purchase system against the store stand-in and the embedded backend: a pack is
// bought, its receipt checked and granted by the server once, and confirmed to the store only
// once its result has been shown; replayed, forged and interrupted purchases; the busy flag.
#include "store/iap/iap_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/sdk/purchases/local_store_purchasing.h"
#include "server/player/player_state.h"
#include "server/purchases/purchase_functions.h"
#include "store/iap/i_iap_popups.h"
#include "store/iap/iap_product.h"
#include "store/iap/playfab_apple_store_receipt_validator.h"
#include "store/iap/playfab_google_store_receipt_validator.h"
#include "store/stores/base_store_filter.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/store/iap/dummy_store_receipt_validator.h"

namespace zq {
namespace {

// Which key the store stand-in signs with: its own (the one the server knows), or another.
enum class SigningKey { Own, Unknown };

// Error popups close themselves at once, so whatever waits on onClosed runs inside the call.
// Success popups stay open until the test calls Close(), which leaves time to look at the state
// between the grant and the confirmation.
class RecordingPopups final : public IIapPopups {
 public:
  void ShowRealMoneyError(const ZqError& error, std::function<void()> onClosed) override {
    errors.push_back(error.errorCode);
    onClosed();
  }
  void ShowGenericSuccess(std::function<void()> onClosed) override {
    ++successes;
    pendingClose = std::move(onClosed);
  }
  void Close() {
    // The callback is taken out and the member emptied before it runs, so a callback that opens
    // another success popup keeps its own entry, and a second Close() does nothing.
    auto close = std::move(pendingClose);
    pendingClose = nullptr;
    if (close) close();
  }
  std::vector<ZqErrorCode> errors;
  int successes = 0;
  // Holds the latest success popup only: another success before Close() replaces the callback.
  std::function<void()> pendingClose;
};

// The id "starter_pack" has to match in the store's products, in StarterBundle() and in Listing(),
// since StartRun expects the three together to give exactly one item.
sdk::PurchasesSettings StoreSettings() {
  sdk::PurchasesSettings settings;
  settings.PackageName = "com.zq.client";
  settings.Products = {{"starter_pack", "4.99", "EUR", "4,99 €", "Starter pack"}};
  return settings;
}

Server::CatalogBundle StarterBundle() {
  Server::CatalogBundle bundle;
  bundle.itemId = "starter_pack";
  bundle.itemType = "Bundle";
  // These 200 HC are what the tests add to the balance they read first, and also the amount the
  // filter test sets its minimums around.
  bundle.bundle.BundledVirtualCurrencies = {{"HC", 200}};
  bundle.isStorePack = true;
  return bundle;
}

sdk::backend::GetStoreItemsResult Listing() {
  sdk::backend::GetStoreItemsResult listing;
  sdk::backend::StoreItem item;
  item.ItemId = "starter_pack";
  item.CustomData = sdk::backend::Json{{"Locations", sdk::backend::Json::array()}};
  listing.Store.push_back(item);
  return listing;
}

// The backend, the device's preferences and the recorded popups live as long as the test, while
// StartRun replaces the store and the purchase system. Calling StartRun again therefore acts as a
// restart of the game.
class IapSystemTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // The server checks signatures with the public key from folder_, the same folder StartRun
    // takes the store's own signer from. That shared folder is what makes SigningKey::Own receipts
    // valid.
    PurchaseFunctions::Register(*backend_, folder_ / sdk::purchases::ReceiptSigner::kPublicKeyFile);
    // IapSystem gets no popups through its constructor, so they are bound in the container before
    // StartRun creates it.
    Containers::Project()->Bind<IIapPopups>().FromInstance(popups_);
    LogInForTest();
    // The flag is static and shared by all tests. It is set here and again in TearDown because
    // some tests end with a purchase still open, which leaves it false.
    DS_Cache_PlayerCurrencies::CanSync = true;
  }
  void TearDown() override {
    items_.clear();
    iap_.reset();
    store_.reset();
    DS_Cache_PlayerCurrencies::CanSync = true;
    BackendFixture::TearDown();
  }

  // A start of the game: the device's store and the purchase system, initialised.
  void StartRun(SigningKey storeKey = SigningKey::Own,
                std::shared_ptr<IStorePurchaseReceiptValidator> validator = nullptr) {
    // The old run goes down in reverse order of its creation before the new one is built, so two
    // stores never work on the same device preferences.
    items_.clear();
    iap_.reset();
    store_ = std::make_shared<sdk::purchases::LocalStorePurchasing>(
        StoreSettings(),
        storeKey == SigningKey::Own ? sdk::purchases::ReceiptSigner::LoadOrCreate(folder_)
                                    : sdk::purchases::ReceiptSigner::Generate(),
        device_.get());
    // Without a validator of its own a test gets the Google Play one, which asks the embedded
    // backend.
    iap_ = std::make_shared<IapSystem>(
        store_, validator ? validator : std::make_shared<PlayFabGoogleStoreReceiptValidator>());
    bool ready = false;
    iap_->Initialize({StarterBundle()}, Listing()).OnSuccess([&](const StoreItems& items) {
      items_ = items;
      ready = true;
    });
    ASSERT_TRUE(engine_.RunUntil([&] { return ready; }, 1.0));
    ASSERT_EQ(items_.size(), 1u);
  }

  // Buys the pack and waits for the outcome: none for success, else the error's code.
  std::optional<ZqErrorCode> Buy() {
    // A flag of its own is needed because an empty failure means success, not "no answer yet". On
    // a timeout the result is empty too, but the expectation below has then already failed the
    // test.
    bool settled = false;
    std::optional<ZqErrorCode> failure;
    items_[0]->Purchase().OnSuccess([&] { settled = true; }).OnFail([&](const ZqError& e) {
      failure = e.errorCode;
      settled = true;
    });
    EXPECT_TRUE(engine_.RunUntil([&] { return settled; }, 2.0));
    return failure;
  }

  // Reads the balance from the server's stored player state, not from the client's cache, so a
  // change here proves a real grant. A player with no HC entry counts as 0.
  int32_t ServerHC() {
    Server::GetInitialDataResponse state;
    EXPECT_TRUE(PlayerState::Load(*backend_, backend_->CurrentPlayerId(), state).Ok());
    for (const auto& c : state.currencies) {
      if (c.Id == "HC") return c.Value;
    }
    return 0;
  }

  // The store keeps a raw pointer to these preferences, so they are declared before it and
  // destroyed after it. They also outlast each StartRun, which lets a new store find the purchases
  // an earlier one left pending.
  std::unique_ptr<engine::Preferences> device_ = engine::Preferences::InMemory();
  std::shared_ptr<sdk::purchases::LocalStorePurchasing> store_;
  std::shared_ptr<IapSystem> iap_;
  StoreItems items_;
  std::shared_ptr<RecordingPopups> popups_ = std::make_shared<RecordingPopups>();
};

// Buy() settles as soon as the server has granted the pack. Confirming to the store is a separate
// step that only ApplyBundle() takes here, so the test checks the state on both sides of that
// call.
TEST_F(IapSystemTest, APackIsGrantedOnceAndConfirmedOnlyAfterItsResultWasShown) {
  StartRun();
  const int32_t before = ServerHC();
  EXPECT_FALSE(Buy().has_value());
  EXPECT_EQ(ServerHC(), before + 200);
  // Granted on the server, still pending in the store, and no synchronisation until shown.
  EXPECT_EQ(store_->PendingTransactions().size(), 1u);
  EXPECT_TRUE(store_->Confirmed().empty());
  // The two flags end at different moments: the busy flag drops when the purchase settles, while
  // synchronisation stays off until ApplyBundle().
  EXPECT_FALSE(DS_Cache_PlayerCurrencies::CanSync);
  EXPECT_FALSE(iap_->IsBusy());
  EXPECT_GT(waiting_->shows, 0);

  items_[0]->ApplyBundle();  // the success popup closed
  EXPECT_EQ(store_->Confirmed().size(), 1u);
  EXPECT_TRUE(store_->PendingTransactions().empty());
  EXPECT_TRUE(DS_Cache_PlayerCurrencies::CanSync);
}

TEST_F(IapSystemTest, TheSameReceiptReplayedIsRefusedAsUsed) {
  StartRun();
  // Keep the delivered purchase to replay it.
  std::optional<sdk::purchases::Product> delivered;
  EXPECT_FALSE(Buy().has_value());
  // The purchase has not been applied, so the store still holds the product with its receipt. The
  // copy keeps that receipt for the replay.
  delivered = *store_->Controller().WithID("starter_pack");
  ASSERT_TRUE(delivered->hasReceipt);
  const int32_t granted = ServerHC();

  // Calling a separate validator goes around IapSystem, so neither its busy flag nor its pending
  // purchase can cause the refusal. The promise comes back by reference, so the validator has to
  // stay alive through the wait.
  PlayFabGoogleStoreReceiptValidator validator;
  std::optional<ZqErrorCode> code;
  validator.ValidatePurchaseReceipt(*delivered).OnFail([&](const ZqError& e) {
    code = e.errorCode;
  });
  ASSERT_TRUE(engine_.RunUntil([&] { return code.has_value(); }, 2.0));
  EXPECT_EQ(*code, ZqErrorCode::PurchaseReceiptAlreadyUsed);
  EXPECT_EQ(ServerHC(), granted);
}

TEST_F(IapSystemTest, AForgedReceiptIsRefusedAndGrantsNothing) {
  StartRun(SigningKey::Unknown);
  const int32_t before = ServerHC();
  // Success would come back as an empty optional, which never equals an error code, so this line
  // also fails if the forged receipt is accepted.
  EXPECT_EQ(Buy(), ZqErrorCode::InvalidReceipt);
  EXPECT_EQ(ServerHC(), before);
  EXPECT_FALSE(iap_->IsBusy());
  EXPECT_FALSE(iap_->PurchaseInProgress());
  EXPECT_TRUE(DS_Cache_PlayerCurrencies::CanSync) << "a failed validation ends the purchase";
  // The refused purchase stays pending in this run. It is the redelivery at a later start that
  // confirms it, as AReceiptRefusedForGoodIsConfirmedWithoutAGrant shows.
  EXPECT_TRUE(store_->Confirmed().empty());
}

TEST_F(IapSystemTest, APurchaseInterruptedByAKillIsDeliveredAgainAndGrantedOnce) {
  StartRun();
  const int32_t before = ServerHC();
  // The store delivers the purchase; the game is killed before it hears the backend's answer.
  items_[0]->Purchase();
  // This waits for the store's delivery only, not for the backend. Whether the grant happens
  // before or after the kill is left open, and the checks below accept both.
  ASSERT_TRUE(engine_.RunUntil([&] { return !store_->PendingTransactions().empty(); }, 1.0));
  items_.clear();
  iap_.reset();
  store_.reset();
  // A request already on its way can still reach the backend in these frames, with no client left
  // to hear the answer.
  engine_.RunFrames(5);

  // The next start: the store delivers it again with nobody waiting; it was granted already or
  // is granted now, once.
  StartRun();
  engine_.RunFrames(10);
  EXPECT_EQ(ServerHC(), before + 200);
  // If the grant came before the kill, this run's check finds the receipt used and shows the
  // success popup. If not, this run grants the pack without a popup, and the popup needs one more
  // start.
  if (popups_->successes == 0) {
    // Granted by this run, still pending: a further start shows it as already granted.
    EXPECT_EQ(store_->PendingTransactions().size(), 1u);
    StartRun();
    engine_.RunFrames(10);
  }
  // The count runs on across restarts because StartRun keeps popups_, so 1 means one popup over
  // all the runs so far.
  ASSERT_EQ(popups_->successes, 1);
  EXPECT_TRUE(store_->Confirmed().empty()) << "confirmed only once the popup closes";
  popups_->Close();
  EXPECT_EQ(store_->Confirmed().size(), 1u);
  EXPECT_EQ(ServerHC(), before + 200);

  // One more start shows that the confirmation lasts: a purchase still pending would be delivered
  // again and raise the popup count to 2.
  StartRun();
  engine_.RunFrames(10);
  EXPECT_EQ(popups_->successes, 1) << "nothing left to deliver";
}

TEST_F(IapSystemTest, APendingPurchaseSurvivesAServerErrorAndIsGrantedAtTheNextStart) {
  const int32_t before = ServerHC();
  // The backend answers every validation with a server error for a while.
  backend_->SetGooglePlayPurchaseValidator(
      [](const std::string&, const sdk::backend::ValidateGooglePlayPurchaseRequest&, int64_t) {
        auto outcome = sdk::backend::PurchaseValidationOutcome::Refuse(
            sdk::backend::ErrorCodes::InternalServerError, "InternalServerError", "down");
        // With the 500 the answer reads as a failing server and not as a verdict on the receipt,
        // so Buy() reports PlayFabAPICallError where a bad signature gives InvalidReceipt.
        outcome.error.HttpCode = 500;
        return outcome;
      });
  StartRun();
  EXPECT_EQ(Buy(), ZqErrorCode::PlayFabAPICallError);
  // The next start gets it delivered with nobody waiting, and the server still fails: the paid
  // purchase is kept, not confirmed without a grant.
  StartRun();
  engine_.RunFrames(10);
  EXPECT_TRUE(store_->Confirmed().empty());
  EXPECT_EQ(store_->PendingTransactions().size(), 1u);
  EXPECT_EQ(ServerHC(), before);
  EXPECT_FALSE(iap_->IsBusy());

  // With the server back, a later start grants it once.
  PurchaseFunctions::Register(*backend_, folder_ / sdk::purchases::ReceiptSigner::kPublicKeyFile);
  // Registering the purchase functions again has put the real receipt check back in place of the
  // failing one. The purchase kept since the first run is now delivered and granted.
  StartRun();
  engine_.RunFrames(10);
  EXPECT_EQ(ServerHC(), before + 200);
}

TEST_F(IapSystemTest, AReceiptRefusedForGoodIsConfirmedWithoutAGrant) {
  // Bought with a key the server does not know: refused as invalid, for good.
  StartRun(SigningKey::Unknown);
  EXPECT_EQ(Buy(), ZqErrorCode::InvalidReceipt);
  const int32_t before = ServerHC();
  // The pending purchase comes back with nobody waiting for it. As the refusal is final,
  // confirming it is the only way to stop the store from delivering it at each start; after a
  // server error it must stay pending instead.
  StartRun(SigningKey::Unknown);
  engine_.RunFrames(10);
  EXPECT_EQ(store_->Confirmed().size(), 1u);
  EXPECT_TRUE(store_->PendingTransactions().empty());
  EXPECT_EQ(ServerHC(), before);
}

TEST_F(IapSystemTest, ASecondPurchaseIsRefusedWithoutTouchingTheRunningOne) {
  StartRun();
  // The first purchase never gets an answer, so it is certain to be running when the second one is
  // asked for.
  store_->SetNextPurchaseOutcome(sdk::purchases::PurchaseOutcome::NeverReports);
  // The reference is kept to show that the second call neither resets nor settles the first one's
  // promise. The refusal has to arrive through another promise.
  Promise<>& running = iap_->PurchaseItem("starter_pack");
  std::optional<ZqErrorCode> refused;
  iap_->PurchaseItem("starter_pack").OnFail([&](const ZqError& e) { refused = e.errorCode; });
  // No frame has run since the call, so the refusal comes at once, without asking the store.
  EXPECT_EQ(refused, ZqErrorCode::PurchaseInProgress);
  EXPECT_EQ(running.State(), IBasePromise::EPromiseState::Pending);
  EXPECT_TRUE(iap_->IsBusy());
  EXPECT_TRUE(iap_->PurchaseInProgress());
  EXPECT_FALSE(DS_Cache_PlayerCurrencies::CanSync);
}

TEST_F(IapSystemTest, BusyHandling) {
  using sdk::purchases::PurchaseFailureReason;
  using sdk::purchases::PurchaseOutcome;
  struct Case {
    const char* name;
    PurchaseOutcome outcome;
    // Matters only where the outcome is Fails. Cancelled and unavailable have error codes of their
    // own, while a declined payment falls under the general InAppPurchaseError.
    PurchaseFailureReason reason;
    std::optional<ZqErrorCode> expected;
  } cases[] = {
      {"granted", PurchaseOutcome::Succeeds, PurchaseFailureReason::Unknown, std::nullopt},
      {"cancelled", PurchaseOutcome::Fails, PurchaseFailureReason::UserCancelled,
       ZqErrorCode::PurchaseCancelledByUser},
      {"unavailable", PurchaseOutcome::Fails, PurchaseFailureReason::ProductUnavailable,
       ZqErrorCode::ProductUnavailable},
      {"declined", PurchaseOutcome::Fails, PurchaseFailureReason::PaymentDeclined,
       ZqErrorCode::InAppPurchaseError},
  };
  // This validator fulfils its promise inside the call and sends nothing, so the rows differ only
  // in what the store reports.
  auto validator = std::make_shared<testing::DummyStoreReceiptValidator>();
  StartRun(SigningKey::Own, validator);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_->SetNextPurchaseOutcome(c.outcome, c.reason);
    const int hides = waiting_->hides;
    EXPECT_EQ(Buy(), c.expected);
    EXPECT_FALSE(iap_->IsBusy());
    EXPECT_FALSE(iap_->PurchaseInProgress());
    // Checked for failures only: after a grant, synchronisation stays off until the result has
    // been shown, and that does not happen in this loop.
    if (c.expected) {
      EXPECT_GT(waiting_->hides, hides);
      EXPECT_TRUE(DS_Cache_PlayerCurrencies::CanSync);
    }
    // Nothing here calls ApplyBundle(), so the granted pack is confirmed by hand. Otherwise it
    // would still be pending when the next row buys the same product.
    iap_->ConfirmPendingPurchase("starter_pack");
  }

  // A second tap while a purchase runs is refused and leaves the running purchase's flag set.
  store_->SetNextPurchaseOutcome(PurchaseOutcome::NeverReports);
  items_[0]->Purchase();
  std::optional<ZqErrorCode> refused;
  items_[0]->Purchase().OnFail([&](const ZqError& e) { refused = e.errorCode; });
  EXPECT_EQ(refused, ZqErrorCode::PurchaseInProgress);
  EXPECT_TRUE(iap_->IsBusy());
  // A third tap is refused the same way: no concurrent purchase starts.
  refused.reset();
  items_[0]->Purchase().OnFail([&](const ZqError& e) { refused = e.errorCode; });
  EXPECT_EQ(refused, ZqErrorCode::PurchaseInProgress);
  // Four rows and the one running purchase make 5 requests; the two refused taps never reached the
  // store.
  EXPECT_EQ(store_->PurchaseRequests().size(), std::size(cases) + 1);

  // Busy from a hard-currency purchase: refused, flag kept.
  iap_->SetIsBusy(true);
  EXPECT_TRUE(iap_->IsBusy());
}

TEST_F(IapSystemTest, ADeliveredPurchaseThatFailsTheLocalChecksStaysPending) {
  StartRun();
  // Each of the two products breaks one check only: this one is sold but has no receipt, the other
  // has a receipt but an id that is not sold.
  sdk::purchases::Product noReceipt = *store_->Controller().WithID("starter_pack");
  noReceipt.hasReceipt = false;
  noReceipt.receipt.clear();
  sdk::purchases::Product unknown = noReceipt;
  unknown.definition.id = "not_sold";
  unknown.hasReceipt = true;
  unknown.receipt = "{}";
  for (const auto& product : {noReceipt, unknown}) {
    // Called directly, as the store does on delivery. Pending tells the store to keep the
    // purchase, so a paid one is not lost when the client cannot handle it.
    EXPECT_EQ(iap_->ProcessPurchase(product), sdk::purchases::PurchaseProcessingResult::Pending);
  }
  // Nobody waits on these deliveries, so each failure goes to a popup, one per product.
  EXPECT_EQ(popups_->errors.size(), 2u);
  EXPECT_FALSE(iap_->IsBusy());
}

TEST_F(IapSystemTest, BadReceiptsAndPricesFailBeforeAnythingIsSent) {
  StartRun();
  const int32_t before = ServerHC();
  sdk::purchases::Product base = *store_->Controller().WithID("starter_pack");
  // Nothing has been bought yet, so the flag is set by hand. Otherwise the missing receipt could
  // be the reason for the failure, and not the fault each case is about.
  base.hasReceipt = true;
  auto withReceipt = [&](std::string receipt) {
    sdk::purchases::Product p = base;
    p.receipt = std::move(receipt);
    return p;
  };
  // The receipt itself is well formed here, which leaves the price as the only thing wrong.
  sdk::purchases::Product negative = withReceipt(
      R"({"Store":"GooglePlay","TransactionID":"t","Payload":"{\"json\":\"{}\",\"signature\":\"\"}"})");
  negative.metadata.localizedPrice = "-4.99";
  struct Case {
    const char* name;
    sdk::purchases::Product product;
  } cases[] = {
      {"1 MB receipt", withReceipt(std::string(1 << 20, '{'))},
      {"malformed receipt", withReceipt(R"({"Store":"GooglePlay","Payload":)")},
      {"malformed payload", withReceipt(R"({"Store":"GooglePlay","Payload":"not json"})")},
      {"negative price", negative},
  };
  PlayFabGoogleStoreReceiptValidator validator;
  for (const Case& c : cases) {
    std::optional<ZqErrorCode> code;
    validator.ValidatePurchaseReceipt(c.product).OnFail(
        [&](const ZqError& e) { code = e.errorCode; });
    // No frame runs between the call and this check, so each case has to fail inside the call,
    // before any answer could arrive.
    EXPECT_EQ(code, ZqErrorCode::InAppPurchaseError) << c.name;
  }
  // Had a request gone out after all, these frames would give the server time to act on it before
  // the balance is compared.
  engine_.RunFrames(5);
  EXPECT_EQ(ServerHC(), before);
}

// Keeps one entry for each call, so the size of received tells how many initialisations have
// passed their products on.
class RecordingConfigSink final : public IIapConfigSink {
 public:
  void SetIapConfig(std::vector<sdk::purchases::Product> products) override {
    received.push_back(std::move(products));
  }
  std::vector<std::vector<sdk::purchases::Product>> received;
};

TEST_F(IapSystemTest, TheProductsGoToThePacksAndTheInitialisationWaitsForThePackViews) {
  using Loaded = std::function<void(std::shared_ptr<AP_BaseCurrencyPack>)>;
  // Load requests are only noted here, and the test answers them by hand. That lets it choose
  // whether the store or the views finish first.
  std::vector<std::pair<std::string, Loaded>> loads;
  auto prefabs = std::make_unique<StorePrefabsInstanceHelper>(
      [&](const std::string& bundle, const std::string& name, Loaded loaded) {
        EXPECT_EQ(bundle, "shop");
        loads.emplace_back(name, std::move(loaded));
      });
  // Ownership moves into iap_ below; this pointer stays valid for as long as that system lives.
  StorePrefabsInstanceHelper* views = prefabs.get();
  auto sink = std::make_shared<RecordingConfigSink>();
  store_ = std::make_shared<sdk::purchases::LocalStorePurchasing>(
      StoreSettings(), sdk::purchases::ReceiptSigner::LoadOrCreate(folder_), device_.get());
  iap_ = std::make_shared<IapSystem>(store_, std::make_shared<PlayFabGoogleStoreReceiptValidator>(),
                                     sink, std::move(prefabs));
  sdk::backend::GetStoreItemsResult listing = Listing();
  // With a probability of 1 the offer is shown whatever the random source gives, so the seed used
  // further down does not matter.
  listing.MarketingData.Metadata =
      sdk::backend::Json::parse(R"({"LocationsConfig":[{"Id":"Shop","ShowOfferProbability":1}]})");
  bool ready = false;
  iap_->Initialize({StarterBundle()}, listing).OnSuccess([&](const StoreItems& items) {
    items_ = items;
    ready = true;
  });
  engine_.RunFrames(5);
  // The store is ready and its products went to the packs; the views are not loaded yet.
  EXPECT_TRUE(iap_->IsInitialized());
  ASSERT_EQ(sink->received.size(), 1u);
  ASSERT_EQ(sink->received[0].size(), 1u);
  EXPECT_EQ(sink->received[0][0].definition.id, "starter_pack");
  EXPECT_FALSE(ready);
  // The standard view first, then the offer one; a view that cannot be loaded ends the wait too.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].first, "ShopItem");
  loads[0].second(nullptr);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1].first, "ShopItemOffer");
  EXPECT_FALSE(ready);
  loads[1].second(nullptr);
  EXPECT_TRUE(ready);
  EXPECT_TRUE(views->IsInitialized());
  ASSERT_EQ(items_.size(), 1u);
  EXPECT_EQ(views->Create(items_[0], nullptr), nullptr) << "no template, no view";

  // The offer roll comes from the marketing block; the filters run in turn.
  ASSERT_NE(iap_->StoreOffersHelper(), nullptr);
  iap_->StoreOffersHelper()->Initialize(StorePlacement::Shop,
                                        std::make_shared<SeededStoreRandom>(7));
  EXPECT_TRUE(iap_->StoreOffersHelper()->IsCurrentOfferEnabled(StorePlacement::Shop));
  const MinHardCurrencyFilter above100(100);
  const MinHardCurrencyFilter above200(200);
  // The pack holds 200 HC: it passes the minimum of 100 but not that of 200, so the limit itself
  // is excluded. A pack has to pass every filter in the list, and an empty list lets it through.
  EXPECT_EQ(iap_->FilerItems({&above100}).size(), 1u);
  EXPECT_EQ(iap_->FilerItems({&above100, &above200}).size(), 0u);
  EXPECT_EQ(iap_->FilerItems({}).size(), 1u);

  // A second initialisation waits for the views it loads again.
  bool again = false;
  iap_->Initialize({StarterBundle()}, listing).OnSuccess([&](const StoreItems&) { again = true; });
  engine_.RunFrames(5);
  EXPECT_FALSE(again);
  EXPECT_FALSE(views->IsInitialized());
  ASSERT_EQ(loads.size(), 3u);
  loads[2].second(nullptr);
  ASSERT_EQ(loads.size(), 4u);
  loads[3].second(nullptr);
  EXPECT_TRUE(again);
  EXPECT_EQ(sink->received.size(), 2u);

  // Views that answer before the store does wait for the store's new answer.
  bool third = false;
  iap_->Initialize({StarterBundle()}, listing).OnSuccess([&](const StoreItems&) { third = true; });
  // No frame has run since Initialize, so the store has not answered yet. Answering loads[4] asks
  // for the second view, which becomes loads[5].
  ASSERT_EQ(loads.size(), 5u);
  loads[4].second(nullptr);
  loads[5].second(nullptr);
  EXPECT_FALSE(third);
  engine_.RunFrames(5);
  EXPECT_TRUE(third);
  EXPECT_EQ(sink->received.size(), 3u);
}

TEST_F(IapSystemTest, TheAppStoreValidatorHasTheSameReceiptCheckedOnce) {
  // The first purchase runs through the whole system with the App Store validator; the later
  // checks call that validator directly.
  StartRun(SigningKey::Own, std::make_shared<PlayFabAppleStoreReceiptValidator>());
  const int32_t before = ServerHC();
  EXPECT_FALSE(Buy().has_value());
  EXPECT_EQ(ServerHC(), before + 200);
  const sdk::purchases::Product delivered = *store_->Controller().WithID("starter_pack");

  auto validate = [&](const sdk::purchases::Product& product) {
    // A fresh validator for each call, kept alive by this scope until its promise has settled.
    PlayFabAppleStoreReceiptValidator validator;
    std::optional<ZqErrorCode> code;
    bool settled = false;
    validator.ValidatePurchaseReceipt(product)
        .OnSuccess([&](const sdk::purchases::Product&) { settled = true; })
        .OnFail([&](const ZqError& e) {
          code = e.errorCode;
          settled = true;
        });
    EXPECT_TRUE(engine_.RunUntil([&] { return settled; }, 2.0));
    return code;
  };
  EXPECT_EQ(validate(delivered), ZqErrorCode::PurchaseReceiptAlreadyUsed);
  sdk::purchases::Product unreadable = delivered;
  unreadable.receipt = "not a receipt";
  // An unreadable receipt counts as InvalidReceipt here, while the Google Play validator reports
  // malformed ones as InAppPurchaseError.
  EXPECT_EQ(validate(unreadable), ZqErrorCode::InvalidReceipt);
  sdk::purchases::Product forged = delivered;
  forged.receipt = R"({"Store":"AppleAppStore","Payload":"{\"json\":\"{}\",\"signature\":\"x\"}"})";
  EXPECT_EQ(validate(forged), ZqErrorCode::InvalidReceipt);
  // Four validations in all, counting the one inside Buy(), and a single grant of 200.
  EXPECT_EQ(ServerHC(), before + 200);
}

// Digits past the cents are cut and not rounded: "4.999" gives 499, not 500. A missing digit
// counts as zero, so "12.5" gives 1250. 99999999999 does not fit in 32 bits and gives no value
// instead of a wrapped one, as do negative, empty and unreadable texts.
TEST(PriceInCentsTest, TruncatesTheDecimalPrice) {
  struct Case {
    const char* text;
    std::optional<uint32_t> cents;
  } cases[] = {{"0.99", 99},       {"4.999", 499},          {"5", 500},
               {"12.5", 1250},     {"-1", std::nullopt},    {"abc", std::nullopt},
               {"", std::nullopt}, {"1.2.3", std::nullopt}, {"99999999999", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayFabGoogleStoreReceiptValidator::PriceInCents(c.text), c.cents) << c.text;
  }
}

}  // namespace
}  // namespace zq
