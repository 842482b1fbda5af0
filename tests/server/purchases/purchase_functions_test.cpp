// The title's receipt check on the embedded backend: a genuine receipt grants its bundle once,
// and every other receipt is refused with the service's code and grants nothing.
#include "server/purchases/purchase_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/crypto/sha256.h"
#include "platform/sdk/purchases/receipt_signer.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class PurchaseFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override {
    Start();
    // The store stand-in's own key, made in the data folder; the server reads its public half.
    signer_ = sdk::purchases::ReceiptSigner::LoadOrCreate(backend_->DataFolder());
    ASSERT_TRUE(signer_.HasKey());
  }

  static std::string PurchaseJson(const std::string& productId, const std::string& orderId,
                                  int state = 0) {
    return nlohmann::json{{"orderId", orderId},     {"packageName", "com.zq.client"},
                          {"productId", productId}, {"purchaseTime", 1704067200000},
                          {"purchaseState", state}, {"purchaseToken", "token-" + orderId}}
        .dump();
  }

  sdk::backend::ValidateGooglePlayPurchaseRequest Signed(const std::string& json) {
    sdk::backend::ValidateGooglePlayPurchaseRequest request;
    request.ReceiptJson = json;
    request.Signature = signer_.Sign(json);
    request.CurrencyCode = "EUR";
    request.PurchasePrice = 499;
    return request;
  }

  // The answer: the error code, or 0 for a fulfilment.
  int32_t Validate(const sdk::backend::ValidateGooglePlayPurchaseRequest& request) {
    std::optional<int32_t> code;
    backend_->ValidateGooglePlayPurchase(
        request,
        [&](const sdk::backend::ValidateGooglePlayPurchaseResult& r) {
          code = 0;
          EXPECT_EQ(r.Fulfillments.size(), 1u);
        },
        [&](const sdk::backend::Error& e) { code = e.ErrorCode; });
    transport_.Pump();
    EXPECT_TRUE(code.has_value());
    return code.value_or(-1);
  }

  Server::GetInitialDataResponse State() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Version()));
  }

  static int32_t Balance(const Server::GetInitialDataResponse& state, const std::string& id) {
    for (const auto& c : state.currencies) {
      if (c.Id == id) return c.Value;
    }
    return 0;
  }

  sdk::purchases::ReceiptSigner signer_;
};

TEST_F(PurchaseFunctionsTest, GenuineReceiptGrantsTheBundleOnceAndIsThenRefusedAsUsed) {
  const Server::GetInitialDataResponse before = State();
  const auto request = Signed(PurchaseJson("starter_pack", "GPA.1"));
  EXPECT_EQ(Validate(request), 0);

  const Server::GetInitialDataResponse after = State();
  // starter_pack: HC 200, CR 5000, unit 1003, formation 2001 (owned already), table dt_silver.
  EXPECT_EQ(Balance(after, "HC"), Balance(before, "HC") + 200);
  EXPECT_EQ(Balance(after, "CR"), Balance(before, "CR") + 5000);
  EXPECT_EQ(after.inventory.units.size(), before.inventory.units.size() + 1);
  EXPECT_EQ(after.inventory.formations.size(), before.inventory.formations.size());
  EXPECT_EQ(after.inventory.dropTables.size(), before.inventory.dropTables.size() + 1);
  EXPECT_TRUE(after.usedReceipts.empty()) << "the server's record is not sent";

  EXPECT_EQ(Validate(request), sdk::backend::ErrorCodes::ReceiptAlreadyUsed);
  EXPECT_EQ(Balance(State(), "HC"), Balance(after, "HC"));

  // A second purchase of the same product is a new receipt and is granted.
  EXPECT_EQ(Validate(Signed(PurchaseJson("starter_pack", "GPA.2"))), 0);
  EXPECT_EQ(Balance(State(), "HC"), Balance(after, "HC") + 200);
}

TEST_F(PurchaseFunctionsTest, UsedReceiptsOutliveTheBackend) {
  const auto request = Signed(PurchaseJson("starter_pack", "GPA.7"));
  EXPECT_EQ(Validate(request), 0);
  const int32_t granted = Balance(State(), "HC");
  // The next run: a new backend on the same data folder.
  backend_.reset();
  Start();
  EXPECT_EQ(Validate(request), sdk::backend::ErrorCodes::ReceiptAlreadyUsed);
  EXPECT_EQ(Balance(State(), "HC"), granted);
}

TEST_F(PurchaseFunctionsTest, AReceiptUsedByOnePlayerIsRefusedForAnother) {
  const auto request = Signed(PurchaseJson("starter_pack", "GPA.9"));
  EXPECT_EQ(Validate(request), 0);
  // Another account on the same title replays it.
  backend_.reset();
  Start("content/server", "another-player");
  const int32_t before = Balance(State(), "HC");
  EXPECT_EQ(Validate(request), sdk::backend::ErrorCodes::ReceiptAlreadyUsed);
  EXPECT_EQ(Balance(State(), "HC"), before);
}

TEST_F(PurchaseFunctionsTest, RefusedReceiptsGrantNothing) {
  auto forged = Signed(PurchaseJson("starter_pack", "GPA.3"));
  forged.ReceiptJson = PurchaseJson("starter_pack", "GPA.4");  // signature of another purchase
  auto otherKey = Signed(PurchaseJson("starter_pack", "GPA.5"));
  otherKey.Signature = sdk::purchases::ReceiptSigner::Generate().Sign(otherKey.ReceiptJson);
  auto unsigned_ = Signed(PurchaseJson("starter_pack", "GPA.6"));
  unsigned_.Signature.clear();
  auto huge = Signed(std::string(1 << 20, ' ') + PurchaseJson("starter_pack", "GPA.8"));
  struct Case {
    const char* name;
    sdk::backend::ValidateGooglePlayPurchaseRequest request;
    int32_t code;
  } cases[] = {
      {"forged purchase data", forged, sdk::backend::ErrorCodes::InvalidReceipt},
      {"signed with another key", otherKey, sdk::backend::ErrorCodes::InvalidReceipt},
      {"no signature", unsigned_, sdk::backend::ErrorCodes::InvalidReceipt},
      {"1 MB receipt", huge, sdk::backend::ErrorCodes::InvalidReceipt},
      {"malformed purchase data", Signed("{\"orderId\": \"GPA.9\", \"productId\": "),
       sdk::backend::ErrorCodes::InvalidReceipt},
      {"not an object", Signed("[1,2,3]"), sdk::backend::ErrorCodes::InvalidReceipt},
      {"purchase not completed", Signed(PurchaseJson("starter_pack", "GPA.10", 1)),
       sdk::backend::ErrorCodes::InvalidReceipt},
      {"product the title does not sell", Signed(PurchaseJson("gold_mine", "GPA.11")),
       sdk::backend::ErrorCodes::NoMatchingCatalogItemForReceipt},
  };
  const Server::GetInitialDataResponse before = State();
  for (const Case& c : cases) {
    EXPECT_EQ(Validate(c.request), c.code) << c.name;
  }
  const Server::GetInitialDataResponse after = State();
  for (const char* id : {"HC", "CR", "EN"})
    EXPECT_EQ(Balance(after, id), Balance(before, id)) << id;
  EXPECT_EQ(after.inventory.units.size(), before.inventory.units.size());
  EXPECT_EQ(after.inventory.dropTables.size(), before.inventory.dropTables.size());
}

TEST_F(PurchaseFunctionsTest, TheReportedPriceDoesNotChangeTheGrant) {
  const int32_t before = Balance(State(), "HC");
  auto cheap = Signed(PurchaseJson("starter_pack", "GPA.12"));
  cheap.PurchasePrice = 1;
  cheap.CurrencyCode = "XXX";
  EXPECT_EQ(Validate(cheap), 0);
  EXPECT_EQ(Balance(State(), "HC"), before + 200);
}

TEST_F(PurchaseFunctionsTest, WithoutTheStorePublicKeyEveryReceiptIsRefused) {
  const auto request = Signed(PurchaseJson("starter_pack", "GPA.13"));
  std::filesystem::remove(backend_->DataFolder() / sdk::purchases::ReceiptSigner::kPublicKeyFile);
  EXPECT_EQ(Validate(request), sdk::backend::ErrorCodes::InvalidReceipt);
  // A public key file that holds the private key is not a public key either.
  std::ifstream in(backend_->DataFolder() / sdk::purchases::ReceiptSigner::kPrivateKeyFile);
  std::stringstream privateKey;
  privateKey << in.rdbuf();
  std::ofstream(backend_->DataFolder() / sdk::purchases::ReceiptSigner::kPublicKeyFile)
      << privateKey.str();
  EXPECT_EQ(Validate(request), sdk::backend::ErrorCodes::InvalidReceipt);
}

// The game's shipped files hold no key that signs: a receipt signed, as before, with any text of
// the shipped settings is refused, and the store's private key is nowhere in content/.
TEST_F(PurchaseFunctionsTest, NoKeyInTheShippedFilesSignsAReceipt) {
  std::ifstream in("content/resources/Settings/SdkSettings.json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> values;
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_string()) values.push_back(j.get<std::string>());
    if (!j.is_structured()) return;
    for (const auto& child : j) collect(child);
  };
  collect(nlohmann::json::parse(text.str()));
  ASSERT_FALSE(values.empty());
  const int32_t before = Balance(State(), "HC");
  int order = 100;
  for (const std::string& value : values) {
    auto request = Signed(PurchaseJson("starter_pack", "GPA." + std::to_string(order++)));
    request.Signature = base::crypto::HmacSha256(value, request.ReceiptJson);
    request.Signature = sdk::purchases::ReceiptSigner::Base64(request.Signature);
    EXPECT_EQ(Validate(request), sdk::backend::ErrorCodes::InvalidReceipt) << value;
  }
  EXPECT_EQ(Balance(State(), "HC"), before);

  std::ifstream keyFile(backend_->DataFolder() / sdk::purchases::ReceiptSigner::kPrivateKeyFile);
  std::stringstream key;
  key << keyFile.rdbuf();
  ASSERT_NE(key.str().find("PRIVATE KEY"), std::string::npos);
  for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
    if (!entry.is_regular_file() || entry.file_size() > (8u << 20)) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str().find("PRIVATE KEY"), std::string::npos) << entry.path();
  }
}

TEST_F(PurchaseFunctionsTest, AnOrderGrantedOnceIsRefusedWhateverItsText) {
  EXPECT_EQ(Validate(Signed(PurchaseJson("starter_pack", "GPA.20"))), 0);
  const int32_t granted = Balance(State(), "HC");
  // The same order written out again: other key order, other spacing, a field more.
  const std::string again = nlohmann::json{
      {"purchaseToken", "token-GPA.20"},
      {"productId", "starter_pack"},
      {"orderId", "GPA.20"},
      {"purchaseState", 0},
      {"developerPayload",
       "again"}}.dump(2);
  EXPECT_EQ(Validate(Signed(again)), sdk::backend::ErrorCodes::ReceiptAlreadyUsed);
  // A receipt without an order id cannot be told apart from another and is refused.
  EXPECT_EQ(Validate(Signed(PurchaseJson("starter_pack", ""))),
            sdk::backend::ErrorCodes::InvalidReceipt);
  EXPECT_EQ(Balance(State(), "HC"), granted);
}

TEST_F(PurchaseFunctionsTest, AStorePackBoughtOutIsNotGrantedAgain) {
  // The title's starter pack has a stock of three, one of them used in the starting state.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Validate(Signed(PurchaseJson("starter_pack", "GPA.3" + std::to_string(i)))), 0);
  }
  const Server::GetInitialDataResponse before = State();
  EXPECT_EQ(Validate(Signed(PurchaseJson("starter_pack", "GPA.39"))),
            sdk::backend::ErrorCodes::NoMatchingCatalogItemForReceipt);
  const Server::GetInitialDataResponse after = State();
  EXPECT_EQ(Server::ToJsonText(after), Server::ToJsonText(before));
}

}  // namespace
}  // namespace zq
