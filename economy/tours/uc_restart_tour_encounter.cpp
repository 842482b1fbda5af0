/*
 * Sends a restart request for one tour and difficulty, then chains a second step that writes the
 * returned tour state before the caller hears of success. The pool generation taken at the start
 * ties the callbacks to this use of the object, so a reply that arrives after recycling is
 * dropped.
 */
#include "economy/tours/uc_restart_tour_encounter.h"

#include <memory>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/competitions/r_tours.h"
#include "economy/common/economy_fatal_error.h"

namespace zq {

Promise<Server::RestarTourResult>& UC_RestartTourEncounter::RestartEncounter(
    const std::string& tourId, Server::ETourDifficulty difficulty) {
  promise_.Finally(DelayedRecycle);
  auto request = std::make_shared<Server::RestartTourRequest>();
  request->id = tourId;
  request->difficulty = difficulty;
  const uint64_t generation = PoolGeneration();
  auto self = Self<UC_RestartTourEncounter>();
  ObjectPool::Get<COM_CallMethodOnServer<Server::RestarTourResult>>()
      ->Call(ServerMethods::RestartTourEncounter, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([self, generation](const Server::RestarTourResult& reply) {
        if (!self || !self->IsServing(generation)) return;
        ObjectPool::Get<R_Tours>()
            ->SetToursState(&reply.tourState)
            .OnSuccess([self, generation, reply] {
              // Tested again because the object may have been recycled between the reply and the
              // end of the store.
              if (self->IsServing(generation)) self->promise_.Fulfill(reply);
            })
            .OnFail(EconomyFatalError::Report);
      })
      .OnFail([self, generation](const ZqError& error) {
        if (!self || !self->IsServing(generation)) return;
        // The original error survives only as text, so callers cannot branch on its code.
        self->promise_.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError, error.ToString(),
                                          Server::EErrorCodes::UNKNOWN));
      });
  return promise_;
}

}  // namespace zq
