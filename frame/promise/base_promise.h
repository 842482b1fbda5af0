// BasePromise: the shared half of the game's promises (state, failure, progress and finally
// lists). Value-carrying promises (Promise<T...>) derive from it; nothing else should.
//
// A promise is a single-threaded, callback-driven result holder. It starts Pending and is
// settled once, by Fulfill (Promise<T...>) or by ReportFail; its callbacks run synchronously in
// the call that settles it. Registration depends on the state at the moment of the call:
//
//   operation      Pending        Fulfilled            Failed
//   OnSuccess      appended       runs at once         ignored for good
//   OnFail         appended       ignored              runs at once with the error
//   Finally        appended       runs at once         runs at once
//   OnProgress     appended       ignored              ignored
//
// The state changes before any callback runs, so a callback that registers on the promise that
// is settling sees a settled promise. Each list is read when its step begins; a callback that
// resets the promise mid-settlement does not stop the remaining steps (the finally callbacks
// registered after the reset run, then every list is emptied).
//
// Callbacks are base::Callback values and are removed by equality: a bound member function
// equals another binding of the same object and method; a callback made from a lambda equals
// only its own copies, so keep the base::Callback to remove it later.
//
// A promise does not own what its callbacks reference. It must not be destroyed by one of its
// own callbacks while it settles.
#pragma once

#include "frame/promise/i_base_promise.h"
#include "frame/promise/internal/callback_list.h"

namespace zq {

class BasePromise : public virtual IBasePromise {
 public:
  BasePromise() = default;
  BasePromise(const BasePromise&) = delete;
  BasePromise& operator=(const BasePromise&) = delete;

  IBasePromise& OnProgress(ProgressCallback callback) override;
  IBasePromise& OnFail(FailCallback callback) override;
  IBasePromise& Finally(FinallyCallback callback) override;

  // Stores the error and fails the promise whatever its state, then runs the failure and
  // finally lists and empties every list. On a settled promise only the error and the state
  // change (its lists are already empty).
  void ReportFail(ZqError error) override;
  // Stores the progress and runs the progress list with (initial, progress, total).
  void ReportProgress(float progress) override;

  void RemoveAllListeners() override;
  void RemoveProgressListeners() override;
  void RemoveFailListeners() override;

  // Back to Pending: progress scale 0..100 (the current progress stays), no listeners, no error.
  void Reset() override;

  EPromiseState State() const override { return state_; }
  float InitialProgress() const override { return initialProgress_; }
  float CurrentProgress() const override { return currentProgress_; }
  float TotalProgress() const override { return totalProgress_; }
  const ZqError& Error() const override { return error_; }

  // Sets the bounds of the progress scale.
  void ConfigureProgress(float initial, float total);
  // Turns a pending promise into a fulfilled one; answers whether it did.
  bool TryFulfill();
  // Runs the finally list, then RemoveAllListeners.
  void ReportFinally();

  size_t FailListenerCount() const { return onFailCallbacks_.Count(); }
  size_t FinallyListenerCount() const { return onFinallyCallbacks_.Count(); }
  size_t ProgressListenerCount() const { return onProgressCallbacks_.Count(); }

 protected:
  void SetState(EPromiseState state) { state_ = state; }
  void SetProgressValues(float initial, float current, float total);

 private:
  internal::CallbackList<void(float, float, float)> onProgressCallbacks_;
  internal::CallbackList<void(const ZqError&)> onFailCallbacks_;
  internal::CallbackList<void()> onFinallyCallbacks_;
  float initialProgress_ = 0.f;
  float currentProgress_ = 0.f;
  float totalProgress_ = 100.f;
  ZqError error_;
  EPromiseState state_ = EPromiseState::Pending;
};

}  // namespace zq
