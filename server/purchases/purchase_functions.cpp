/*
 * Checks signed store receipts and grants the bundle they paid for. Both validators meet in
 * ValidateGooglePlay, since ValidateIOS only unpacks its payload into the other request's shape.
 * From there a receipt passes size, signature, content, catalog, reuse and stock checks before
 * Grant changes a copy of the player's state in memory. One save then stores the goods together
 * with the receipt's digest, and the title-wide record follows it. Until that save, a failure
 * leaves the stored player as it was.
 */
#include "server/purchases/purchase_functions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "base/crypto/sha256.h"
#include "platform/engine/log/log.h"
#include "platform/sdk/purchases/receipt_signer.h"
#include "server/player/player_state.h"
#include "server/player/store_pack_holdings.h"
#include "server/store/store_pack_functions.h"

namespace zq {

namespace {

namespace ErrorCodes = sdk::backend::ErrorCodes;
using sdk::backend::PurchaseValidationOutcome;

// Used where the receipt itself is at fault: its size, form, signature or purchase state.
PurchaseValidationOutcome InvalidReceipt(std::string message) {
  return PurchaseValidationOutcome::Refuse(ErrorCodes::InvalidReceipt, "InvalidReceipt",
                                           std::move(message));
}

// Used when the player's state cannot be loaded, granted to or saved, rather than for a bad
// receipt; the HTTP fields are therefore set to a server failure.
PurchaseValidationOutcome ServerError(std::string message) {
  PurchaseValidationOutcome outcome = PurchaseValidationOutcome::Refuse(
      ErrorCodes::InternalServerError, "InternalServerError", std::move(message));
  outcome.error.HttpCode = 500;
  outcome.error.HttpStatus = "InternalServerError";
  return outcome;
}

// The fields of the purchase data the check reads.
struct PurchaseData {
  std::string orderId;
  std::string productId;
  // Zero is the state that gets granted, so the default must be something else: data that was
  // never filled in cannot pass as a completed purchase.
  int32_t purchaseState = -1;
};

bool ReadPurchaseData(const std::string& text, PurchaseData& out) {
  // With exceptions off, malformed text gives a discarded value, which is not an object, so it
  // fails the next test instead of throwing.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return false;
  auto orderId = json.find("orderId");
  auto productId = json.find("productId");
  auto state = json.find("purchaseState");
  if (orderId == json.end() || !orderId->is_string() || productId == json.end() ||
      !productId->is_string() || state == json.end() || !state->is_number_integer()) {
    return false;
  }
  out.orderId = orderId->get<std::string>();
  out.productId = productId->get<std::string>();
  const int64_t value = state->get<int64_t>();
  // The range is tested in 64 bits before narrowing. Cut to 32 bits, 4294967296 would become 0 and
  // read as a completed purchase; here it becomes -1.
  out.purchaseState = value >= 0 && value <= 2 ? static_cast<int32_t>(value) : -1;
  // An empty order id must not pass, because all such receipts would share one digest and the
  // first would use up the rest.
  return !out.productId.empty() && !out.orderId.empty();
}

// What a receipt is known by once granted: a digest of its order id, so that the same order
// written out again (other spacing, other key order, other fields) is the same receipt.
std::string ReceiptDigest(const std::string& orderId) {
  // The prefix is part of each stored digest. Changing it would make receipts that were already
  // granted look new.
  const std::array<uint8_t, 32> digest = base::crypto::Sha256("order:" + orderId);
  return base::crypto::Hex(
      std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

// Adds the bundle's contents to `state`; false (state unusable) when a balance would overflow.
bool Grant(sdk::backend::LocalBackend& backend, const Server::CatalogBundle& bundle,
           int64_t nowMillis, Server::GetInitialDataResponse& state, std::string& why) {
  // Contents are added one after another, so a false return can leave `state` partly changed. The
  // caller must then drop it without saving, as ValidateGooglePlay does.
  for (const auto& currency : bundle.bundle.BundledVirtualCurrencies) {
    if (currency.Key.empty() || currency.Value < 0) {
      why = "Bundle " + bundle.itemId + " gives " + std::to_string(currency.Value) + " of '" +
            currency.Key + "'";
      return false;
    }
    auto balance =
        std::find_if(state.currencies.begin(), state.currencies.end(),
                     [&](const Server::PlayerDataCurrency& c) { return c.Id == currency.Key; });
    if (balance == state.currencies.end()) {
      state.currencies.push_back(Server::PlayerDataCurrency{currency.Key, 0, 0, 0});
      // The iterator is taken again because push_back may have moved the list's storage.
      balance = state.currencies.end() - 1;
    }
    // Added in 64 bits so the limit can be tested: 2,147,483,600 plus 100 is 2,147,483,700, above
    // the 2,147,483,647 a balance can hold, and the grant stops.
    const int64_t total = int64_t{balance->Value} + int64_t{currency.Value};
    if (total > std::numeric_limits<int32_t>::max()) {
      why = "The bundle would take " + currency.Key + " past its largest balance";
      return false;
    }
    balance->Value = static_cast<int32_t>(total);
    balance->LastChangeTime = nowMillis;
  }
  for (const std::string& itemId : bundle.bundle.BundledItems) {
    // The bundle names bare ids, so the catalog has to tell which kind of item each one is.
    const bool isUnit = std::any_of(state.catalog.units.begin(), state.catalog.units.end(),
                                    [&](const auto& unit) { return unit.itemId == itemId; });
    const bool isFormation =
        std::any_of(state.catalog.formations.begin(), state.catalog.formations.end(),
                    [&](const auto& formation) { return formation.itemId == itemId; });
    // The title's unit and formation ids overlap; a formation id names the formation.
    if (isFormation) {
      // A formation is held once. One the player already owns is passed over without an error, and
      // the rest of the bundle is still granted.
      const bool owned =
          std::any_of(state.inventory.formations.begin(), state.inventory.formations.end(),
                      [&](const auto& formation) { return formation.itemId == itemId; });
      if (!owned) {
        state.inventory.formations.push_back({backend.Store().NewId(), "Formation", itemId});
      }
    } else if (isUnit) {
      // Units are not checked for ownership: each listing adds a new instance with its own id, at
      // the starting level, metal, frame and star.
      Server::InventoryUnit unit;
      unit.itemInstanceId = backend.Store().NewId();
      unit.itemType = "Unit";
      unit.itemId = itemId;
      unit.customData.level = 1;
      unit.customData.metal = Server::EMetalType::BRONZE;
      unit.customData.frame = Server::EMetalType::BRONZE;
      unit.customData.star = 1;
      state.inventory.units.push_back(std::move(unit));
    } else {
      // An unknown item is logged and skipped, so it does not cost the player the rest of a paid
      // bundle.
      engine::Log::Warning("Purchases: bundle " + bundle.itemId + " lists item " + itemId +
                           ", which the catalog does not hold; not granted");
    }
  }
  // The tables are not rolled here. Each becomes an inventory item with its own instance id, which
  // the caller needs to tie it to a store pack.
  for (const std::string& table : bundle.bundle.BundledResultTables) {
    Server::DropTableSmallInventoryItem drop;
    drop.itemInstanceId = backend.Store().NewId();
    drop.itemType = "DropTable";
    drop.itemId = table;
    state.inventory.dropTables.push_back(std::move(drop));
  }
  return true;
}

}  // namespace

void PurchaseFunctions::Register(sdk::backend::LocalBackend& backend,
                                 std::filesystem::path publicKeyFile) {
  // The validators keep a bare pointer to the backend they are set on, so it must stay at the same
  // address while they can be called. Each holds its own copy of the key path.
  sdk::backend::LocalBackend* target = &backend;
  backend.SetGooglePlayPurchaseValidator(
      [target, publicKeyFile](const std::string& playerId,
                              const sdk::backend::ValidateGooglePlayPurchaseRequest& request,
                              int64_t nowMillis) {
        return ValidateGooglePlay(*target, publicKeyFile, playerId, request, nowMillis);
      });
  backend.SetIOSReceiptValidator(
      [target, publicKeyFile](const std::string& playerId,
                              const sdk::backend::ValidateIOSReceiptRequest& request,
                              int64_t nowMillis) {
        return ValidateIOS(*target, publicKeyFile, playerId, request, nowMillis);
      });
}

PurchaseValidationOutcome PurchaseFunctions::ValidateIOS(
    sdk::backend::LocalBackend& backend, const std::filesystem::path& publicKeyFile,
    const std::string& playerId, const sdk::backend::ValidateIOSReceiptRequest& request,
    int64_t nowMillis) {
  // The whole payload is bounded before it is parsed; ValidateGooglePlay then bounds the receipt
  // and the signature separately.
  if (request.ReceiptData.size() > kMaxReceiptBytes + kMaxSignatureBytes + 64) {
    return InvalidReceipt("Receipt too large (" + std::to_string(request.ReceiptData.size()) +
                          " bytes)");
  }
  nlohmann::json payload =
      nlohmann::json::parse(request.ReceiptData, nullptr, /*allow_exceptions=*/false);
  // The contains tests must come first, because indexing a non-const JSON object with a missing
  // key would insert it.
  if (!payload.is_object() || !payload.contains("json") || !payload["json"].is_string() ||
      !payload.contains("signature") || !payload["signature"].is_string()) {
    return InvalidReceipt("The receipt data cannot be read");
  }
  sdk::backend::ValidateGooglePlayPurchaseRequest same;
  // The inner receipt stays as text and is not parsed and written out again, since the signature
  // is checked over these exact characters.
  same.ReceiptJson = payload["json"].get<std::string>();
  same.Signature = payload["signature"].get<std::string>();
  same.CurrencyCode = request.CurrencyCode;
  // A negative price leaves the field unset, so it is logged as "no price". Converted directly, -1
  // would turn into 4294967295.
  if (request.PurchasePrice >= 0) same.PurchasePrice = static_cast<uint32_t>(request.PurchasePrice);
  same.CatalogVersion = request.CatalogVersion;
  return ValidateGooglePlay(backend, publicKeyFile, playerId, same, nowMillis);
}

PurchaseValidationOutcome PurchaseFunctions::ValidateGooglePlay(
    sdk::backend::LocalBackend& backend, const std::filesystem::path& publicKeyFile,
    const std::string& playerId, const sdk::backend::ValidateGooglePlayPurchaseRequest& request,
    int64_t nowMillis) {
  if (request.ReceiptJson.size() > kMaxReceiptBytes ||
      request.Signature.size() > kMaxSignatureBytes) {
    return InvalidReceipt("Receipt too large (" + std::to_string(request.ReceiptJson.size()) +
                          " bytes)");
  }
  // The verifier is built from the file on each call, so a key put in place later is picked up
  // without registering again.
  const sdk::purchases::ReceiptVerifier verifier =
      sdk::purchases::ReceiptVerifier::FromFile(publicKeyFile);
  if (!verifier.HasKey()) {
    engine::Log::Warning("Purchases: no store public key at " + publicKeyFile.string() +
                         "; the receipt is refused");
  }
  // Verification comes before the receipt is parsed, so its order and product ids reach the log
  // and the checks below only once the signature holds. A missing key refuses every receipt.
  if (!verifier.HasKey() || request.ReceiptJson.empty() ||
      !verifier.Verify(request.ReceiptJson, request.Signature)) {
    return InvalidReceipt("The receipt's signature does not verify");
  }
  PurchaseData data;
  if (!ReadPurchaseData(request.ReceiptJson, data)) {
    return InvalidReceipt("The receipt's purchase data cannot be read");
  }
  // What the client says it paid is for the record only; the title's bundle decides the grant.
  engine::Log::Info("Purchases: receipt " + data.orderId + " for " + data.productId +
                    ", client reports " +
                    (request.PurchasePrice ? std::to_string(*request.PurchasePrice) : "no price") +
                    " " + request.CurrencyCode);
  // Only state 0 goes on; 1, 2 and the -1 of an out-of-range value stop here, after the log line,
  // so these attempts are recorded too.
  if (data.purchaseState != 0) {
    return InvalidReceipt("The receipt's purchase is not completed");
  }

  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(backend, playerId, state); !loaded.Ok()) {
    return ServerError(loaded.reason);
  }
  // The receipt's product id must equal the bundle's item id in the catalog that was loaded with
  // the player's state.
  auto bundle =
      std::find_if(state.catalog.storeBundles.begin(), state.catalog.storeBundles.end(),
                   [&](const Server::CatalogBundle& b) { return b.itemId == data.productId; });
  if (bundle == state.catalog.storeBundles.end()) {
    return PurchaseValidationOutcome::Refuse(
        ErrorCodes::NoMatchingCatalogItemForReceipt, "NoMatchingCatalogItemForReceipt",
        "No catalog item matches the receipt's product " + data.productId);
  }
  const std::string digest = ReceiptDigest(data.orderId);
  // A receipt grants once, title-wide: another player replaying it is refused too.
  if (backend.Store().IsReceiptUsed(digest) ||
      std::find(state.usedReceipts.begin(), state.usedReceipts.end(), digest) !=
          state.usedReceipts.end()) {
    return PurchaseValidationOutcome::Refuse(ErrorCodes::ReceiptAlreadyUsed, "ReceiptAlreadyUsed",
                                             "Receipt already used");
  }
  // A store pack also leaves a credit for its use and marks its drop tables as the pack's, so
  // what they give is held until the player collects it.
  nlohmann::json sections = nlohmann::json::object();
  // For other bundles `sections` stays an empty object, and the save below carries only the
  // player's state.
  if (bundle->isStorePack) {
    if (PlayerState::Outcome read = StorePackHoldings::Read(backend, playerId, sections);
        !read.Ok()) {
      return ServerError(read.reason);
    }
    // A pack bought out is not granted again, whatever the client let through.
    if (std::string bad = StorePackFunctions::CheckStockForPurchase(
            backend, state, sections, bundle->itemId, nowMillis,
            StorePackFunctions::CreatedMillis(backend, playerId));
        !bad.empty()) {
      return PurchaseValidationOutcome::Refuse(ErrorCodes::NoMatchingCatalogItemForReceipt,
                                               "NoMatchingCatalogItemForReceipt", bad);
    }
  }
  // Grant only appends to the drop tables, so the ones from this count onwards are the bundle's
  // own: with 3 before and 5 after, indexes 3 and 4.
  const size_t tablesBefore = state.inventory.dropTables.size();
  std::string why;
  if (!Grant(backend, *bundle, nowMillis, state, why)) return ServerError(why);
  if (bundle->isStorePack) {
    std::vector<std::string> tables;
    for (size_t i = tablesBefore; i < state.inventory.dropTables.size(); ++i) {
      tables.push_back(state.inventory.dropTables[i].itemInstanceId);
    }
    StorePackHoldings::RecordPurchase(sections, bundle->itemId, tables);
  }
  // The digest is part of the same save as the goods, so this player's second attempt is refused
  // even if the title-wide record below could not be written.
  state.usedReceipts.push_back(digest);
  if (PlayerState::Outcome saved = PlayerState::Save(backend, playerId, state, sections);
      !saved.Ok()) {
    return ServerError(saved.reason);
  }
  // This comes after the save: recorded first, a receipt whose save then failed would be used up
  // with nothing granted. A failure here is only logged, because the player already has the goods.
  if (backend.Store().RecordReceipt(digest, playerId) ==
      sdk::backend::LocalPlayerStore::ReceiptOutcome::Failed) {
    engine::Log::Warning("Purchases: receipt " + data.orderId +
                         " granted but not recorded title-wide: " + backend.Store().LastError());
  }

  // The reply names the bundle as a single item, not its contents. Its instance id is made for the
  // reply after the save and is not in the player's state.
  sdk::backend::ValidateGooglePlayPurchaseResult result;
  sdk::backend::PurchaseReceiptFulfillment fulfillment;
  sdk::backend::ItemInstance item;
  item.ItemId = bundle->itemId;
  item.ItemClass = bundle->itemType;
  item.ItemInstanceId = backend.Store().NewId();
  item.PurchaseDate = sdk::backend::TimePoint(std::chrono::milliseconds(nowMillis));
  fulfillment.FulfilledItems.push_back(std::move(item));
  fulfillment.RecordedPriceSource = "Receipt";
  // Currency and total are the client's own figures passed back, not prices taken from the
  // catalog.
  fulfillment.RecordedTransactionCurrency = request.CurrencyCode;
  fulfillment.RecordedTransactionTotal = request.PurchasePrice;
  result.Fulfillments.push_back(std::move(fulfillment));
  return {std::move(result), {}};
}

}  // namespace zq
