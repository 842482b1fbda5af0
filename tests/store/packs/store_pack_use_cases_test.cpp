// The store-pack use cases against the embedded server and the store stand-in, bound as the Home
// scene binds them: a pack bought end to end (purchase, its use counted, its tables opened, the
// purchase confirmed, the stock lowered, banners then panels refreshed, the popup told), its
// rewards collected once, and a purchase a kill interrupted delivered again at the next start,
// its rewards restored once with the client's balances equal to the server's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/rewards/consume_pending_rewards_factory.h"
#include "economy/unit_progression/uc_player_units.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/sdk/purchases/local_store_purchasing.h"
#include "server/player/player_state.h"
#include "server/purchases/purchase_functions.h"
#include "startup/composition/economy_scene_bindings.h"
#include "startup/composition/store_scene_bindings.h"
#include "startup/init/init_compatible_version_step.h"
#include "startup/init/init_initial_data_step.h"
#include "startup/init/init_login_step.h"
#include "store/iap/i_iap_popups.h"
#include "store/iap/iap_system.h"
#include "store/iap/playfab_google_store_receipt_validator.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/packs/uc_buy_store_pack.h"
#include "store/packs/uc_collect_store_pack_rewards.h"
#include "store/packs/uc_restore_store_pack_purchase.h"
#include "tests/economy/economy_flow_fixture.h"

namespace zq {
namespace {

constexpr const char* kPack = "starter_pack";

using Log = std::vector<std::string>;

class Popups final : public IIapPopups {
 public:
  void ShowRealMoneyError(const ZqError& error, std::function<void()> onClosed) override {
    errors.push_back(error.errorCode);
    onClosed();
  }
  void ShowGenericSuccess(std::function<void()> onClosed) override {
    ++successes;
    onClosed();
  }
  std::vector<ZqErrorCode> errors;
  int successes = 0;
};

// The in-app purchase system as the use case sees it, writing each call to the log with what
// the server and the store hold at that moment.
class LoggingIap final : public IIapSystem {
 public:
  LoggingIap(std::shared_ptr<IapSystem> real, std::function<std::string()> snapshot, Log& log)
      : real_(std::move(real)), snapshot_(std::move(snapshot)), log_(log) {}
  bool IsBusy() const override { return real_->IsBusy(); }
  void SetIsBusy(bool busy) override { real_->SetIsBusy(busy); }
  Promise<StoreItems>& Initialize(const std::vector<Server::CatalogBundle>& bundles,
                                  const sdk::backend::GetStoreItemsResult& listing) override {
    return real_->Initialize(bundles, listing);
  }
  bool IsInitialized() const override { return real_->IsInitialized(); }
  Promise<>& PurchaseItem(const std::string& id) override {
    log_.push_back("purchase " + id + " " + snapshot_());
    return real_->PurchaseItem(id);
  }
  void ConfirmPendingPurchase(const std::string& id) override {
    log_.push_back("confirm " + id + " " + snapshot_());
    real_->ConfirmPendingPurchase(id);
  }
  using IIapSystem::ConfirmPendingPurchase;
  void ShowPendingPurchases() override { real_->ShowPendingPurchases(); }
  StoreItems FilerItems(const std::vector<const BaseStoreFilter*>& filters) const override {
    return real_->FilerItems(filters);
  }
  ::zq::StoreOffersHelper* StoreOffersHelper() override { return real_->StoreOffersHelper(); }
  ::zq::StorePrefabsInstanceHelper& StorePrefabsInstanceHelper() override {
    return real_->StorePrefabsInstanceHelper();
  }

 private:
  std::shared_ptr<IapSystem> real_;
  std::function<std::string()> snapshot_;
  Log& log_;
};

class LoggingRefresh final : public IUC_UpdateStorePackPanels, public IUC_UpdateStorePacksOnBanner {
 public:
  LoggingRefresh(std::string name, std::function<std::string()> snapshot, Log& log)
      : name_(std::move(name)), snapshot_(std::move(snapshot)), log_(log) {}
  void Update() override { log_.push_back(name_ + " " + snapshot_()); }

 private:
  std::string name_;
  std::function<std::string()> snapshot_;
  Log& log_;
};

class PackPopup final : public IBoughtStorePackOutput, public ICollectStorePackRewardsOutput {
 public:
  PackPopup(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void OnBought(const ShowStorePackOutputData& data) override {
    bought.push_back(data);
    log_.push_back(name_ + " bought");
  }
  void OnClaimed(const std::vector<Server::RewardInfo>& rewards) override {
    claimed.push_back(rewards);
  }
  std::vector<ShowStorePackOutputData> bought;
  std::vector<std::vector<Server::RewardInfo>> claimed;

 private:
  std::string name_;
  Log& log_;
};

class StorePackUseCasesTest : public testing::EconomyFlowFixture {
 protected:
  void SetUp() override {
    EconomyFlowFixture::SetUp();
    PurchaseFunctions::Register(*backend_, folder_ / sdk::purchases::ReceiptSigner::kPublicKeyFile);
    Containers::Project()->Bind<IIapPopups>().FromInstance(popups_);
    DS_Cache_PlayerCurrencies::CanSync = true;
    StartStore();
  }
  void TearDown() override {
    scene_.reset();
    iap_.reset();
    store_.reset();
    DS_Cache_PlayerCurrencies::CanSync = true;
    EconomyFlowFixture::TearDown();
  }

  // The device's store, the purchase system, the pack repository from the server's data, and
  // the Home scene's bindings.
  void StartStore() {
    sdk::PurchasesSettings settings;
    settings.PackageName = "com.zq.client";
    settings.Products = {{kPack, "4.99", "EUR", "4,99 €", "Starter pack"}};
    store_ = std::make_shared<sdk::purchases::LocalStorePurchasing>(
        settings, sdk::purchases::ReceiptSigner::LoadOrCreate(folder_), device_.get());
    iap_ =
        std::make_shared<IapSystem>(store_, std::make_shared<PlayFabGoogleStoreReceiptValidator>());
    const Server::GetInitialDataResponse state = ServerState();
    sdk::backend::GetStoreItemsResult listing;
    ASSERT_TRUE(sdk::backend::FromJson(
        backend_->Title()["stores"][state.products.store.realMoneyStoreId], listing));
    bool ready = false;
    iap_->Initialize(state.catalog.storeBundles, listing).OnSuccess([&](const StoreItems&) {
      ready = true;
    });
    ASSERT_TRUE(engine_.RunUntil([&] { return ready; }, 1.0));

    repository_ = std::make_shared<StorePackEntityRepository>(
        [] { return std::optional<base::TimePoint>(); }, [] { return base::UtcNow(); });
    repository_->SetBundleCatalog(state.catalog.storeBundles);
    repository_->SetStoreConfig(listing);
    repository_->SetIapConfig(store_->Controller().All());
    repository_->SetPackStates(state.storePackState);

    auto project = Containers::Project();
    project->Unbind<IIapSystem>();
    project->Unbind<StorePackEntityRepository>();
    project->Bind<IIapSystem>().FromInstance(std::make_shared<LoggingIap>(
        iap_, [this] { return Snapshot(); }, log_));
    project->Bind<StorePackEntityRepository>().FromInstance(repository_);
    scene_ = std::make_shared<di::Container>(project);
    InstallHomeEconomyBindings(*scene_);
    InstallHomeStoreBindings(*scene_);
    auto banners = std::make_shared<LoggingRefresh>(
        "banners", [this] { return Snapshot(); }, log_);
    auto panels = std::make_shared<LoggingRefresh>(
        "panels", [this] { return Snapshot(); }, log_);
    // The refreshes are recorded here in place of the shop's.
    scene_->Unbind<IUC_UpdateStorePackPanels>();
    scene_->Bind<IUC_UpdateStorePacksOnBanner>().FromInstance(banners);
    scene_->Bind<IUC_UpdateStorePackPanels>().FromInstance(panels);
    scene_->Bind<IBoughtStorePackOutput>().FromInstance(first_);
    scene_->Bind<IBoughtStorePackOutput>().FromInstance(second_);
    scene_->Bind<ICollectStorePackRewardsOutput>().FromInstance(first_);
    Containers::SetScene(scene_);
  }

  // What the server counted, the tables it has still to open, the store's confirmations and the
  // client's remaining stock of the pack.
  std::string Snapshot() {
    Server::GetInitialDataResponse state;
    EXPECT_TRUE(PlayerState::Load(*backend_, backend_->CurrentPlayerId(), state).Ok());
    int32_t used = 0;
    for (const auto& pack : state.storePackState.PacksState) {
      if (pack.Id == kPack) used = pack.UsedCount;
    }
    StorePackEntity* pack = repository_->GetByPackId(kPack);
    return "used=" + std::to_string(used) +
           " tables=" + std::to_string(state.inventory.dropTables.size()) +
           " confirmed=" + std::to_string(store_->Confirmed().size()) +
           " stock=" + std::to_string(pack ? pack->Stock.RemainingStock() : -99);
  }

  int32_t ClientBalance(const std::string& id) {
    int32_t amount = -1;
    ObjectPool::Get<UC_GetPlayerCurrency>()->GetCurrency(id).OnSuccess(
        [&](const std::shared_ptr<PlayerDataCurrency>& c) { amount = c ? c->amount : -1; });
    return amount;
  }

  void BuyAndSettle() {
    const size_t bought = second_->bought.size();
    scene_->Resolve<IUC_BuyStorePack>()->Buy(kPack);
    ASSERT_TRUE(engine_.RunUntil(
        [&] {
          return second_->bought.size() > bought || !fatal_.empty() || !popups_->errors.empty();
        },
        5.0));
  }

  std::unique_ptr<engine::Preferences> device_ = engine::Preferences::InMemory();
  std::shared_ptr<sdk::purchases::LocalStorePurchasing> store_;
  std::shared_ptr<IapSystem> iap_;
  std::shared_ptr<StorePackEntityRepository> repository_;
  std::shared_ptr<di::Container> scene_;
  std::shared_ptr<Popups> popups_ = std::make_shared<Popups>();
  Log log_;
  std::shared_ptr<PackPopup> first_ = std::make_shared<PackPopup>("first", log_);
  std::shared_ptr<PackPopup> second_ = std::make_shared<PackPopup>("second", log_);
};

TEST_F(StorePackUseCasesTest, ABoughtPackIsCountedOpenedConfirmedThenShownInThatOrder) {
  const Server::GetInitialDataResponse before = ServerState();
  BuyAndSettle();
  ASSERT_TRUE(fatal_.empty()) << fatal_[0].ToString();
  ASSERT_TRUE(popups_->errors.empty());
  // The starting state used one of three; the purchase holds one table (dt_silver) until
  // ConsumeRewardsOnInventory opens it, and is confirmed only after both calls.
  EXPECT_EQ(log_,
            (Log{"purchase starter_pack used=1 tables=0 confirmed=0 stock=2",
                 "confirm starter_pack used=2 tables=0 confirmed=0 stock=2",
                 "banners used=2 tables=0 confirmed=1 stock=1",
                 "panels used=2 tables=0 confirmed=1 stock=1", "first bought", "second bought"}));
  ASSERT_EQ(first_->bought.size(), 1u);
  const ShowStorePackOutputData& shown = first_->bought[0];
  EXPECT_EQ(shown.Id, kPack);
  EXPECT_TRUE(shown.IsCollect);
  EXPECT_EQ(shown.RemainingStock, 1);
  EXPECT_EQ(shown.MaxStock, 3);
  EXPECT_EQ(shown.TitleKey, "pack_starter_title");
  EXPECT_EQ(shown.LocalizedPrice, "4,99 €");

  // Granted once by the receipt check, and the store holds nothing pending.
  const Server::GetInitialDataResponse after = ServerState();
  EXPECT_EQ(Balance(after, "HC"), Balance(before, "HC") + 200);
  EXPECT_EQ(Balance(after, "CR"), Balance(before, "CR") + 5000);
  EXPECT_TRUE(store_->PendingTransactions().empty());
  EXPECT_EQ(store_->Confirmed().size(), 1u);
  // The opened table's rewards wait to be collected.
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::MULTIPLE_REWARDS);

  // Use cases are built anew per request.
  EXPECT_NE(scene_->Resolve<IUC_BuyStorePack>(), scene_->Resolve<IUC_BuyStorePack>());
}

TEST_F(StorePackUseCasesTest, APackBoughtDownToNoStockIsNotBoughtAgain) {
  // The starting state used one of three.
  BuyAndSettle();
  BuyAndSettle();
  ASSERT_EQ(second_->bought.size(), 2u);
  EXPECT_EQ(second_->bought[1].RemainingStock, 0);
  EXPECT_FALSE(repository_->GetByPackId(kPack)->IsAvailable());
  const size_t calls = log_.size();
  scene_->Resolve<IUC_BuyStorePack>()->Buy(kPack);
  engine_.RunFor(2.0);
  EXPECT_EQ(log_.size(), calls) << "the store is not asked";
  EXPECT_EQ(store_->Confirmed().size(), 2u);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(StorePackUseCasesTest, CollectingGrantsTheHeldRewardsOnceAndHandsThemToThePopup) {
  BuyAndSettle();
  const Server::GetInitialDataResponse bought = ServerState();
  auto collect = scene_->Resolve<IUC_CollectStorePackRewards>();
  collect->Claim(kPack);
  Settle();
  ASSERT_EQ(first_->claimed.size(), 1u);
  const std::vector<Server::RewardInfo>& rewards = first_->claimed[0];
  ASSERT_FALSE(rewards.empty());
  const Server::GetInitialDataResponse collected = ServerState();
  for (const Server::RewardInfo& reward : rewards) {
    auto currency = reward.ReadDataAs<Server::Currency>();
    ASSERT_TRUE(currency);
    EXPECT_EQ(Balance(collected, currency->Id), Balance(bought, currency->Id) + currency->Amount);
  }
  EXPECT_EQ(collected.resumeRewardInfo.type, Server::ERewardType::NONE);

  // A second claim gets nothing more.
  scene_->Resolve<IUC_CollectStorePackRewards>()->Claim(kPack);
  Settle();
  ASSERT_EQ(first_->claimed.size(), 2u);
  EXPECT_TRUE(first_->claimed[1].empty());
  for (const auto& c : collected.currencies) EXPECT_EQ(Balance(ServerState(), c.Id), c.Value);
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(StorePackUseCasesTest, AFailedPurchaseShowsTheErrorAndChangesNothing) {
  // The player cancels in the platform dialog.
  store_->SetNextPurchaseOutcome(sdk::purchases::PurchaseOutcome::Fails,
                                 sdk::purchases::PurchaseFailureReason::UserCancelled);
  const std::string before = Snapshot();
  BuyAndSettle();
  EXPECT_EQ(popups_->errors, std::vector<ZqErrorCode>{ZqErrorCode::PurchaseCancelledByUser});
  EXPECT_EQ(log_, Log{"purchase starter_pack " + before});
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(first_->bought.empty());
  EXPECT_TRUE(fatal_.empty());
}

TEST_F(StorePackUseCasesTest, AKilledPurchaseIsDeliveredAgainAndItsRewardsRestoredOnce) {
  const Server::GetInitialDataResponse before = ServerState();
  // The store delivers the purchase and the backend grants it; the game is killed before the
  // pack's use case goes on.
  bool validated = false;
  iap_->PurchaseItem(kPack).OnSuccess([&] { validated = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return validated; }, 2.0));
  scene_.reset();
  Containers::SetScene(nullptr);
  iap_.reset();
  store_.reset();
  engine_.RunFrames(5);

  // The next start: the initial data opens the pack's table into held rewards and reports them.
  std::vector<std::unique_ptr<IInitStep>> steps;
  steps.push_back(std::make_unique<InitLoginStep>());
  steps.push_back(std::make_unique<InitCompatibleVersionStep>());
  steps.push_back(std::make_unique<InitInitialDataStep>());
  flow_ = InitFlow::Make(std::move(steps));
  flow_->Start();
  ASSERT_TRUE(engine_.RunUntil([&] { return flow_->State() != InitFlow::EState::Running; }, 10));
  ASSERT_EQ(flow_->State(), InitFlow::EState::Finished) << flow_->Error().ToString();
  StartStore();
  engine_.RunFrames(10);
  // Delivered again, known to the backend as granted: shown as a success, then confirmed.
  EXPECT_EQ(popups_->successes, 1);
  EXPECT_EQ(store_->Confirmed().size(), 1u);
  EXPECT_TRUE(store_->PendingTransactions().empty());

  std::shared_ptr<Server::RewardInfo> pending =
      UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData;
  ASSERT_NE(pending, nullptr);
  ASSERT_TRUE(ConsumePendingRewardsFactory::IsHeldByServer(*pending));
  int restores = 0;
  PendingRewardResumers resumers;
  resumers.multipleRewards = [](const Server::RewardInfo&) { FAIL() << "not the welcome pack"; };
  auto restore = scene_->Resolve<UC_RestoreStorePackPurchase>();
  resumers.storePackRestore = [&](const Server::RewardInfo&) {
    ++restores;
    restore->Restore();
  };
  ConsumePendingRewardsFactory factory(resumers);
  ConsumePendingRewardsParameters parameters;
  ASSERT_TRUE(factory.Create(*pending, parameters).IsSuccess());
  parameters.ButtonCloseCallback();
  Settle();
  EXPECT_EQ(restores, 1);
  EXPECT_TRUE(fatal_.empty());

  // Granted once: the bundle by the receipt, the table's rewards by the restore; the client's
  // balances are the server's.
  const Server::GetInitialDataResponse after = ServerState();
  EXPECT_EQ(Balance(after, "HC"), Balance(before, "HC") + 200);
  EXPECT_GT(Balance(after, "CR"), Balance(before, "CR") + 5000);
  for (const Server::PlayerDataCurrency& c : after.currencies) {
    EXPECT_EQ(ClientBalance(c.Id), c.Value) << c.Id;
  }
  EXPECT_EQ(after.resumeRewardInfo.type, Server::ERewardType::NONE);
  EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>()->rawData, nullptr);

  // Restoring again (nothing held) changes nothing.
  scene_->Resolve<UC_RestoreStorePackPurchase>()->Restore();
  Settle();
  for (const Server::PlayerDataCurrency& c : after.currencies) {
    EXPECT_EQ(ClientBalance(c.Id), c.Value) << c.Id;
  }
}

}  // namespace
}  // namespace zq
