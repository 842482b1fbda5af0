// PoolableClass: base of the pooled plain objects (use cases, repositories, server callers,
// request models, presenter parameters). The pool makes them with std::make_shared and lends
// them out as shared_ptrs; an object goes back by itself when its operation is over, typically
// 0.1 s after the promise it returned has settled:
//
//   class UC_Something : public PoolableClass {
//    public:
//     Promise<int32_t>& Run() {
//       promise_.Finally(DelayedRecycle);   // back 0.1 s after every callback has run
//       ...
//       return promise_;
//     }
//    private:
//     void OnRecycled() override { promise_.Reset(); }
//     Promise<int32_t> promise_;
//   };
//   ObjectPool::Get<UC_Something>()->Run().OnSuccess(...);
//
// Lending: while lent, the object is kept alive by the borrowers' shared_ptrs and, once its
// delayed recycle is scheduled, by the scheduled routine; the pool holds only parked objects. An
// operation that may finish late (a server reply, a routine) takes PoolGeneration() when it
// starts and checks IsServing(generation) before acting: each hand-out has its own generation,
// so a late callback never acts on an object that was recycled and lent again. A continuation
// that must keep the object alive until it runs captures Self<T>().
//
// Recycling twice is harmless: an object that is already parked is not pushed again, and a
// delayed recycle scheduled for an earlier hand-out does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>

#include "base/callback.h"
#include "frame/pool/i_poolable_object.h"

namespace zq {

class PoolableClass : public IPoolableObject, public std::enable_shared_from_this<PoolableClass> {
 public:
  static constexpr float kRecycleDelaySeconds = 0.1f;

  PoolableClass() = default;
  PoolableClass(const PoolableClass&) = delete;
  PoolableClass& operator=(const PoolableClass&) = delete;

  void PoolInit(bool pUseTypeToRecycle) override;
  void ForceRecycle() override;
  void ForceRecycleAs(std::type_index key) override;
  using IPoolableObject::ForceRecycle;
  void PoolLent() override;

  // Waits 0.1 s of game time, then RecycleMe. Made by PoolInit; owners register it as the
  // finally callback of the promise they return.
  base::Callback<void()> DelayedRecycle;
  // OnRecycled, then back to the pool under the object's runtime type.
  base::Callback<void()> RecycleMe;

  // Waits one frame, then ForceRecycle<T>(): for objects taken by an interface key.
  template <class T>
  void DelayedRecycleAs() {
    ScheduleRecycle(std::type_index(typeid(T)), /*oneFrame=*/true);
  }

  // True when the object was built by a registered builder (taken by an interface key).
  bool UseTypeToRecycle() const { return useTypeToRecycle_; }
  // The current hand-out's number; see IsServing.
  uint64_t PoolGeneration() const { return generation_; }
  // Whether the object still serves the hand-out that had `generation`.
  bool IsServing(uint64_t generation) const { return !parked_ && generation_ == generation; }
  bool IsParked() const { return parked_; }

  // This object as a shared_ptr of its own class; null for an object the pool did not make.
  template <class T>
  std::shared_ptr<T> Self() {
    return std::dynamic_pointer_cast<T>(weak_from_this().lock());
  }

  // The subclass's reset: its promises and state.
  void OnRecycled() override = 0;

 private:
  void RecycleUnder(std::type_index key);
  void DoDelayedRecycle();
  void DoRecycleMe();
  void ScheduleRecycle(std::type_index key, bool oneFrame);

  bool useTypeToRecycle_ = false;
  bool parked_ = false;
  uint64_t generation_ = 0;
};

}  // namespace zq
