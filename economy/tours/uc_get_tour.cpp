/*
 * Finds a single tour by a linear scan of the repository's list, or passes on the repository's own
 * promise of the whole list.
 */
#include "economy/tours/uc_get_tour.h"

#include "backend/competitions/r_tours.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<Server::Tour>& UC_GetTour::GetTour(const std::string& id) {
  promise_.Finally(DelayedRecycle);
  // Copied to a member so that the callback does not depend on the caller's string.
  id_ = id;
  ObjectPool::Get<R_Tours>()
      ->GetTours()
      .OnSuccess([this, self = Self<UC_GetTour>()](const std::vector<Server::Tour>& tours) {
        for (const Server::Tour& tour : tours) {
          if (tour.id == id_) {
            promise_.Fulfill(tour);
            return;
          }
        }
        promise_.ReportFail(ZqError(ZqErrorCode::KeyNotFound, "No tour with id: " + id_));
      })
      .OnFail(
          [this, self = Self<UC_GetTour>()](const ZqError& error) { promise_.ReportFail(error); });
  return promise_;
}

Promise<std::vector<Server::Tour>>& UC_GetTour::GetAllTours() {
  // None of this object's promises is handed out, so recycling is scheduled at once.
  DelayedRecycle();
  return ObjectPool::Get<R_Tours>()->GetTours();
}

}  // namespace zq
