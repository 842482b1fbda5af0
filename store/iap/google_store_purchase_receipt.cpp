/*
 * Unpacks a receipt whose JSON is nested as text inside text: the outer object's Payload string is
 * parsed as JSON, and so is the json string inside that. FromJson works from the outside in, stops
 * at the first layer it cannot read and copies the three private structs into the public one only
 * when all have parsed.
 */
#include "store/iap/google_store_purchase_receipt.h"

#include "base/json/field_list.h"
#include "base/json/text_reader.h"

namespace zq {

namespace {

// Payload is a plain string here, because the next layer arrives as quoted JSON text and not as a
// nested object.
struct ReceiptText {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
  BASE_JSON_FIELDS(ReceiptText, BASE_JSON_FIELD(Store), BASE_JSON_FIELD(TransactionID),
                   BASE_JSON_FIELD(Payload))
};

struct PayloadText {
  std::string json;
  std::string signature;
  BASE_JSON_FIELDS(PayloadText, BASE_JSON_FIELD(json), BASE_JSON_FIELD(signature))
};

// purchaseToken is the one field declared with the secret form of the macro.
struct DataText {
  std::string orderId;
  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  BASE_JSON_FIELDS(DataText, BASE_JSON_FIELD(orderId), BASE_JSON_FIELD(packageName),
                   BASE_JSON_FIELD(productId), BASE_JSON_FIELD(purchaseTime),
                   BASE_JSON_FIELD(purchaseState), BASE_JSON_SECRET_FIELD(purchaseToken))
};

}  // namespace

// The reason is written only on failure and only if why is given; its opening words tell which
// layer failed.
std::optional<GoogleStorePurchaseReceipt> GoogleStorePurchaseReceipt::FromJson(
    const std::string& text, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<GoogleStorePurchaseReceipt> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Checked before any parsing, so oversized text does not reach the reader. A text of 65536 bytes
  // passes and one of 65537 is refused.
  if (text.size() > kMaxBytes) {
    return fail("receipt of " + std::to_string(text.size()) + " bytes is too large");
  }
  auto receipt = base::json::ParseJsonText<ReceiptText>(text, base::json::ReadMode::Lenient);
  if (!receipt) return fail("receipt: " + receipt.Error().ToString());
  auto payload =
      base::json::ParseJsonText<PayloadText>(receipt->Payload, base::json::ReadMode::Lenient);
  if (!payload) return fail("receipt payload: " + payload.Error().ToString());
  auto data = base::json::ParseJsonText<DataText>(payload->json, base::json::ReadMode::Lenient);
  if (!data) return fail("receipt purchase data: " + data.Error().ToString());
  GoogleStorePurchaseReceipt out;
  out.Store = receipt->Store;
  out.TransactionID = receipt->TransactionID;
  // The json text is kept exactly as received, because the signature belongs to those characters
  // and not to the parsed values.
  out.Payload = {payload->json, payload->signature};
  // Filled by position, so the order must follow JsonData. Several neighbours are strings, and
  // swapping two of them would still compile.
  out.Data = {data->orderId,      data->packageName,   data->productId,
              data->purchaseTime, data->purchaseState, data->purchaseToken};
  return out;
}

}  // namespace zq
