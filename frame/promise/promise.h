// Promise<T...>: the game's asynchronous result, with zero to four values (Promise<> carries
// none). It starts Pending, is settled once by Fulfill(values...) or ReportFail(ZqError), and
// calls its callbacks synchronously when it settles; see base_promise.h for the registration
// table and the re-entrancy rules.
//
//   Promise<int32_t>& p = useCase->Run();
//   p.OnSuccess([](const int32_t& value) { ... })
//       .OnFail([](const ZqError& error) { ... })
//       .Finally(owner->DelayedRecycle);
//
// Registration returns the promise itself, so calls chain; OnFail, OnProgress and Finally return
// the base interface, so OnSuccess goes first in a chain. Promises are reused through Reset
// rather than made per call: a pooled owner keeps one promise per operation for its whole life
// and resets it when it is recycled. Values are stored by value (objects by shared_ptr); a
// promise does not own what its callbacks reference.
#pragma once

#include <tuple>
#include <utility>

#include "frame/promise/base_promise.h"

namespace zq {

template <class... T>
class IPromise : public virtual IBasePromise {
  static_assert(sizeof...(T) <= 4, "a promise carries at most four values");

 public:
  using SuccessCallback = base::Callback<void(const T&...)>;

  virtual IPromise& OnSuccess(SuccessCallback callback) = 0;
  virtual void Fulfill(T... values) = 0;
  virtual bool RemoveSuccessCallback(const SuccessCallback& callback) = 0;
  // Copies the stored values out; they are the defaults before fulfilment and after Reset.
  virtual void GetValues(T&... values) const = 0;
};

template <class... T>
class Promise : public BasePromise, public IPromise<T...> {
 public:
  using SuccessCallback = typename IPromise<T...>::SuccessCallback;

  Promise() = default;

  IPromise<T...>& OnSuccess(SuccessCallback callback) override {
    if (!callback) return *this;
    if (State() == EPromiseState::Pending) {
      onSuccessCallbacks_.Add(std::move(callback));
    } else if (State() == EPromiseState::Fulfilled) {
      std::apply([&](const T&... values) { callback(values...); }, values_);
    }
    return *this;
  }

  // Only a pending promise is fulfilled; on any other state the values are not stored. The
  // success list runs with the values passed here, so a callback that resets the promise does
  // not change what the later callbacks receive.
  void Fulfill(T... values) override {
    if (!TryFulfill()) return;
    values_ = std::tuple<T...>(values...);
    onSuccessCallbacks_.RunAndEmpty(values...);
    ReportFinally();
  }

  // Takes out the latest registration equal to `callback`.
  bool RemoveSuccessCallback(const SuccessCallback& callback) override {
    return onSuccessCallbacks_.RemoveLast(callback);
  }

  void GetValues(T&... values) const override { std::tie(values...) = values_; }
  const std::tuple<T...>& Values() const { return values_; }
  // The first value, for the one-value form.
  template <size_t N = 0, class = std::enable_if_t<(sizeof...(T) > N)>>
  const auto& Value() const {
    return std::get<N>(values_);
  }

  // Runs the success list with the stored values.
  void ReportSuccess() {
    const std::tuple<T...> values = values_;
    std::apply([&](const T&... v) { onSuccessCallbacks_.RunAndEmpty(v...); }, values);
  }

  void RemoveAllListeners() override {
    onSuccessCallbacks_.Clear();
    BasePromise::RemoveAllListeners();
  }

  void Reset() override {
    BasePromise::Reset();
    values_ = std::tuple<T...>();
  }

  size_t SuccessListenerCount() const { return onSuccessCallbacks_.Count(); }

  // The base operations, visible through a Promise without qualification.
  using BasePromise::Finally;
  using BasePromise::OnFail;
  using BasePromise::OnProgress;

 private:
  std::tuple<T...> values_;
  internal::CallbackList<void(const T&...)> onSuccessCallbacks_;
};

}  // namespace zq
