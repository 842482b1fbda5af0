// DoExtraPullGachaHelper: one extra pull of the open boxed gacha: "GetExtraBoxedGacha" {type}
// with the waiting screen, the reply's units turned into units by the catalog, and the promise
// fulfilled with them and the reply's flags (FreeGachaPull too: whether a free pull is still
// offered). A failed call or conversion fails the promise with its error; Logged (the default)
// also hands it to the default error logger. One helper per pull (made with make_shared); its
// promise settles once.
#pragma once

#include <memory>

#include "economy/gacha/gacha_screen_params.h"
#include "frame/promise/promise.h"
#include "records/gacha_records.h"

namespace zq {

class DoExtraPullGachaHelper : public std::enable_shared_from_this<DoExtraPullGachaHelper> {
 public:
  enum class EFailures { Logged, Unlogged };

  explicit DoExtraPullGachaHelper(EFailures failures = EFailures::Logged) : failures_(failures) {}
  Promise<ExtraBoxedGachaResult>& GetExtraBoxedGachaRequest(Server::EExtraGachaType type);

 private:
  void Fail(const ZqError& error);

  EFailures failures_;
  Promise<ExtraBoxedGachaResult> promise_;
};

}  // namespace zq
