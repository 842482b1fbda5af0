#include "startup/init/uc_get_initial_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "backend/content/ds_cache_content.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/records/record.h"
#include "frame/locator/unique_instance_locator.h"
#include "startup/init/data_caches_installer.h"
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

}  // namespace
}  // namespace zq
