/*
 * Resolves one backend title and drives the marker and bot creators on it. RunAll chains them
 * through the markers' OnComplete, while the single runs reset the global server revision and
 * start one creator. A missing creator or an unresolved title returns false before either creator
 * is called.
 */
#include "tooling/bots/run_leaderboard_and_match_making.h"

#include "platform/engine/log/log.h"
#include "tooling/bots/bot_account_generator.h"

namespace zq {

bool RunLeaderboardAndMatchMaking::TitleId(std::string& titleId) const {
  std::string error;
  if (!BotAccountGenerator::GetTitleId(_env, _useForcedTitleId, _forcedTitleId, titleId, &error)) {
    engine::Log::Error(error);
    return false;
  }
  return true;
}

bool RunLeaderboardAndMatchMaking::RunAll() {
  if (!ToolingRunAllowed(*this)) return false;
  if (_bots == nullptr || _markers == nullptr) {
    engine::Log::Error("RunLeaderboardAndMatchMaking :: the creators are not set");
    return false;
  }
  std::string titleId;
  if (!TitleId(titleId)) return false;
  // Set, not added: a second RunAll must not start the bots twice.
  BotsCreatorComponent* bots = _bots;
  // Holds the title by value, because the callback can run after this method has returned and its
  // local string is gone.
  _markers->OnComplete = [bots, titleId] { bots->CreateBots(titleId); };
  return _markers->CreateMarkers(titleId);
}

bool RunLeaderboardAndMatchMaking::CreateMarkers() {
  // Done ahead of the checks, so the pin is cleared even when the method returns false.
  UseLastVersionOfServerCode();
  std::string titleId;
  if (_markers == nullptr || !TitleId(titleId)) return false;
  return _markers->CreateMarkers(titleId);
}

bool RunLeaderboardAndMatchMaking::CreateBots() {
  UseLastVersionOfServerCode();
  std::string titleId;
  if (_bots == nullptr || !TitleId(titleId)) return false;
  return _bots->CreateBots(titleId);
}

void RunLeaderboardAndMatchMaking::UseLastVersionOfServerCode() {
  GlobalValues::Constants::INITIAL_SPECIFIC_SERVER_VERSION = 0;
}

}  // namespace zq
