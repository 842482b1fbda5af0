// UC_ModifyMultipleCurrency: adds a list of currencies one after the other, without animation
// (a restored store-pack purchase); each goes only after the one before succeeded. The promise
// is fulfilled after the last; a failing step is logged, stops the sequence and fails the
// promise with its error (the balances changed before it stay). Built per request.
#pragma once

#include <memory>
#include <vector>

#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class UC_ModifyMultipleCurrency final
    : public std::enable_shared_from_this<UC_ModifyMultipleCurrency> {
 public:
  Promise<>& Add(std::vector<Server::Currency> currencies);

 private:
  void Step(size_t index);

  std::vector<Server::Currency> currencies_;
  Promise<> promise_;
};

}  // namespace zq
