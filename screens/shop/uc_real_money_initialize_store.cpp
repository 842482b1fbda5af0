/*
 * Starts the hard-currency and real-money stores and settles one promise when both have answered.
 * Init loads the products, hands their virtual-money packages to R_Store and only then starts the
 * stores. Each answer lands in that store's result field, where Unknown means still waiting. run_
 * numbers the attempts: Init and OnRecycled raise it, so callbacks from an earlier attempt see a
 * different number and do nothing.
 */
#include "screens/shop/uc_real_money_initialize_store.h"

#include <string>

#include "backend/offers/ds_cache_offers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

// A failed store counts as finished too; only Unknown holds the result back.
bool UC_RealMoneyInitializeStore::IsStoresInitializationFinished() const {
  return realCurrencyStoreResult != ZqErrorCode::Unknown &&
         hardCurrencyStoreResult != ZqErrorCode::Unknown;
}

bool UC_RealMoneyInitializeStore::IsStoresInitializationSuccessful() const {
  return realCurrencyStoreResult == ZqErrorCode::Success &&
         hardCurrencyStoreResult == ZqErrorCode::Success;
}

Promise<>& UC_RealMoneyInitializeStore::Init(std::shared_ptr<IStoreService> storeService) {
  _promise.Reset();
  realCurrencyStoreResult = ZqErrorCode::Unknown;
  hardCurrencyStoreResult = ZqErrorCode::Unknown;
  firstFailure_ = ZqError::Success;
  const uint64_t run = ++run_;
  auto self = Self<UC_RealMoneyInitializeStore>();
  // The answers under way keep the use case alive; its own promise only lends it back (a
  // strong hold here would tie it to itself while a store never answers, as at a quit).
  std::weak_ptr<UC_RealMoneyInitializeStore> weak = self;
  _promise.Finally([weak] {
    if (auto alive = weak.lock()) alive->DelayedRecycle();
  });
  // The Finally above is attached before this check, so the early failure also ends in
  // DelayedRecycle.
  if (!storeService) {
    _promise.ReportFail(ZqError(ZqErrorCode::Unknown, "No store service"));
    return _promise;
  }
  ObjectPool::Get<R_Products>()->Get().OnSuccess(
      [self, run, storeService](const std::shared_ptr<Server::Products>& products) {
        if (run != self->run_) return;
        if (!products) {
          self->_promise.ReportFail(ZqError(ZqErrorCode::Unknown, "No products to set up"));
          return;
        }
        ObjectPool::Get<R_Store>()
            ->SetPackages(products->store.virtualMoney)
            .OnSuccess([self, run, storeService, products] {
              if (run != self->run_) return;
              // Should this store answer immediately, the real-money result is still Unknown, so
              // OnAnswer waits for the second call.
              self->StartStore(*storeService, "HC", "", true, run);
              self->StartStore(*storeService, "RM", products->store.realMoneyStoreId, false, run);
            })
            .OnFail([self, run](const ZqError& error) {
              if (run == self->run_) self->_promise.ReportFail(error);
            });
      });
  return _promise;
}

// A store that GetStore does not supply goes through the same answered callback as a failed Init,
// so the other store's answer can still complete the attempt.
void UC_RealMoneyInitializeStore::StartStore(IStoreService& service, const std::string& type,
                                             const std::string& storeId, bool hardCurrency,
                                             uint64_t run) {
  auto self = Self<UC_RealMoneyInitializeStore>();
  std::shared_ptr<IStore> store = service.GetStore(CATALOG_NAME, type, storeId);
  auto answered = [self, run, hardCurrency](const ZqError& error) {
    if (run != self->run_) return;
    ZqErrorCode& result =
        hardCurrency ? self->hardCurrencyStoreResult : self->realCurrencyStoreResult;
    // A failure without a code of its own must not read as "not answered yet".
    result = error.IsSuccess()                         ? ZqErrorCode::Success
             : error.errorCode == ZqErrorCode::Unknown ? ZqErrorCode::IapPurchasingUnavailable
                                                       : error.errorCode;
    if (!error.IsSuccess()) {
      LoggerUtil::LogError(LoggerTags::Shop, "The {0} store did not start: {1}",
                           hardCurrency ? "hard-currency" : "real-money", error.ToString());
      // Only the first failure is kept for the final report; a second one is just logged. It keeps
      // its original code, even where the result field holds the substitute.
      if (self->firstFailure_.IsSuccess()) self->firstFailure_ = error;
    }
    self->OnAnswer();
  };
  if (!store) {
    answered(ZqError(ZqErrorCode::IapPurchasingUnavailable, "No store " + type));
    return;
  }
  store->Init()
      .OnSuccess([answered] { answered(ZqError::Success); })
      .OnFail([answered](const ZqError& error) { answered(error); });
}

// Runs after each answer. With hard currency started and real money failed, the first call returns
// early and the second fails the promise with the real-money error's code and details.
void UC_RealMoneyInitializeStore::OnAnswer() {
  if (!IsStoresInitializationFinished()) return;
  if (IsStoresInitializationSuccessful()) {
    _promise.Fulfill();
  } else {
    _promise.ReportFail(ZqError(firstFailure_.errorCode,
                                "Shop initialization problem: " + firstFailure_.errorDetails,
                                firstFailure_.serverError));
  }
}

void UC_RealMoneyInitializeStore::OnRecycled() {
  _promise.Reset();
  realCurrencyStoreResult = ZqErrorCode::Unknown;
  hardCurrencyStoreResult = ZqErrorCode::Unknown;
  // Without this, an answer arriving after the recycle would still pass the run check and write
  // into the reset fields.
  ++run_;
}

}  // namespace zq
