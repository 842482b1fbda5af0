// A value that tells its subscribers when it changes. Subscribe hands the current value at
// once, then every change; setting an equal value notifies nobody (SetValueAndForceNotify
// notifies anyway). Types without operator== count every set as a change.
//
//   rx::ReactiveProperty<bool> is_open{false};
//   is_open.Subscribe([this](bool open) { panel_->SetActive(open); }).AddTo(disposables_);
//   is_open.SetValue(true);
//
// Dispose ends it: subscribers get their completion callback and are dropped; the value can
// still be read and set, but nobody hears of it and new subscribers get nothing.
//
// ReadOnlyReactiveProperty<T> is the same without the setters, to hand out a value others may
// watch but not change. Neither is copyable or movable: subscriptions refer to it.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/rx/internal/observer_list.h"
#include "platform/rx/observable.h"

namespace rx {

template <class T>
class ReadOnlyReactiveProperty : public Observable<T> {
 public:
  ReadOnlyReactiveProperty() : value_() {}
  explicit ReadOnlyReactiveProperty(T initial) : value_(std::move(initial)) {}
  ~ReadOnlyReactiveProperty() override { observers_->Clear(); }
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

  const T& Value() const { return value_; }
  bool IsDisposed() const { return disposed_; }
  bool HasObservers() const { return observers_->Count() > 0; }

  Disposable SubscribeRaw(typename Observable<T>::OnNext on_next,
                          typename Observable<T>::OnCompleted on_completed) override {
    if (disposed_) {
      if (on_completed) on_completed();
      return Disposable();
    }
    auto node = observers_->Add(std::move(on_next), std::move(on_completed));
    Disposable handle = observers_->HandleFor(node);
    // A copy: the callback may set the property again.
    T current = value_;
    node->on_next(current);
    return handle;
  }

 protected:
  void Set(T value, bool force) {
    if constexpr (std::equality_comparable<T>) {
      if (!force && value == value_) return;
    }
    value_ = std::move(value);
    if (disposed_) return;
    // A copy, so that a nested set does not change what the rest of this round receives.
    T current = value_;
    observers_->Notify(current);
  }

  void End() {
    if (disposed_) return;
    disposed_ = true;
    observers_->Complete();
  }

 private:
  T value_;
  std::shared_ptr<internal::ObserverList<T>> observers_ =
      std::make_shared<internal::ObserverList<T>>();
  bool disposed_ = false;
};

template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
 public:
  ReactiveProperty() = default;
  explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}

  // Stores the value; notifies when it differs from the current one.
  void SetValue(T value) { this->Set(std::move(value), false); }
  // Stores the value and notifies even when it is equal.
  void SetValueAndForceNotify(T value) { this->Set(std::move(value), true); }
  // Ends the property (see the header's summary).
  void Dispose() { this->End(); }
};

}  // namespace rx
