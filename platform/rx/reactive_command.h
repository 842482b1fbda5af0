// A command a view executes (a button press) and presenters subscribe to. It may carry a
// parameter: ReactiveCommand<> carries nothing, ReactiveCommand<ETab> carries the tab.
//
//   rx::ReactiveCommand<> buy_pressed;                      // can always execute
//   rx::ReactiveCommand<> enroll{model.EnrollEnabled};     // follows a bool source
//   enroll.Subscribe([this] { Enroll(); }).AddTo(disposables_);
//   enroll.Execute();                                       // ignored while it cannot execute
//
// CanExecute() is a read-only property that follows the source given at construction (a
// reactive property hands its current value at once; any other source starts from
// `initial`). Dispose stops following, completes the subscribers and ignores later executes.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/rx/disposable.h"
#include "platform/rx/observable.h"
#include "platform/rx/reactive_property.h"
#include "platform/rx/subject.h"

namespace rx {

template <class T = Unit>
class ReactiveCommand : public Observable<T> {
 public:
  ReactiveCommand() : can_execute_(true) {}
  explicit ReactiveCommand(Observable<bool>& can_execute_source, bool initial = true)
      : can_execute_(initial) {
    source_ = can_execute_source.Subscribe([this](bool can) { can_execute_.Update(can); });
  }
  ReactiveCommand(const ReactiveCommand&) = delete;
  ReactiveCommand& operator=(const ReactiveCommand&) = delete;

  const ReadOnlyReactiveProperty<bool>& CanExecute() const { return can_execute_; }
  ReadOnlyReactiveProperty<bool>& CanExecute() { return can_execute_; }

  // Notifies the subscribers when the command can execute; returns whether it did.
  bool Execute(const T& parameter) {
    if (disposed_ || !can_execute_.Value()) return false;
    executed_.OnNext(parameter);
    return true;
  }
  bool Execute() requires std::is_same_v<T, Unit> { return Execute(Unit{}); }

  void Dispose() {
    if (disposed_) return;
    disposed_ = true;
    source_.Dispose();
    executed_.OnCompleted();
    can_execute_.Finish();
  }
  bool IsDisposed() const { return disposed_; }

  Disposable SubscribeRaw(typename Observable<T>::OnNext on_next,
                          typename Observable<T>::OnCompleted on_completed) override {
    return executed_.SubscribeRaw(std::move(on_next), std::move(on_completed));
  }

 private:
  // The command's own view of its can-execute state.
  class CanExecuteProperty : public ReadOnlyReactiveProperty<bool> {
   public:
    explicit CanExecuteProperty(bool initial) : ReadOnlyReactiveProperty<bool>(initial) {}
    void Update(bool can) { Set(can, false); }
    void Finish() { End(); }
  };

  CanExecuteProperty can_execute_;
  Subject<T> executed_;
  bool disposed_ = false;
  Disposable source_;  // declared last: ends first, before what its callback touches
};

}  // namespace rx
