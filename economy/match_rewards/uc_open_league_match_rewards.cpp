/*
 * Builds the rewards panel for a league match in a single pass: parse the rewards, fill the common
 * parameters, fill the league block if its data can be read, then show. Only won units make the
 * last step asynchronous, as they must first be built from the catalog.
 */
#include "economy/match_rewards/uc_open_league_match_rewards.h"

#include <string>
#include <utility>

#include "backend/catalog/r_catalog.h"
#include "backend/squad/r_player_units.h"
#include "base/format.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

// Two decimals are always written, so 1.5 gives "1.50" and 2 gives "2.00".
std::string UC_OpenLeagueMatchRewards::MultiplierText(float multiplier) {
  return base::Format("{0:0.00}", multiplier);
}

void UC_OpenLeagueMatchRewards::LoadRewards(const Server::EndMatchResponse& reply,
                                            std::function<void()> onFinishedCallback) {
  ParsedRewards parsed;
  if (ZqError bad = RewardInfoParser::Parse(reply.rewards, parsed); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  auto params = std::make_shared<MatchRewardsPanelParams>();
  params->endMatchResponse = reply;
  params->Currencies = parsed.currencies;
  params->Xp = parsed.xp ? parsed.xp->xp : 0;
  params->UserProgression = reply.userProgression;
  params->LevelupRewards = reply.levelupRewards;
  params->OnClose = [onFinished = std::move(onFinishedCallback)] {
    if (onFinished) onFinished();
  };

  LeagueMatchRewardViewData& league = params->LeagueRewardViewData;
  const int32_t fans = parsed.fans ? parsed.fans->fans : 0;
  Server::Result<Server::EndMatchLeagueExtraDataResponse> extra =
      Server::ParseJsonText<Server::EndMatchLeagueExtraDataResponse>(reply.matchExtraResult);
  // Empty text is tested separately, so it hides the league block even if the parser accepts it;
  // the log then says "none sent" instead of giving a parse error.
  if (reply.matchExtraResult.empty() || !extra) {
    LoggerUtil::LogError(
        LoggerTags::Default,
        "League match answer without readable league data; league block hidden: {0}",
        extra ? std::string("none sent") : extra.Error().ToString());
  } else {
    league.IsVisible = true;
    league.LeagueState = extra->leagueState;
    league.MilestoneCompleted = extra->milestoneCompleted;
    league.PreviousLeagueData = extra->previousLeagueData;
    league.WinStreak = std::to_string(extra->leagueState.winStreak);
    league.FansMultiplier =
        localization_->GetText("league_text_multiplier_value",
                               {{"multiplier", MultiplierText(extra->leagueState.fansMultiplier)}});
    // The same whole number feeds both fields: 120 fans give 120.0 and "+ 120", and a missing fans
    // reward gives 0 and "+ 0".
    league.FansGain = static_cast<float>(fans);
    league.FansGainText = "+ " + std::to_string(fans);
  }

  auto self = shared_from_this();
  if (parsed.units.empty()) {
    if (panel_) panel_->Show(params);
    return;
  }
  ObjectPool::Get<R_Catalog>()
      ->GetUnits(parsed.units)
      .OnSuccess([self, params](const R_Catalog::Units& units) {
        params->Units = units;
        // Storing the units in the squad is not waited for: the panel is shown straight after, and
        // a failed store is only reported to the fatal error handler.
        ObjectPool::Get<R_PlayerUnits>()->SetUnits(units).OnFail(EconomyFatalError::Report);
        if (self->panel_) self->panel_->Show(params);
      })
      .OnFail(EconomyFatalError::Report);
}

}  // namespace zq
