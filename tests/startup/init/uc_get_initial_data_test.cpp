#include "startup/init/uc_get_initial_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/content/ds_cache_content.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "frame/locator/unique_instance_locator.h"
#include "records/record.h"
#include "startup/init/data_caches_installer.h"
#include "store/packs/store_pack_entity_repository.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

class UC_GetInitialDataTest : public testing::BackendFixture {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    UniqueInstanceLocator::UnregisterClassBuilder<IDS_Cache_PlayerCurrencies>();
    BackendFixture::TearDown();
  }
};

TEST_F(UC_GetInitialDataTest, ThePromiseSettlesOnlyOnceTheGlobalConfigurationIsStored) {
  MakeBackend();
  LogInForTest();
  InstallDataCaches(*Containers::Project());
  auto global = Containers::Resolve<DS_Cache_GlobalConfiguration>();
  bool storedWhenSettled = false;
  bool settled = false;
  ObjectPool::Get<UC_GetInitialData>()
      ->GetInitialData()
      .OnSuccess([&] {
        settled = true;
        storedWhenSettled = global->GetAssetBundlesConfiguration() != nullptr;
      })
      .OnFail([&](const ZqError& e) { ADD_FAILURE() << e.ToString(); });
  ASSERT_TRUE(engine_.RunUntil([&] { return settled; }, 5.0));
  EXPECT_TRUE(storedWhenSettled);
  // The shipped starting state holds a drop table: opened once, with the waiting screen.
  EXPECT_EQ(waiting_->shows, 1);
}

TEST_F(UC_GetInitialDataTest, TheStorePacksGetTheirBundlesAndUseFromTheLoad) {
  MakeBackend();
  LogInForTest();
  InstallDataCaches(*Containers::Project());
  auto packs = std::make_shared<StorePackEntityRepository>(
      [] { return std::optional<base::TimePoint>(); }, [] { return base::UtcNow(); });
  Containers::Project()->Bind<StorePackEntityRepository>().FromInstance(packs);
  // The real-money store's listing, as the store hands it over.
  sdk::backend::GetStoreItemsResult listing;
  ASSERT_TRUE(sdk::backend::FromJson(backend_->Title()["stores"]["store_rm_v3"], listing));
  packs->SetStoreConfig(listing);
  ASSERT_TRUE(packs->GetAll().empty()) << "no bundles before the load";

  bool settled = false;
  ObjectPool::Get<UC_GetInitialData>()
      ->GetInitialData()
      .OnSuccess([&] { settled = true; })
      .OnFail([&](const ZqError& e) { ADD_FAILURE() << e.ToString(); });
  ASSERT_TRUE(engine_.RunUntil([&] { return settled; }, 5.0));
  // The shipped title sells three packs, in the listing's order; the starter pack has a stock
  // of three of which the player used one.
  const std::vector<StorePackEntity*> all = packs->GetAll();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->Id, "starter_pack");
  EXPECT_EQ(all[1]->Id, "weekly_pack");
  EXPECT_EQ(all[2]->Id, "season_pack");
  EXPECT_EQ(all[0]->Stock.UsedStock, 1);
  EXPECT_EQ(all[0]->Stock.RemainingStock(), 2);

  // A pack bought in this run stays bought when the repository builds its packs again.
  all[0]->Buy();
  packs->SetIapConfig({});
  EXPECT_EQ(packs->GetByPackId("starter_pack")->Stock.UsedStock, 2);
}

TEST_F(UC_GetInitialDataTest, ACallThatFailsAtOnceStillReachesTheCaller) {
  // No backend connection: the call fails before it is sent, inside GetInitialData.
  Containers::Reset();
  Containers::SetProject(std::make_shared<di::Container>());
  std::vector<ZqError> failures;
  ObjectPool::Get<UC_GetInitialData>()
      ->GetInitialData()
      .OnSuccess([] { ADD_FAILURE() << "no reply can have arrived"; })
      .OnFail([&](const ZqError& e) { failures.push_back(e); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].errorCode, ZqErrorCode::ExecuteCloudScriptError);
  // Back to the pool afterwards, ready for the next load.
  engine_.RunFor(0.5);
  ObjectPool::Get<UC_GetInitialData>()->GetInitialData().OnFail(
      [&](const ZqError& e) { failures.push_back(e); });
  EXPECT_EQ(failures.size(), 2u);
}

}  // namespace
}  // namespace zq
