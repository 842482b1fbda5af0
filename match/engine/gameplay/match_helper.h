// MatchHelper and GenerateMatchTimeStatsHelper: the gameplay info of a match, and the per-half
// statistics sent to the server at the end of a match.
#pragma once

#include <memory>
#include <string>

#include "match/engine/gameplay/i_match_data_source.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/simulation/match_time_output.h"
#include "records/match_records.h"

namespace zq {

struct MatchHelper {
  static std::shared_ptr<MatchGameplayInfo> GetMatchGameplayInfo(Server::EMatchType matchType,
                                                                 const MatchInput& matchInput,
                                                                 const std::string& matchExtraData,
                                                                 IMatchDataSource* source);
  // The type with RawData ""; for LEAGUE the league's state and requirements, read through the
  // league id of the match's extra data.
  static MatchExtraData GetMatchInfoExtraData(Server::EMatchType matchType,
                                              const std::string& matchExtraData,
                                              IMatchDataSource* source);
};

struct GenerateMatchTimeStatsHelper {
  // Goals, both line-ups as {formation instance id, 24 unit instance ids ("" when empty)} and
  // each line-up's offence and defence per field area.
  static Server::MatchTimeStats GetMatchTimeStats(const MatchTimeOutput& half);
};

}  // namespace zq
