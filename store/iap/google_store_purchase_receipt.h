// GoogleStorePurchaseReceipt: the Google Play receipt text of a purchase, read in its three
// layers: {"Store", "TransactionID", "Payload"}, the payload {"json", "signature"}, and the
// purchase data inside "json". Receipts come from outside: an unreadable layer, or a receipt
// larger than kMaxBytes, gives no receipt and the reason, never an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zq {

struct GoogleStorePurchaseReceipt {
  static constexpr size_t kMaxBytes = 64 * 1024;

  struct JsonData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    int64_t purchaseTime = 0;
    int32_t purchaseState = 0;
    std::string purchaseToken;
  };
  struct PayloadData {
    std::string json;  // the purchase data's own text, as signed
    std::string signature;
  };

  std::string Store;
  std::string TransactionID;
  PayloadData Payload;
  JsonData Data;

  static std::optional<GoogleStorePurchaseReceipt> FromJson(const std::string& text,
                                                            std::string* why = nullptr);
};

}  // namespace zq
