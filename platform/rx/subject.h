// A source the owner pushes values into: OnNext sends a value to every subscriber, in
// subscription order; OnCompleted ends it (subscribers get their completion callback and are
// dropped; later values are ignored; a later subscriber is completed at once).
//
//   rx::Subject<int> scored;
//   auto sub = scored.Subscribe([](int goals) { ... });
//   scored.OnNext(2);
//
// Subscribing or disposing from inside a callback is safe; a subscriber added during a
// notification first hears the next value.
#pragma once

#include <memory>
#include <utility>

#include "platform/rx/internal/observer_list.h"
#include "platform/rx/observable.h"

namespace rx {

template <class T>
class Subject : public Observable<T> {
 public:
  Subject() = default;
  ~Subject() override { observers_->Clear(); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    if (!completed_) observers_->Notify(value);
  }
  void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
  void OnCompleted() {
    if (completed_) return;
    completed_ = true;
    observers_->Complete();
  }

  bool IsCompleted() const { return completed_; }
  bool HasObservers() const { return observers_->Count() > 0; }

  Disposable SubscribeRaw(typename Observable<T>::OnNext on_next,
                          typename Observable<T>::OnCompleted on_completed) override {
    if (completed_) {
      if (on_completed) on_completed();
      return Disposable();
    }
    auto node = observers_->Add(std::move(on_next), std::move(on_completed));
    return observers_->HandleFor(node);
  }

 private:
  std::shared_ptr<internal::ObserverList<T>> observers_ =
      std::make_shared<internal::ObserverList<T>>();
  bool completed_ = false;
};

}  // namespace rx
