// LeaguesPanelParams: what the leagues panel opens with: the league to show first (empty: the
// panel's own choice) and whether it opens after a league match.
#pragma once

#include <string>

namespace zq {

struct LeaguesPanelParams {
  std::string leagueId;
  bool openedAfterMatch = false;
};

}  // namespace zq
