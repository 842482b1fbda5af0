// The shop's store set-up: both stores start side by side and may answer in either order; the
// use case settles once both have answered, fulfilled only when both are ready.
#include "screens/shop/uc_real_money_initialize_store.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

// A store whose answer the test gives by hand. Init only counts the call and hands out a pending
// promise, which stays open until the test fulfils it or reports a failure on it.
class ManualStore final : public IStore {
 public:
  explicit ManualStore(std::string type) : type_(std::move(type)) {}
  Promise<>& Init() override {
    ++inits;
    // Cleared before it is handed out, so that a second Init would not return a promise that an
    // earlier answer has settled.
    promise.Reset();
    return promise;
  }
  const std::string& CatalogId() const override { return catalog_; }
  const std::string& StoreType() const override { return type_; }
  // Never moves on, even after an answer, so what the tests see can only come from the promises.
  StoreState State() const override { return StoreState::RetrievingItems; }

  Promise<> promise;
  int inits = 0;

 private:
  std::string catalog_ = "MAIN_CATALOG";
  std::string type_;
};

// Hands out the same two stores at each request, so a test can reach the very store the use case
// started. A type other than "HC" gets the real-money one.
class ManualStores final : public IStoreService {
 public:
  std::shared_ptr<IStore> GetStore(const std::string&, const std::string& type,
                                   const std::string& storeId) override {
    // Kept by type, a later request overwriting the earlier; this is how the test checks that the
    // id in the products reaches the "RM" store.
    ids[type] = storeId;
    return type == "HC" ? std::static_pointer_cast<IStore>(hc) : rm;
  }
  void Reset() override {}

  std::shared_ptr<ManualStore> hc = std::make_shared<ManualStore>("HC");
  std::shared_ptr<ManualStore> rm = std::make_shared<ManualStore>("RM");
  std::map<std::string, std::string> ids;
};

class InitializeStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto products = std::make_shared<Server::Products>();
    Server::ShopCurrencyPackData pack;
    pack.packId = "cr_pack_small";
    products->store.virtualMoney.push_back(pack);
    products->store.realMoneyStoreId = "store_rm_v3";
    // Put straight into the cache, so the use case finds its products without a backend request.
    UniqueInstanceLocator::GetClass<DS_Cache_Product>()->_products = products;
  }
  void TearDown() override {
    // The pool and the located instances outlive a test; without this the products and packs of
    // one test would still be there in the next.
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
  }

  engine::TestEngine engine_;
  std::shared_ptr<ManualStores> stores_ = std::make_shared<ManualStores>();
};

TEST_F(InitializeStoreTest, SettlesOnceBothStoresAnswerInEitherOrder) {
  struct Case {
    const char* name;
    bool hcFirst;
    bool hcOk;
    bool rmOk;
  };
  // For example "HC fails first" is {true, false, true}: HC reports its failure and nothing
  // settles yet, then RM is fulfilled and the use case fails once.
  const std::vector<Case> cases = {
      {"both ready, HC first", true, true, true}, {"both ready, RM first", false, true, true},
      {"HC fails first", true, false, true},      {"HC fails last", false, false, true},
      {"RM fails first", false, true, false},     {"RM fails last", true, true, false},
      {"both fail", true, false, false},
  };
  for (const Case& c : cases) {
    // New stores for each case, so that the counts of starts begin at 0 and neither promise has an
    // answer from the case before.
    stores_ = std::make_shared<ManualStores>();
    auto useCase = ObjectPool::Get<UC_RealMoneyInitializeStore>();
    int fulfilled = 0;
    int failed = 0;
    // Counters rather than flags: a use case that settled twice, say once per failed store, would
    // show as 2.
    useCase->Init(stores_).OnSuccess([&] { ++fulfilled; }).OnFail([&](const ZqError&) {
      ++failed;
    });
    // The packs are stored first; both stores start at once, with the products' store id.
    ASSERT_EQ(stores_->hc->inits, 1) << c.name;
    ASSERT_EQ(stores_->rm->inits, 1) << c.name;
    EXPECT_EQ(stores_->ids["RM"], "store_rm_v3");
    // The cache is not cleared between the cases, so a size of 1 in every round also shows that a
    // repeated set-up replaces the packs and does not append them.
    EXPECT_EQ(UniqueInstanceLocator::GetClass<DS_Cache_Title_Store>()->shopPackages.size(), 1u);
    auto answer = [](ManualStore& store, bool ok) {
      if (ok) {
        store.promise.Fulfill();
      } else {
        store.promise.ReportFail(ZqError(ZqErrorCode::IapNoProductsAvailable));
      }
    };
    // The store and its result are chosen by the same flag. With hcFirst false, RM answers here
    // with rmOk and HC answers below with hcOk.
    answer(c.hcFirst ? *stores_->hc : *stores_->rm, c.hcFirst ? c.hcOk : c.rmOk);
    EXPECT_EQ(fulfilled + failed, 0) << c.name << ": settled with one store still out";
    // The other store of the pair, with its own result.
    answer(c.hcFirst ? *stores_->rm : *stores_->hc, c.hcFirst ? c.rmOk : c.hcOk);
    const bool ok = c.hcOk && c.rmOk;
    EXPECT_EQ(fulfilled, ok ? 1 : 0) << c.name;
    EXPECT_EQ(failed, ok ? 0 : 1) << c.name;
    engine_.Tick(1.f);
  }
}

// The failure is expected by the time Init and OnFail have returned: no frame is run before the
// check.
TEST_F(InitializeStoreTest, NoProductsFailsWithoutStartingAStore) {
  UniqueInstanceLocator::GetClass<DS_Cache_Product>()->_products.reset();
  int failed = 0;
  ObjectPool::Get<UC_RealMoneyInitializeStore>()->Init(stores_).OnFail(
      [&](const ZqError&) { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(stores_->hc->inits + stores_->rm->inits, 0);
}

}  // namespace
}  // namespace zq
