/*
 * Keeps one time value that is moved in three ways: frame deltas and time spent in background add
 * to it, and a server answer replaces it. Init sets it and joins the frame and focus callbacks,
 * which drive it from then on. Synchronisation goes through a request function held for the whole
 * process; a successful answer updates the clock and then settles the shared promise. One flag
 * records the registration, so clearing and destruction can both undo it.
 */
#include "frame/time/server_time_system.h"

#include <cmath>
#include <limits>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

base::TimePoint IServerTimeSystem::NowOrDeviceClock() {
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) return base::UtcNow();
  return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
}
namespace {

// Built on first use and shared by the whole process, so an installed request outlives any single
// clock.
ServerTimeSystem::ServerTimeRequest& Request() {
  static ServerTimeSystem::ServerTimeRequest request;
  return request;
}

ServerTimeSystem::ErrorLogger& Logger() {
  static ServerTimeSystem::ErrorLogger logger;
  return logger;
}

// t + ms, held at the ends of the range instead of overflowing.
base::TimePoint SaturatingAdd(base::TimePoint t, int64_t ms) {
  const int64_t base = t.time_since_epoch().count();
  int64_t sum = 0;
  // Overflow needs both values to have the same sign, so the sign of ms alone picks the end to
  // hold at.
  if (__builtin_add_overflow(base, ms, &sum)) {
    sum = ms > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return base::TimePoint(base::Milliseconds(sum));
}

}  // namespace

void ServerTimeSystem::SetServerTimeRequest(ServerTimeRequest request) {
  Request() = std::move(request);
}

void ServerTimeSystem::SetErrorLogger(ErrorLogger logger) {
  Logger() = std::move(logger);
}

void ServerTimeSystem::DefaultErrorLogger(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, error.ToString());
  di::Container* project = Containers::Project();
  if (project == nullptr) return;
  if (auto dispatcher = project->TryResolve<ITelemetryDispatcher>())
    dispatcher->Dispatch(ExceptionTelemetryEvent(error));
}

ServerTimeSystem::~ServerTimeSystem() {
  Unregister();
}

void ServerTimeSystem::UpdateServerTime(int64_t ms) {
  _serverTime = base::FromUnixMillis(ms);
}

void ServerTimeSystem::Init(int64_t pServerTimestamp) {
  UpdateServerTime(pServerTimestamp);
  EngineCallbacksSystem* callbacks =
      UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
  callbacks->AddFocusTrigger(this, true);
  callbacks->AddUpdateTrigger(this, true);
  registered_ = true;
}

void ServerTimeSystem::BetterUpdate() {
  const double ms = std::round(static_cast<double>(EngineCallbacksSystem::deltaTime) * 1000.0);
  _serverTime = SaturatingAdd(_serverTime, static_cast<int64_t>(ms));
}

void ServerTimeSystem::OnRecoverFocus(int64_t pMilisOnBackground) {
  // The local jump comes first, so the clock already counts the time away while the request is
  // pending, and keeps it if the request fails.
  _serverTime = SaturatingAdd(_serverTime, pMilisOnBackground);
  SynchWithServerTime();
}

IPromise<base::TimePoint>& ServerTimeSystem::SynchWithServerTime() {
  if (!Request()) {
    LoggerUtil::LogWarning(LoggerTags::Server,
                           "No server time request installed; the clock runs on locally");
    // Nothing settles the promise on this path; listeners added to it wait for a later
    // synchronisation.
    return _synchWithServerTimePromise;
  }
  // A weak reference: a pending answer neither keeps a replaced clock alive nor touches a
  // destroyed one.
  std::weak_ptr<ServerTimeSystem> weak = weak_from_this();
  IPromise<int64_t>& answer = Request()();
  answer
      .OnSuccess([weak](const int64_t& ms) {
        std::shared_ptr<ServerTimeSystem> self = weak.lock();
        if (!self) return;
        // The clock moves before the promise is fulfilled, so a listener that asks GetServerTime
        // sees the new value.
        self->UpdateServerTime(ms);
        self->_synchWithServerTimePromise.Fulfill(self->_serverTime);
        self->_synchWithServerTimePromise.Reset();
      })
      .OnFail([weak](const ZqError& error) {
        std::shared_ptr<ServerTimeSystem> self = weak.lock();
        if (!self) return;
        if (Logger()) {
          Logger()(error);
        } else {
          DefaultErrorLogger(error);
        }
        self->_synchWithServerTimePromise.ReportFail(error);
        self->_synchWithServerTimePromise.Reset();
      });
  return _synchWithServerTimePromise;
}

void ServerTimeSystem::Unregister() {
  // After Clear the destructor comes here again, finds the flag down and does nothing.
  if (!registered_) return;
  registered_ = false;
  if (EngineCallbacksSystem* callbacks =
          UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->RemoveUpdateTrigger(this);
    callbacks->RemoveFocusTrigger(this);
  }
}

void ServerTimeSystem::Clear() {
  _synchWithServerTimePromise.Reset();
  Unregister();
}

}  // namespace zq
