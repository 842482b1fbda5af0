// The common face of every source of values in this library (subjects, reactive properties,
// commands): Subscribe with a callback, get an rx::Disposable that ends the subscription.
//
//   property.Subscribe([](int v) { ... });              // callback of the value
//   command.Subscribe([] { ... });                      // or of nothing
//   model.IsOpen.Where([](bool open) { return !open; }).Subscribe([this] { Close(); });
//   model.Enabled.Skip(1).Subscribe(...);               // not the value given at once
//
// Where and Skip give light views over their source, meant to be subscribed in the same
// expression; the subscription they make lives on in the source, not in the view.
//
// Unit is the value of sources that carry nothing (ReactiveCommand<> and Subject<Unit>).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/rx/disposable.h"

namespace rx {

struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

template <class T>
class WhereObservable;
template <class T>
class SkipObservable;

template <class T>
class Observable {
 public:
  using OnNext = std::function<void(const T&)>;
  using OnCompleted = std::function<void()>;

  virtual ~Observable() = default;

  // Callback taking (const T&) or nothing.
  template <class F>
  Disposable Subscribe(F on_next) {
    return SubscribeRaw(Adapt(std::move(on_next)), nullptr);
  }
  // With a callback for when the source completes (Subject::OnCompleted, Dispose).
  template <class F>
  Disposable Subscribe(F on_next, OnCompleted on_completed) {
    return SubscribeRaw(Adapt(std::move(on_next)), std::move(on_completed));
  }

  // Only the values for which pred(value) is true.
  template <class Pred>
  WhereObservable<T> Where(Pred pred);
  // All but the first n values each subscription receives.
  SkipObservable<T> Skip(size_t n);

  virtual Disposable SubscribeRaw(OnNext on_next, OnCompleted on_completed) = 0;

 private:
  template <class F>
  static OnNext Adapt(F f) {
    static_assert(std::is_invocable_v<F&, const T&> || std::is_invocable_v<F&>,
                  "a subscriber takes (const T&) or nothing");
    if constexpr (std::is_invocable_v<F&, const T&>) {
      return OnNext(std::move(f));
    } else {
      return [f = std::move(f)](const T&) mutable { f(); };
    }
  }
};

template <class T>
class WhereObservable final : public Observable<T> {
 public:
  WhereObservable(Observable<T>& source, std::function<bool(const T&)> pred)
      : source_(source), pred_(std::move(pred)) {}

  Disposable SubscribeRaw(typename Observable<T>::OnNext on_next,
                          typename Observable<T>::OnCompleted on_completed) override {
    return source_.SubscribeRaw(
        [pred = pred_, on_next = std::move(on_next)](const T& v) {
          if (pred(v)) on_next(v);
        },
        std::move(on_completed));
  }

 private:
  Observable<T>& source_;
  std::function<bool(const T&)> pred_;
};

template <class T>
class SkipObservable final : public Observable<T> {
 public:
  SkipObservable(Observable<T>& source, size_t n) : source_(source), n_(n) {}

  Disposable SubscribeRaw(typename Observable<T>::OnNext on_next,
                          typename Observable<T>::OnCompleted on_completed) override {
    return source_.SubscribeRaw(
        [left = n_, on_next = std::move(on_next)](const T& v) mutable {
          if (left > 0) {
            --left;
            return;
          }
          on_next(v);
        },
        std::move(on_completed));
  }

 private:
  Observable<T>& source_;
  size_t n_;
};

template <class T>
template <class Pred>
WhereObservable<T> Observable<T>::Where(Pred pred) {
  return WhereObservable<T>(*this, std::function<bool(const T&)>(std::move(pred)));
}

template <class T>
SkipObservable<T> Observable<T>::Skip(size_t n) {
  return SkipObservable<T>(*this, n);
}

}  // namespace rx
