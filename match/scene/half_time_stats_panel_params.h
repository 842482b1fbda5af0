// HalfTimeStatsPanelParams: one showing of the half-time stats panel ("HalfTimeAreaStats_Panel"
// of bundle "ui_half_time", on the upper panel layer): both line-ups, the substitutions left and
// allowed, the score widget's status, what resumes the game, whether the match opened it (then
// the intro plays and its end is announced) and the league data of a league match.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/lineup/line_up.h"
#include "records/league_records.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class HalfTimeStatsPanelParams : public AUiPresenterParams {
 public:
  HalfTimeStatsPanelParams()
      : AUiPresenterParams("ui_half_time", "HalfTimeAreaStats_Panel", ELayers::UPPER_PANEL) {}

  void SetUp(std::shared_ptr<LineUp> playerLineUp, std::shared_ptr<LineUp> opponentLineUp,
             int32_t availableSubstitutions, int32_t maxSubstitutions, MatchStatus matchStatus,
             std::function<void()> onResumeGame, bool showFromMatch,
             std::optional<Server::LeagueMatchExtraData> leagueMatchExtraData) {
    PlayerLineUp = std::move(playerLineUp);
    OpponentLineUp = std::move(opponentLineUp);
    AvailableSubstitutions = availableSubstitutions;
    MaxSubstitutions = maxSubstitutions;
    Status = std::move(matchStatus);
    OnResumeGame = std::move(onResumeGame);
    ShowFromMatch = showFromMatch;
    LeagueMatchExtraData = std::move(leagueMatchExtraData);
  }

  std::shared_ptr<LineUp> PlayerLineUp;
  std::shared_ptr<LineUp> OpponentLineUp;
  int32_t AvailableSubstitutions = 0;
  int32_t MaxSubstitutions = 0;
  MatchStatus Status;
  std::function<void()> OnResumeGame;
  bool ShowFromMatch = false;
  std::optional<Server::LeagueMatchExtraData> LeagueMatchExtraData;

 protected:
  void ResetParams() override {
    OnResumeGame = nullptr;
    ShowFromMatch = false;
    OpponentLineUp.reset();
    PlayerLineUp.reset();
  }
};

}  // namespace zq
