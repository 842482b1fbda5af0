/*
 * Fetches the server's clock with one cloud-script call and passes the time, or the error, on
 * through its own promise. Install hands ServerTimeSystem a function that takes an object from the
 * pool for each request.
 */
#include "backend/time/uc_update_server_time.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "frame/pool/object_pool.h"
#include "frame/time/server_time_system.h"
#include "records/startup_records.h"

namespace zq {

void UC_UpdateServerTime::Install() {
  ServerTimeSystem::SetServerTimeRequest([]() -> IPromise<int64_t>& {
    return ObjectPool::Get<UC_UpdateServerTime>()->UpdateServerTime();
  });
}

Promise<int64_t>& UC_UpdateServerTime::UpdateServerTime() {
  _promise.Finally(DelayedRecycle);
  auto self = Self<UC_UpdateServerTime>();
  if (!self) {
    _promise.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError,
                                "The server time is asked for outside the pool"));
    return _promise;
  }
  // The handlers hold self so the object outlives the call, and generation tells this use from a
  // later one. If the object was recycled before the answer came, IsServing refuses it and a new
  // user's promise stays untouched.
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetServerTimeResponse>>()
      ->Call(ServerMethods::GetServerTime, nullptr, CallOptions::NoWaitingServerScreen)
      .OnSuccess([self, generation](const Server::GetServerTimeResponse& response) {
        if (self->IsServing(generation)) self->_promise.Fulfill(response.serverTime);
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->_promise.ReportFail(error);
      });
  return _promise;
}

void UC_UpdateServerTime::OnRecycled() {
  _promise.Reset();
}

}  // namespace zq
