// UC_HalfTime: half time of the match being played: sets up the half-time substitutions with the
// units of the line-up in play (the league's line-up for a league match, else the active one),
// three available of three, and answers (3, 3) at once. Built per request (IUC_HalfTime).
#pragma once

#include <optional>

#include "frame/promise/promise.h"
#include "records/league_records.h"

namespace zq {

class IUC_HalfTime {
 public:
  virtual ~IUC_HalfTime() = default;
  // Substitutions available and the maximum.
  virtual Promise<int, int>& GoToHalfTime(
      const std::optional<Server::LeagueMatchExtraData>& leagueMatchExtraData) = 0;
};

class UC_HalfTime final : public IUC_HalfTime {
 public:
  static constexpr int kSubstitutions = 3;

  Promise<int, int>& GoToHalfTime(
      const std::optional<Server::LeagueMatchExtraData>& leagueMatchExtraData) override;

 private:
  Promise<int, int> promise_;
};

}  // namespace zq
