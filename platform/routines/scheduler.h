// The frame-driven scheduler that runs routines (see routine.h).
//
// The engine owns one scheduler, installs it with SetCurrent and calls Tick once a frame with the
// frame's scaled and unscaled deltas. Routines are resumed in the order they were started; a
// routine started during a Tick first waits from the next Tick on.
//
// Time: each routine waiting on seconds adds the deltas of the Ticks after its wait began (in
// double precision) and resumes on the first Tick at which the sum reaches the wait less
// kTimeTolerance. The tolerance absorbs float rounding of the deltas: 240 Ticks of 1/60 f, or
// 200 Ticks of 0.02 f (whose float value is slightly below 1/50), both resume a 4 s wait on the
// 240th (200th) Tick, never one frame late; it is far below any real frame time, so a wait never
// ends a frame early.
//
// Kill destroys the routine's frame at once (its locals are destroyed before Kill returns),
// including any routine it is awaiting. A routine that kills itself (or the routine it runs
// nested in) keeps running to its next wait or its end, and is destroyed there, within the same
// step; it is never resumed again.
//
// Owners: a routine started with an owner token lives no longer than the owner. Tick checks the
// token before every step and destroys the routine's frame instead of resuming it once the token
// has expired, so a routine may capture the owner's `this` safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routines/routine.h"

namespace routines {

class Scheduler {
 public:
  static constexpr double kTimeTolerance = 1e-5;

  Scheduler();
  ~Scheduler();  // destroys every routine still running
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait and keeps it until it ends or is killed. An
  // empty routine, or one started while the scheduler is being destroyed, gives an empty handle
  // (and never runs).
  Handle Start(Routine routine);
  // The same, bound to an owner (any object's alive token, e.g. a shared_ptr's weak_ptr): once
  // the owner has expired the routine counts as ended (IsRunning false, Kill false) and its
  // frame is destroyed at the start of the next Tick, before it would be resumed. It is never
  // resumed after that. An owner already expired gives an empty handle and the routine never
  // runs.
  Handle Start(Routine routine, std::weak_ptr<const void> owner);

  // Destroys the routine now; false if it had already ended or was killed.
  bool Kill(Handle routine);
  // Kills every routine (a caller running inside one of them is destroyed at its next wait).
  void KillAll();

  // Calls callback after the seconds (scaled game time, or unscaled with realtime), as a
  // routine that Kill can cancel. Like any wait, at least until the next Tick.
  Handle DelayedCall(float seconds, std::function<void()> callback, bool realtime = false);

  bool IsRunning(Handle routine) const;
  // Routines started and not yet ended or killed.
  size_t Count() const;

  void Tick(float scaledDelta, float unscaledDelta);
  // The deltas of the current (or last) Tick; 0 before the first.
  float DeltaTime() const { return scaledDelta_; }
  float UnscaledDeltaTime() const { return unscaledDelta_; }

  // The scheduler game code starts routines on; set by the engine while it lives.
  static Scheduler* Current();
  static void SetCurrent(Scheduler* scheduler);

 private:
  Handle Launch(Routine routine, std::weak_ptr<const void> owner, bool owned);
  static bool Ended(const internal::Entry& entry);
  internal::Entry* Find(Handle routine) const;
  void Resume(internal::Entry& entry);
  void Finish(internal::Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<internal::Entry>> entries_;
  uint64_t nextId_ = 1;
  float scaledDelta_ = 0;
  float unscaledDelta_ = 0;
  int depth_ = 0;  // > 0 while resuming, ticking or destroying: entries stay put
  bool destroying_ = false;
};

// Starts a routine on Scheduler::Current() (which must be set).
Handle Start(Routine routine);
Handle Start(Routine routine, std::weak_ptr<const void> owner);

}  // namespace routines
