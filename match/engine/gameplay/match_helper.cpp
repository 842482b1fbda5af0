/*
 * Packs the match input with extra data that depends on the match type, and turns a finished half
 * into the record the server receives. League data is looked up in two steps: the match's extra
 * data text gives a league id, and the data source gives the entity whose state and requirements
 * are written out as JSON. A failure in either step is logged and leaves the text empty, so the
 * match info is still built.
 */
#include "match/engine/gameplay/match_helper.h"

#include "match/engine/internal/log.h"

namespace zq {

std::shared_ptr<MatchGameplayInfo> MatchHelper::GetMatchGameplayInfo(
    Server::EMatchType matchType, const MatchInput& matchInput, const std::string& matchExtraData,
    IMatchDataSource* source) {
  auto info = std::make_shared<MatchGameplayInfo>();
  info->MatchInput = matchInput;
  info->ExtraData = GetMatchInfoExtraData(matchType, matchExtraData, source);
  return info;
}

MatchExtraData MatchHelper::GetMatchInfoExtraData(Server::EMatchType matchType,
                                                  const std::string& matchExtraData,
                                                  IMatchDataSource* source) {
  MatchExtraData extra;
  extra.MatchType = matchType;
  if (matchType != Server::EMatchType::LEAGUE) return extra;
  auto league = Server::ParseJsonText<Server::LeagueStartMatchRequestExtraData>(matchExtraData);
  if (!league.Ok()) {
    internal::LogError(internal::LogTag::Default,
                       "League match extra data cannot be read :: " + league.Error().ToString());
    return extra;
  }
  std::shared_ptr<LeagueEntity> entity =
      source != nullptr ? source->GetLeagueEntity(league->leagueId) : nullptr;
  if (entity == nullptr) {
    internal::LogError(internal::LogTag::Default, "Unknown league :: " + league->leagueId);
    return extra;
  }
  // Turning the values into text now freezes them: the entity is the leagues repository's own
  // object and may change once the match is under way.
  Server::LeagueMatchExtraData raw;
  raw.LeagueState = entity->LeagueState();
  raw.LeagueRequirements = entity->GetRequirements();
  extra.RawData = Server::ToJsonText(raw);
  return extra;
}

namespace {

Server::LineUp ToServerLineUp(LineUp* lineUp) {
  Server::LineUp out;
  if (lineUp == nullptr) {
    // A missing line-up still sends one empty id per slot, the same shape as a real one, with the
    // formation id left at its default.
    out.Units.assign(GlobalValues::Formation::FORMATION_SIZE, std::string());
    return out;
  }
  out.Formation = lineUp->formation()->instanceId;
  out.Units = lineUp->GetUnitInstanceIds();
  return out;
}

Server::AreaStats ToAreaStats(LineUp* lineUp) {
  Server::AreaStats out;
  if (lineUp == nullptr) return out;
  auto fill = [lineUp](EFieldAreas area, Server::EndMatchFieldAreaStats& stats) {
    Area a = lineUp->GetAreaStats(area);
    stats.onPlayerPossessionStat = a.GetStat(true).RealValue;
    stats.onOpponentPossessionStat = a.GetStat(false).RealValue;
  };
  // The player fields mean the owner of this line-up, so the opponent's own attack area also lands
  // in playerAttackAreaStats.
  fill(EFieldAreas::ATTACK, out.playerAttackAreaStats);
  fill(EFieldAreas::MIDFIELD, out.playerMidfieldAreaStats);
  fill(EFieldAreas::DEFENSE, out.playerDefenseAreaStats);
  return out;
}

}  // namespace

Server::MatchTimeStats GenerateMatchTimeStatsHelper::GetMatchTimeStats(
    const MatchTimeOutput& half) {
  Server::MatchTimeStats stats;
  stats.playerGoals = half.CountPlayerGoals();
  stats.opponentGoals = half.CountOpponentGoals();
  stats.playerLineUp = ToServerLineUp(half.playerLineUp.get());
  stats.opponentLineUp = ToServerLineUp(half.opponentLineUp.get());
  stats.playerAreaStats = ToAreaStats(half.playerLineUp.get());
  stats.opponentAreaStats = ToAreaStats(half.opponentLineUp.get());
  return stats;
}

}  // namespace zq
