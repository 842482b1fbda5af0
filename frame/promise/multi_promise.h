// MultiPromise<T>: a Promise<T> that settles when a main promise and a set of dependency
// promises of the same value type have settled. It is fulfilled with the main promise's value
// (the default value without a main promise) once every registered promise is fulfilled, and
// fails with the first failure of any of them. Their progress is combined (summed or
// multiplied) and reported at most once per engine frame (FrameClock), however many children
// report; a report in a frame that already had one is dropped.
//
//   auto all = std::make_shared<MultiPromise<Bundle>>();
//   all->RegisterPromises(mainLoad, {dependencyLoad1, dependencyLoad2});
//   all->OnSuccess(...).OnFail(...);
//
// The children are shared: the multi-promise keeps them alive while registered. Reset (or
// destroying the multi-promise) detaches it from the children it registered on: a child that
// settles later no longer counts towards it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "frame/promise/frame_clock.h"
#include "frame/promise/promise.h"

namespace zq {

enum class EProgressComposition : int32_t { SUM = 0, MULTIPLY = 1 };

template <class T>
class MultiPromise : public Promise<T> {
 public:
  using Child = std::shared_ptr<IPromise<T>>;
  static constexpr size_t kInitialCapacity = 20;

  MultiPromise() { allPromises_.reserve(kInitialCapacity); }
  ~MultiPromise() override = default;

  // Registers on `main` (may be null) and every dependency, each exactly once. A dependency
  // that has already settled counts, or fails the multi-promise, during this call.
  void RegisterPromises(Child main, const std::vector<Child>& dependencies) {
    if (!link_) link_ = std::make_shared<Link>(Link{this});
    std::weak_ptr<Link> weak = link_;
    if (main) allPromises_.push_back(main);
    for (const Child& dependency : dependencies) allPromises_.push_back(dependency);
    pendingCounter_ = static_cast<int32_t>(allPromises_.size());
    this->SetState(IBasePromise::EPromiseState::Pending);

    if (main) Attach(*main, weak, /*isMain=*/true);
    for (const Child& dependency : dependencies) Attach(*dependency, weak, /*isMain=*/false);
  }

  void SetProgressCompositionType(EProgressComposition type) { progressComposition_ = type; }
  EProgressComposition ProgressComposition() const { return progressComposition_; }

  // The Promise<T> reset, then no main value, no children and no count; the composition and the
  // frame of the last progress report stay. Children registered before no longer reach it.
  void Reset() override {
    Promise<T>::Reset();
    mainT_ = T();
    allPromises_.clear();
    pendingCounter_ = 0;
    link_.reset();
  }

  int32_t PendingCounter() const { return pendingCounter_; }
  const std::vector<Child>& AllPromises() const { return allPromises_; }

 private:
  // The multi-promise as the children's callbacks reach it; dropped on Reset and destruction,
  // so callbacks left on children of an earlier registration do nothing.
  struct Link {
    MultiPromise* owner;
  };

  void Attach(IPromise<T>& child, const std::weak_ptr<Link>& weak, bool isMain) {
    child.OnSuccess([weak, isMain](const T& value) {
      if (auto link = weak.lock()) {
        if (isMain) {
          link->owner->MainPromiseFullfilled(value);
        } else {
          link->owner->PromiseFullfilled();
        }
      }
    });
    child.OnProgress([weak](float, float, float) {
      if (auto link = weak.lock()) link->owner->AggregateProgress();
    });
    child.OnFail([weak](const ZqError& error) {
      if (auto link = weak.lock()) link->owner->PromiseFailed(error);
    });
  }

  void MainPromiseFullfilled(const T& value) {
    mainT_ = value;
    PromiseFullfilled();
  }

  void PromiseFullfilled() {
    --pendingCounter_;
    if (pendingCounter_ <= 0) this->Fulfill(mainT_);
  }

  void PromiseFailed(const ZqError& error) { this->ReportFail(error); }

  void AggregateProgress() {
    const int32_t frame = FrameClock::FrameCount();
    if (frame == lastFrameProgressReported_) return;
    lastFrameProgressReported_ = frame;
    const bool sum = progressComposition_ == EProgressComposition::SUM;
    float initial = sum ? 0.f : 1.f;
    float current = initial;
    float total = initial;
    for (const Child& child : allPromises_) {
      if (sum) {
        initial += child->InitialProgress();
        current += child->CurrentProgress();
        total += child->TotalProgress();
      } else {
        initial *= child->InitialProgress();
        current *= child->CurrentProgress();
        total *= child->TotalProgress();
      }
    }
    this->SetProgressValues(initial, current, total);
    this->ReportProgress(current);
  }

  EProgressComposition progressComposition_ = EProgressComposition::SUM;
  std::vector<Child> allPromises_;
  int32_t pendingCounter_ = 0;
  T mainT_{};
  int32_t lastFrameProgressReported_ = -1;
  std::shared_ptr<Link> link_;
};

}  // namespace zq
