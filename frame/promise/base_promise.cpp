/*
 * Carries the part of a promise that does not depend on its value type: registering, failing,
 * reporting progress and resetting. A failure runs from ReportFail through the fail list into
 * ReportFinally. TryFulfill only switches the state and runs no callback, so the fulfilling code
 * has to run its own list and then call ReportFinally.
 */
#include "frame/promise/base_promise.h"

namespace zq {

IBasePromise& BasePromise::OnProgress(ProgressCallback callback) {
  if (callback && state_ == EPromiseState::Pending) onProgressCallbacks_.Add(std::move(callback));
  return *this;
}

IBasePromise& BasePromise::OnFail(FailCallback callback) {
  if (!callback) return *this;
  if (state_ == EPromiseState::Pending) {
    onFailCallbacks_.Add(std::move(callback));
  } else if (state_ == EPromiseState::Failed) {
    callback(error_);
  }
  return *this;
}

IBasePromise& BasePromise::Finally(FinallyCallback callback) {
  if (!callback) return *this;
  if (state_ == EPromiseState::Pending) {
    onFinallyCallbacks_.Add(std::move(callback));
  } else {
    callback();
  }
  return *this;
}

void BasePromise::ReportFail(ZqError error) {
  error_ = error;
  state_ = EPromiseState::Failed;
  // The local copy is what the callbacks see, even if one of them resets the promise.
  onFailCallbacks_.RunAndEmpty(error);
  ReportFinally();
}

void BasePromise::ReportProgress(float progress) {
  currentProgress_ = progress;
  // Copied first, so a callback that changes the scale does not alter what later callbacks in this
  // run receive.
  const float initial = initialProgress_;
  const float total = totalProgress_;
  onProgressCallbacks_.RunKeep(initial, progress, total);
}

void BasePromise::RemoveAllListeners() {
  onProgressCallbacks_.Clear();
  onFailCallbacks_.Clear();
  onFinallyCallbacks_.Clear();
}

void BasePromise::RemoveProgressListeners() {
  onProgressCallbacks_.Clear();
}

void BasePromise::RemoveFailListeners() {
  onFailCallbacks_.Clear();
}

void BasePromise::Reset() {
  state_ = EPromiseState::Pending;
  initialProgress_ = 0.f;
  totalProgress_ = 100.f;
  RemoveAllListeners();
  error_ = ZqError();
}

void BasePromise::ConfigureProgress(float initial, float total) {
  initialProgress_ = initial;
  totalProgress_ = total;
}

bool BasePromise::TryFulfill() {
  // Only the first call after construction or Reset can succeed; a failed promise also answers
  // false.
  if (state_ != EPromiseState::Pending) return false;
  state_ = EPromiseState::Fulfilled;
  return true;
}

void BasePromise::ReportFinally() {
  onFinallyCallbacks_.RunAndEmpty();
  // Drops the lists the outcome did not run; the call is virtual, so a derived class can empty its
  // own too.
  RemoveAllListeners();
}

void BasePromise::SetProgressValues(float initial, float current, float total) {
  initialProgress_ = initial;
  currentProgress_ = current;
  totalProgress_ = total;
}

}  // namespace zq
