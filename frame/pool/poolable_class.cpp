#include "frame/pool/poolable_class.h"

#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/routines/scheduler.h"

namespace zq {
namespace {

routines::Routine RecycleLater(std::shared_ptr<PoolableClass> object, uint64_t generation,
                               std::type_index key, bool oneFrame,
                               std::function<void(PoolableClass&, std::type_index)> recycle) {
  if (oneFrame) {
    co_await routines::NextFrame();
  } else {
    co_await routines::WaitSeconds(PoolableClass::kRecycleDelaySeconds);
  }
  // A recycle scheduled for an earlier hand-out does nothing.
  if (object->IsServing(generation)) recycle(*object, key);
}

}  // namespace

void PoolableClass::PoolInit(bool pUseTypeToRecycle) {
  useTypeToRecycle_ = pUseTypeToRecycle;
  DelayedRecycle = base::Callback<void()>::Bind(this, &PoolableClass::DoDelayedRecycle);
  RecycleMe = base::Callback<void()>::Bind(this, &PoolableClass::DoRecycleMe);
}

void PoolableClass::PoolLent() {
  parked_ = false;
  ++generation_;
}

void PoolableClass::ForceRecycle() {
  DoRecycleMe();
}

void PoolableClass::ForceRecycleAs(std::type_index key) {
  RecycleUnder(key);
}

void PoolableClass::DoRecycleMe() {
  RecycleUnder(std::type_index(typeid(*this)));
}

void PoolableClass::RecycleUnder(std::type_index key) {
  if (parked_) return;
  parked_ = true;
  // Held until the end: the pool may drop the object (unknown key), and OnRecycled may release
  // the last borrower's reference.
  std::shared_ptr<PoolableClass> self = weak_from_this().lock();
  OnRecycled();
  if (!self) {
    LoggerUtil::LogError(LoggerTags::ObjectPooling,
                         "Trying to recycle an object that was not created using the Pool! : "
                         "Type = " +
                             FullTypeName(key));
    return;
  }
  ObjectPool::Recycle(self, key);
}

void PoolableClass::DoDelayedRecycle() {
  ScheduleRecycle(std::type_index(typeid(*this)), /*oneFrame=*/false);
}

void PoolableClass::ScheduleRecycle(std::type_index key, bool oneFrame) {
  if (parked_) return;
  std::shared_ptr<PoolableClass> self = weak_from_this().lock();
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  if (!self || !scheduler) {
    // No scheduler (no engine running): nothing could ever run the delay, so go back now.
    RecycleUnder(key);
    return;
  }
  scheduler->Start(
      RecycleLater(std::move(self), generation_, key, oneFrame,
                   [](PoolableClass& object, std::type_index k) { object.RecycleUnder(k); }));
}

}  // namespace zq
