/*
 * Runs coroutines step by step from Tick, with one entry for each started routine and the routines
 * nested in it. A co_await stores its wait and resume point in the entry through Suspend; Tick
 * tests the wait and Resume continues the innermost suspended frame. Routines may start or kill
 * others, or themselves, while they run, so an ended entry is first only marked dead. depth_
 * counts the scheduler calls in progress, and Compact erases dead entries once it is back to 0.
 */
#include "platform/routines/scheduler.h"

#include <cassert>
#include <cstdio>
#include <exception>

namespace routines {
namespace internal {

struct Entry {
  Scheduler* scheduler = nullptr;
  uint64_t id = 0;
  // The outermost frame, owned by the entry. Destroying it also destroys the routines nested in
  // it, since their Routine objects live inside the awaiting frames.
  Routine::HandleType top;
  // The frame that suspended last: if A awaits B and B waits, this is B while top stays A.
  std::coroutine_handle<> resumeAt;
  WaitKind kind = WaitKind::kNone;
  double waitSeconds = 0;
  double elapsed = 0;
  std::function<bool()> predicate;
  // Set for a routine bound to an owner: once it expires the routine counts as ended and its
  // frame is destroyed on the next Tick.
  std::weak_ptr<const void> owner;
  bool owned = false;
  // Above 0 while the routine or its predicate is on the call stack; the frame must not be
  // destroyed then, so a kill sets killRequested instead.
  int running = 0;
  bool killRequested = false;
  bool dead = false;
};

void Suspend(std::coroutine_handle<Routine::promise_type> at, WaitKind kind, float seconds,
             std::function<bool()> predicate) {
  Entry* entry = at.promise().entry;
  assert(entry && "a routine must be started on a scheduler before it can wait");
  entry->resumeAt = at;
  entry->kind = kind;
  // NaN or a negative wait would never be reached: wait for the next Tick instead.
  entry->waitSeconds = seconds > 0 ? seconds : 0;
  entry->elapsed = 0;
  entry->predicate = std::move(predicate);
}

bool HandleAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Scheduler* scheduler = h.promise().entry->scheduler;
  // Returning false continues the routine at once, without waiting for a Tick.
  if (!scheduler->IsRunning(target)) return false;
  // The wait is polled in entry order: an awaited routine started earlier is seen to end in the
  // same Tick, one started later in the next.
  Handle awaited = target;
  Suspend(h, WaitKind::kUntil, 0, [scheduler, awaited] { return !scheduler->IsRunning(awaited); });
  return true;
}

}  // namespace internal

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // A nested routine hands control straight to the one awaiting it, within the same resume call.
  // The outermost has no continuation, so the no-op handle returns control to Resume, which finds
  // top done.
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled, to reach its message by type.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "routines: exception escaped a routine: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "routines: exception escaped a routine\n");
  }
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(HandleType outer) noexcept {
  // Sharing the entry makes a wait inside the inner routine suspend the whole chain.
  inner.promise().entry = outer.promise().entry;
  inner.promise().continuation = outer;
  return inner;
}

namespace {
Scheduler* g_current = nullptr;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  assert(depth_ == 0 && "a scheduler cannot be destroyed from inside one of its routines");
  destroying_ = true;  // a routine's destructor cannot start another one now
  KillAll();
  entries_.clear();
  if (g_current == this) g_current = nullptr;
}

Scheduler* Scheduler::Current() {
  return g_current;
}
void Scheduler::SetCurrent(Scheduler* scheduler) {
  g_current = scheduler;
}

Handle Scheduler::Start(Routine routine) {
  return Launch(std::move(routine), {}, false);
}

Handle Scheduler::Start(Routine routine, std::weak_ptr<const void> owner) {
  // An owner already gone: the routine never runs (its frame is destroyed with `routine`).
  if (owner.expired()) return {};
  return Launch(std::move(routine), std::move(owner), true);
}

// Takes over the frame and runs it to its first wait before returning. The handle can therefore
// name a routine that has already ended. A refused routine is destroyed with the parameter and
// never runs.
Handle Scheduler::Launch(Routine routine, std::weak_ptr<const void> owner, bool owned) {
  if (!routine || destroying_) return {};
  auto entry = std::make_unique<internal::Entry>();
  internal::Entry& e = *entry;
  e.scheduler = this;
  e.owner = std::move(owner);
  e.owned = owned;
  e.id = nextId_++;
  e.top = routine.Release();
  e.top.promise().entry = &e;
  e.resumeAt = e.top;
  // The entry is listed before the first step so that the routine can already be found, for
  // instance to be killed, while it runs. Entries are held by pointer, so e stays valid when the
  // vector grows.
  entries_.push_back(std::move(entry));
  Handle handle(e.id);
  Resume(e);
  Compact();
  return handle;
}

bool Scheduler::Kill(Handle routine) {
  internal::Entry* entry = Find(routine);
  if (!entry) return false;
  // A running routine goes on to its next suspension, and Resume then finishes it. The result is
  // true in this case too, while a second Kill finds nothing and returns false.
  if (entry->running > 0) {
    entry->killRequested = true;
  } else {
    Finish(*entry);
  }
  Compact();
  return true;
}

void Scheduler::KillAll() {
  ++depth_;
  // The size is read again on each pass, because destructors run by Finish may start routines, and
  // those are killed as well.
  for (size_t i = 0; i < entries_.size(); ++i) {
    internal::Entry& e = *entries_[i];
    if (e.dead) continue;
    if (e.running > 0) {
      e.killRequested = true;
    } else {
      Finish(e);
    }
  }
  --depth_;
  Compact();
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame; DelayedCall has
// returned by the time the callback runs.
Routine CallAfter(float seconds, bool realtime, std::function<void()> callback) {
  if (realtime) {
    co_await WaitSecondsRealtime(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  callback();
}
}  // namespace

Handle Scheduler::DelayedCall(float seconds, std::function<void()> callback, bool realtime) {
  // An empty function would throw when called, so it is refused here and yields the null handle.
  if (!callback) return {};
  return Start(CallAfter(seconds, realtime, std::move(callback)));
}

bool Scheduler::IsRunning(Handle routine) const {
  return Find(routine) != nullptr;
}

size_t Scheduler::Count() const {
  size_t n = 0;
  for (const auto& e : entries_) n += Ended(*e) ? 0 : 1;
  return n;
}

internal::Entry* Scheduler::Find(Handle routine) const {
  if (!routine) return nullptr;
  for (const auto& e : entries_) {
    if (e->id == routine.Id()) return Ended(*e) ? nullptr : e.get();
  }
  return nullptr;
}

void Scheduler::Tick(float scaledDelta, float unscaledDelta) {
  scaledDelta_ = scaledDelta;
  unscaledDelta_ = unscaledDelta;
  // Holds Compact back during the loop, so indexes and references to entries stay valid.
  ++depth_;
  // Routines started during this Tick wait from the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    internal::Entry& e = *entries_[i];
    if (e.dead || e.killRequested || e.running > 0) continue;
    // The owner went away since the last step: never resume code that may point at it.
    if (e.owned && e.owner.expired()) {
      Finish(e);
      continue;
    }
    bool ready = false;
    switch (e.kind) {
      case internal::WaitKind::kNone:
        break;
      case internal::WaitKind::kFrame:
        ready = true;
        break;
      case internal::WaitKind::kScaledSeconds:
        // With a wait of 0.5 s and deltas of 0.2 the sums are 0.2, 0.4 and 0.6, so the third Tick
        // resumes; the extra 0.1 is not carried into the next wait. The tolerance accepts a sum
        // that rounding left just short.
        e.elapsed += scaledDelta;
        ready = e.elapsed >= e.waitSeconds - kTimeTolerance;
        break;
      case internal::WaitKind::kUnscaledSeconds:
        e.elapsed += unscaledDelta;
        ready = e.elapsed >= e.waitSeconds - kTimeTolerance;
        break;
      case internal::WaitKind::kUntil:
      case internal::WaitKind::kWhile:
        // A predicate that kills its own routine must not destroy itself while it runs.
        ++e.running;
        ready = e.predicate() == (e.kind == internal::WaitKind::kUntil);
        --e.running;
        if (e.killRequested) {
          Finish(e);
          continue;
        }
        break;
    }
    if (ready && !e.dead) Resume(e);
  }
  --depth_;
  Compact();
}

// An expired owner ends the routine for Find and Count at once, although its frame stays until a
// later Tick destroys it.
bool Scheduler::Ended(const internal::Entry& entry) {
  return entry.dead || entry.killRequested || (entry.owned && entry.owner.expired());
}

void Scheduler::Resume(internal::Entry& entry) {
  ++depth_;
  entry.kind = internal::WaitKind::kNone;
  // The slot is emptied before resuming because the routine's next wait stores its own predicate
  // there; the old one is kept alive until this call returns.
  std::function<bool()> finished = std::move(entry.predicate);
  entry.predicate = nullptr;
  ++entry.running;
  entry.resumeAt.resume();
  --entry.running;
  if (entry.running == 0 && (entry.top.done() || entry.killRequested)) Finish(entry);
  --depth_;
}

void Scheduler::Finish(internal::Entry& entry) {
  if (entry.dead) return;
  ++depth_;
  // Marked dead, with the frame handle taken out, before anything is destroyed: a destructor that
  // calls Kill on this routine then finds it ended, and the frame cannot be destroyed twice.
  entry.dead = true;
  entry.kind = internal::WaitKind::kNone;
  auto top = std::exchange(entry.top, {});
  auto predicate = std::move(entry.predicate);
  entry.predicate = nullptr;
  entry.owner.reset();
  // Destroying the frame runs the routine's destructors, which may start or kill routines.
  if (top) top.destroy();
  --depth_;
}

void Scheduler::Compact() {
  // An outer Tick, Resume or Finish may still hold a reference to an entry, so erasing is left to
  // the outermost call.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

// SetCurrent must have named a scheduler before this is called.
Handle Start(Routine routine) {
  Scheduler* scheduler = Scheduler::Current();
  assert(scheduler && "no current routine scheduler");
  return scheduler->Start(std::move(routine));
}

Handle Start(Routine routine, std::weak_ptr<const void> owner) {
  Scheduler* scheduler = Scheduler::Current();
  assert(scheduler && "no current routine scheduler");
  return scheduler->Start(std::move(routine), std::move(owner));
}

}  // namespace routines
