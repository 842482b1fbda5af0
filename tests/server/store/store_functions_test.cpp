// "PurchaseShopPackageWithCurrency" on the embedded server: a pack of the player's products is
// paid at the server's own price, once, whatever the request carries; a short balance, an
// unknown pack or a malformed request is refused and changes nothing stored.
#include "server/store/store_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class StoreFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override { Start(); }

  Server::EErrorCodes Buy(Json args) {
    return Read<Server::ServerResponse>(Call("PurchaseShopPackageWithCurrency", args)).errorCode;
  }
  Json Pack(const std::string& id) {
    Json args = Version();
    args["packId"] = id;
    return args;
  }
  int32_t Balance(const std::string& id) {
    auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    return -1;
  }
};

TEST_F(StoreFunctionsTest, APackIsPaidAtItsOwnPriceOnce) {
  const int32_t gems = Balance("HC");
  const int32_t coins = Balance("CR");
  // A price or an amount sent along by a client is not read.
  Json args = Pack("cr_pack_small");
  args["costAmount"] = 0;
  args["contentAmount"] = 999999;
  EXPECT_EQ(Buy(args), Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(Balance("HC"), gems - 50);
  EXPECT_EQ(Balance("CR"), coins + 5000);
}

TEST_F(StoreFunctionsTest, RefusalsLeaveTheBalancesAsTheyWere) {
  struct Case {
    const char* name;
    Json args;
  };
  Json noPack = Version();
  const std::vector<Case> cases = {
      {"an unknown pack", Pack("gems_for_free")},
      {"no pack named", noPack},
      // 250 gems a time: the balance runs out before the fourth.
      {"more than the balance", Pack("cr_pack_large")},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "more than the balance") {
      while (Balance("HC") >= 250) ASSERT_EQ(Buy(c.args), Server::EErrorCodes::SUCCESS);
    }
    const int32_t gems = Balance("HC");
    const int32_t coins = Balance("CR");
    EXPECT_NE(Buy(c.args), Server::EErrorCodes::SUCCESS) << c.name;
    EXPECT_EQ(Balance("HC"), gems) << c.name;
    EXPECT_EQ(Balance("CR"), coins) << c.name;
  }
}

}  // namespace
}  // namespace zq
