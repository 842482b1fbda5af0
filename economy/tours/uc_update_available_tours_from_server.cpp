/*
 * Makes one server call and splits its reply into two repository writes, which may finish in
 * either order. Each write raises its own flag through MarkStored, and whichever comes second
 * fulfils the shared promise. Generation checks keep callbacks of an earlier use from touching a
 * recycled object.
 */
#include "economy/tours/uc_update_available_tours_from_server.h"

#include <memory>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/competitions/r_tours.h"
#include "economy/common/economy_fatal_error.h"

namespace zq {

Promise<>& UC_UpdateAvailableToursFromServer::UpdateAvailableToursFromServer() {
  promise_.Finally(DelayedRecycle);
  const uint64_t generation = PoolGeneration();
  auto self = Self<UC_UpdateAvailableToursFromServer>();
  ObjectPool::Get<COM_CallMethodOnServer<Server::GetAvailableToursErrorResponse>>()
      ->Call(ServerMethods::GetAvailableTours, nullptr, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self, generation](const Server::GetAvailableToursErrorResponse& reply) {
        if (self && self->IsServing(generation)) self->Store(reply);
      })
      .OnFail(EconomyFatalError::Report);
  return promise_;
}

void UC_UpdateAvailableToursFromServer::Store(const Server::GetAvailableToursErrorResponse& reply) {
  auto self = Self<UC_UpdateAvailableToursFromServer>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<R_Tours>()
      ->SetTours(reply.availableTours)
      .OnSuccess([self, generation] {
        if (self && self->IsServing(generation)) self->MarkStored(true);
      })
      .OnFail(EconomyFatalError::Report);
  ObjectPool::Get<R_Tours>()
      ->SetToursState(&reply.toursstate)
      .OnSuccess([self, generation] {
        if (self && self->IsServing(generation)) self->MarkStored(false);
      })
      .OnFail(EconomyFatalError::Report);
}

// The argument picks the flag: true for the tours, false for the state. If the state is stored
// first, MarkStored(false) fulfils nothing, and the later MarkStored(true) completes the pair.
void UC_UpdateAvailableToursFromServer::MarkStored(bool tours) {
  (tours ? toursStored_ : stateStored_) = true;
  if (toursStored_ && stateStored_) promise_.Fulfill();
}

void UC_UpdateAvailableToursFromServer::OnRecycled() {
  promise_.Reset();
  // Cleared along with the promise; a flag left true would let the next use fulfil after a single
  // write.
  toursStored_ = false;
  stateStored_ = false;
}

}  // namespace zq
