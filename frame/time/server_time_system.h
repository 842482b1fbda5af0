// ServerTimeSystem: the game's IServerTimeSystem. It is set from the server's time by the
// initial data load, advances every frame by the frame's delta rounded to whole milliseconds
// (half away from zero: 0.0166 s adds 17 ms), jumps forward by the time spent in background when
// focus returns and then re-synchronises with the server. A failed synchronisation is logged
// and reported on the promise; the clock runs on from its local value.
//
//   ServerTimeSystem::SetServerTimeRequest([] () -> IPromise<int64_t>& {
//     return ObjectPool::Get<UC_UpdateServerTime>()->UpdateServerTime();
//   });                                              // the backend wiring, once
//   auto clock = UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>();
//   clock->Init(initialData.serverTime);
//   base::TimePoint now = clock->GetServerTime();
//
// SynchWithServerTime hands out one promise for the system's whole life: it is fulfilled (or
// failed) when the answer arrives and reset at once, so register on it right after the call. An
// answer that arrives after the system was cleared by a restart is dropped.
#pragma once

#include <functional>
#include <memory>

#include "frame/callbacks/i_updatable.h"
#include "frame/time/i_server_time_system.h"

namespace zq {

class ServerTimeSystem : public IServerTimeSystem,
                         public IUpdatable,
                         public IFocusTrigger,
                         public std::enable_shared_from_this<ServerTimeSystem> {
 public:
  // Asks the server for its time in milliseconds since the epoch (the pooled server-time use
  // case); the promise it returns settles with the answer.
  using ServerTimeRequest = std::function<IPromise<int64_t>&()>;
  // Where failed synchronisations go: by default an error line and an exception telemetry event
  // through the project container's dispatcher.
  using ErrorLogger = std::function<void(const ZqError&)>;

  static void SetServerTimeRequest(ServerTimeRequest request);
  static void SetErrorLogger(ErrorLogger logger);
  static void DefaultErrorLogger(const ZqError& error);

  ServerTimeSystem() = default;
  ~ServerTimeSystem() override;

  void BetterUpdate() override;
  void OnLoseFocus() override {}
  void OnRecoverFocus(int64_t pMilisOnBackground) override;
  void Init(int64_t pServerTimestamp) override;
  base::TimePoint GetServerTime() const override { return _serverTime; }
  IPromise<base::TimePoint>& SynchWithServerTime() override;
  // On restart: resets the promise and leaves the frame callbacks.
  void Clear() override;

 private:
  void UpdateServerTime(int64_t ms);
  void Unregister();

  base::TimePoint _serverTime{};
  Promise<base::TimePoint> _synchWithServerTimePromise;
  bool registered_ = false;
};

}  // namespace zq
