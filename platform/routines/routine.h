// Resumable routines: C++20 coroutines driven frame by frame by a routines::Scheduler.
//
// A routine is a function returning routines::Routine that suspends with co_await on one of the
// waits below. Started on a scheduler it runs at once up to its first wait, then resumes from
// Scheduler::Tick when its wait is over.
//
//   routines::Routine Blink(Light* light) {
//     for (int i = 0; i < 3; ++i) {
//       light->On();
//       co_await routines::WaitSeconds(0.5f);   // scaled game time
//       light->Off();
//       co_await routines::NextFrame();
//     }
//     co_await FadeOut(light);                  // another routine, run to its end
//   }
//   routines::Handle h = scheduler.Start(Blink(light));
//   scheduler.Kill(h);                          // its locals are destroyed at once
//
// Waits:
//   NextFrame()                 resumes on the next Tick.
//   WaitSeconds(s)              resumes on the first Tick at which the scaled deltas accumulated
//                               since the wait began reach s (see Scheduler for "reach").
//   WaitSecondsRealtime(s)      the same with the unscaled deltas.
//   WaitUntil(pred)             resumes when pred() is true; checked at once, then every Tick.
//   WaitWhile(pred)             resumes when pred() is false; checked at once, then every Tick.
//   WaitFor(handle)             resumes when the routine behind handle has ended or was killed.
//   co_await SomeRoutine()      runs the inner routine inside this one; killing the outer
//                               routine destroys the inner one too.
//
// Bind a capturing predicate lambda to a named local before awaiting it: g++ 12 can destroy a
// lambda temporary twice when it shares one expression with co_await.
//
// A wait on seconds always suspends until at least the next Tick, even for 0 s; a negative or NaN
// wait counts as 0 s. An exception
// escaping a routine is a programming error and ends the process.
//
// Not for: work on other threads, or waits on the wall clock. Everything runs on the engine's
// main thread, from the deltas given to Tick.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace routines {

class Scheduler;

namespace internal {
struct Entry;
}

// Identifies a started routine. Default-constructed: no routine. Stays valid (and reports the
// routine as not running) after the routine ends.
class Handle {
 public:
  Handle() = default;
  explicit operator bool() const { return id_ != 0; }
  uint64_t Id() const { return id_; }
  friend bool operator==(const Handle&, const Handle&) = default;

 private:
  friend class Scheduler;
  explicit Handle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// The coroutine type. Owns its frame until it is started on a scheduler or awaited by another
// routine; a Routine destroyed without being started never runs.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    [[noreturn]] void unhandled_exception();

    // The scheduler entry this routine runs in (shared by all nested routines).
    internal::Entry* entry = nullptr;
    // The routine awaiting this one, resumed when this one ends.
    std::coroutine_handle<> continuation;
  };
  using HandleType = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one until it ends.
  struct Awaiter {
    HandleType inner;
    bool await_ready() const noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(HandleType outer) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }
  Awaiter operator co_await() const&& noexcept { return Awaiter{handle_}; }

 private:
  friend class Scheduler;
  explicit Routine(HandleType h) : handle_(h) {}
  HandleType Release() { return std::exchange(handle_, {}); }
  HandleType handle_;
};

namespace internal {

enum class WaitKind { kNone, kFrame, kScaledSeconds, kUnscaledSeconds, kUntil, kWhile };

// Records the wait on the routine's entry and marks where to resume.
void Suspend(std::coroutine_handle<Routine::promise_type> at, WaitKind kind, float seconds,
             std::function<bool()> predicate);

struct TimeAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, kind, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

struct PredicateAwaiter {
  WaitKind kind;
  std::function<bool()> predicate;
  bool await_ready() const { return predicate() == (kind == WaitKind::kUntil); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, kind, 0, std::move(predicate));
  }
  void await_resume() const noexcept {}
};

struct HandleAwaiter {
  Handle target;
  bool await_ready() const noexcept { return !target; }
  bool await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

}  // namespace internal

inline internal::TimeAwaiter NextFrame() {
  return {internal::WaitKind::kFrame, 0};
}
inline internal::TimeAwaiter WaitSeconds(float seconds) {
  return {internal::WaitKind::kScaledSeconds, seconds};
}
inline internal::TimeAwaiter WaitSecondsRealtime(float seconds) {
  return {internal::WaitKind::kUnscaledSeconds, seconds};
}
inline internal::PredicateAwaiter WaitUntil(std::function<bool()> predicate) {
  return {internal::WaitKind::kUntil, std::move(predicate)};
}
inline internal::PredicateAwaiter WaitWhile(std::function<bool()> predicate) {
  return {internal::WaitKind::kWhile, std::move(predicate)};
}
// Waits for a routine started on the same scheduler to end (at once if it already has).
inline internal::HandleAwaiter WaitFor(Handle routine) {
  return {routine};
}

}  // namespace routines
