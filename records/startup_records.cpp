/*
 * Formats a currency pack on one line, content before cost, each amount before its type.
 */
#include "records/startup_records.h"

namespace zq::Server {

std::string ShopCurrencyPackData::ToString() const {
  return "id = " + packId + " :: Content = " + std::to_string(contentAmount) + " " + contentType +
         " :: Cost = " + internal::FormatFloat(costAmount) + " " + costType;
}

}  // namespace zq::Server
