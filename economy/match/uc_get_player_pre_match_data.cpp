/*
 * Gathers the player's card through a chain of reads: small profile, match statistics, level, then
 * active line-up. Each step starts only once the one before it has succeeded, and the results
 * collect in profile_ and lineUp_ until the last step fulfils the promise with both. The first
 * failure ends the chain, so a partly filled card is not handed out.
 */
#include "economy/match/uc_get_player_pre_match_data.h"

#include "backend/match/ds_cache_match.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "backend/squad/r_player_line_up.h"
#include "backend/user/r_user_data.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<Server::OpponentData>& UC_GetPlayerPreMatchData::GetPlayerData() {
  promise_.Finally(DelayedRecycle);
  // Recycling resets only the promise, so the data of an earlier use is cleared here.
  profile_ = Server::PlayerStats();
  lineUp_ = Server::PopulatedLineUp();
  ObjectPool::Get<R_UserData>()
      ->GetSmallProfile()
      .OnSuccess([this](const Server::PlayerSmallProfile& small) {
        profile_.name = small.name;
        std::shared_ptr<MatchStatisticsData> statistics =
            ObjectPool::Get<R_MatchStatistics>()->GetMatchStatistics();
        // The statistics are read directly rather than through a promise, so a null result is how
        // missing data shows.
        if (!statistics) {
          Fail(ZqError(ZqErrorCode::Unknown, "The match statistics are not loaded."));
          return;
        }
        profile_.victories = statistics->Victory;
        profile_.draws = statistics->Draw;
        profile_.defeats = statistics->Defeat;
        ObjectPool::Get<R_UserProgression>()
            ->GetCurrentLevel()
            .OnSuccess([this](const int& level) {
              profile_.level = level;
              ObjectPool::Get<R_PlayerLineUp>()
                  ->GetActiveLineUpAsync()
                  .OnSuccess([this](const std::shared_ptr<LineUp>& active) {
                    // A missing line-up and a line-up without a formation end in the same error.
                    if (!active || !active->formation()) {
                      Fail(ZqError(ZqErrorCode::GetLineUpFailed,
                                   "There is no LineUp with that ID."));
                      return;
                    }
                    // Only the formation's id is filled in; the rest of the line-up keeps its
                    // default values.
                    lineUp_.formation = active->formation()->id;
                    promise_.Fulfill(Server::OpponentData{profile_, lineUp_});
                  })
                  .OnFail([this](const ZqError& error) { Fail(error); });
            })
            .OnFail([this](const ZqError& error) { Fail(error); });
      })
      .OnFail([this](const ZqError& error) { Fail(error); });
  return promise_;
}

}  // namespace zq
