/*
 * Fills the end-of-match panel from its parameters and plays the sound that fits the result. Show
 * sets the profiles, match statistics and league block in turn, then starts the animation and the
 * sound. The league block first draws the current streak and multiplier and keeps a copy of its
 * data, from which two setters later swap in the new values. The sound being played is remembered
 * in _resultSound, which Close and OnRecycled both use to stop it. Small helpers choose the prefab
 * by result and format the numbers.
 */
#include "match/scene/p_match_result_panel.h"

#include "base/format.h"
#include "economy/unit_progression/uc_get_best_squad_unit.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/units_utils.h"
#include "platform/engine/game_object.h"

namespace zq {

namespace {

void SetResultText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

std::shared_ptr<IAudio> Audio() {
  return Containers::TryResolve<IAudio>();
}

}  // namespace

// A result outside the three cases has no panel, so callers must handle an empty return.
std::optional<std::string> MatchResultPanelPrefabNameHelper::GetPanelName(
    Server::EMatchResult matchResult) {
  switch (matchResult) {
    case Server::EMatchResult::DEFEAT:
      return "MatchResultPanelLose";
    case Server::EMatchResult::DRAW:
      return "MatchResultPanelDraw";
    case Server::EMatchResult::VICTORY:
      return "MatchResultPanelWin";
    default:
      return std::nullopt;
  }
}

// A whole of 0 gives "0.0%" instead of a division by zero. The casts come before the division, as
// integers would cut the share to 0: 3 of 8 gives "37.5%".
std::string MatchResultTexts::Percentage(int32_t part, int32_t whole) {
  const float share =
      whole == 0 ? 0.0f : static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
  return base::Format("{0:0.0}", share) + "%";
}

// For 45 passes out of 60 attempts this gives "(45/60) 75.0%".
std::string MatchResultTexts::Passes(int32_t passes, int32_t attempts) {
  return "(" + std::to_string(passes) + "/" + std::to_string(attempts) + ") " +
         Percentage(passes, attempts);
}

// --- P_LeagueMatchResultPanel

void P_LeagueMatchResultPanel::Show(const LeagueMatchData& data) {
  // A copy, because the setters for the new values run after this call has returned.
  _leagueMatchData = data;
  const bool victory = data.MatchResult == Server::EMatchResult::VICTORY;
  const bool defeat = data.MatchResult == Server::EMatchResult::DEFEAT;
  // A draw matches neither flag, so all four arrows are switched off; setting each one also clears
  // what an earlier match left on.
  SetActive(winStreakGreenArrow, victory);
  SetActive(multiplierGreenArrow, victory);
  SetActive(winStreakRedArrow, defeat);
  SetActive(multiplierRedArrow, defeat);
  SetResultText(winStreakText, std::to_string(data.CurrentWinStreak));
  SetFansMultiplierText(data.CurrentFansMultiplier);
  if (containerCanvasGroup) containerCanvasGroup->SetAlpha(1.0f);
}

void P_LeagueMatchResultPanel::Hide() {
  // Only the transparency changes, and the object stays active; Show brings it back with alpha 1.
  if (containerCanvasGroup) containerCanvasGroup->SetAlpha(0.0f);
}

void P_LeagueMatchResultPanel::Recycle() {
  Hide();
  // With the data gone, a setter called late finds nothing to write.
  _leagueMatchData.reset();
}

// Both setters rely on this check before they dereference the data. After a draw it is false, so
// the current values stay on screen.
bool P_LeagueMatchResultPanel::HaveToSetNewStatValueOnAnimationEvent() const {
  return _leagueMatchData && _leagueMatchData->MatchResult != Server::EMatchResult::DRAW;
}

void P_LeagueMatchResultPanel::SetNewWinStreakValue() {
  if (HaveToSetNewStatValueOnAnimationEvent()) {
    SetResultText(winStreakText, std::to_string(_leagueMatchData->NewWinStreak));
  }
}

void P_LeagueMatchResultPanel::SetNewFansMultiplierValue() {
  if (HaveToSetNewStatValueOnAnimationEvent()) {
    SetFansMultiplierText(_leagueMatchData->NewFansMultiplier);
  }
}

void P_LeagueMatchResultPanel::SetFansMultiplierText(float multiplier) {
  // Formatted once for both paths, so 1.5 reads "1.5" with or without a localization manager; the
  // translated text only wraps it.
  const std::string value = base::Format("{0:0.0}", multiplier);
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    SetResultText(multiplierText, value);
    return;
  }
  SetResultText(multiplierText,
                UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(
                    "league_text_multiplier_value", {{"multiplier", value}}));
}

// --- P_MatchResultPanel

void P_MatchResultPanel::Awake() {
  AUiPresenter::Awake();
  // This listener is not removed in OnRecycled, so the flag makes sure it is added once and then
  // serves each showing.
  if (nextButton && !listening_) {
    listening_ = true;
    engine::Ref<P_MatchResultPanel> self(this);
    nextButton->AddListener(base::Callback<void()>([self] {
      if (self) self->Close();
    }));
  }
}

void P_MatchResultPanel::Show(std::shared_ptr<MatchResultPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  MatchResultPanelParams* params = Params();
  // The helpers called below read Params() without a check of their own, so this return has to
  // come before them.
  if (params == nullptr) return;
  SetProfiles();
  if (params->MatchResult) SetMatchStats(params->MatchResult->GetMatchStats());
  SetLeagueMatchInfo();
  AnimateOnDataLoaded();
  PlayResultSound();
}

void P_MatchResultPanel::SetProfiles() {
  MatchResultPanelParams* params = Params();
  engine::Ref<P_MatchResultPanel> self(this);
  // The best unit arrives through a callback, by which time the parameters may have been reset, so
  // the profile is copied and the panel tested again inside.
  const PlayerSmallProfile player = params->MatchInput.playerStats.smallProfile;
  ObjectPool::Get<UC_GetBestSquadUnit>()->GetBestSquadUnit().OnSuccess(
      [self, player](const std::shared_ptr<Unit>& best) {
        if (self && self->playerSmallProfile) self->playerSmallProfile->SetInfo(player, best);
      });
  if (opponentSmallProfile) {
    // Stays null when there is no opponent line-up; the profile is still filled in. Unlike the
    // player's, this unit is found directly from the line-up used in the match.
    std::shared_ptr<Unit> best;
    if (params->MatchInput.opponentLineUp) {
      best = UnitsUtils::GetBestUnit(params->MatchInput.opponentLineUp->GetUnits());
    }
    opponentSmallProfile->SetInfo(params->MatchInput.opponentStats.smallProfile, best);
  }
}

void P_MatchResultPanel::SetMatchStats(const MatchStats& stats) {
  SetResultText(resultScoreText,
                std::to_string(stats.PlayerGoals) + " - " + std::to_string(stats.OpponentGoals));
  // Possession is stored as two counts, not shares, so their sum is the whole: 30 and 90 give
  // "25.0%" and "75.0%". Both at 0 give "0.0%" on each side.
  const int32_t possession = stats.PlayerPossession + stats.OpponentPossession;
  SetResultText(_playerPossessionText,
                MatchResultTexts::Percentage(stats.PlayerPossession, possession));
  SetResultText(_opponentPossessionText,
                MatchResultTexts::Percentage(stats.OpponentPossession, possession));
  SetResultText(_playerPassesText,
                MatchResultTexts::Passes(stats.PlayerPasses, stats.PlayerPassesAttempt));
  SetResultText(_opponentPassesText,
                MatchResultTexts::Passes(stats.OpponentPasses, stats.OpponentPassesAttempt));
  SetResultText(_playerShotsText, std::to_string(stats.PlayerShoots));
  SetResultText(_opponentShotsText, std::to_string(stats.OpponentShoots));
}

void P_MatchResultPanel::SetLeagueMatchInfo() {
  if (!_leaguePanel) return;
  MatchResultPanelParams* params = Params();
  // Both conditions are needed: a league match without its data hides the block just like any
  // other match type.
  if (params->MatchType == Server::EMatchType::LEAGUE && params->LeagueMatchData) {
    _leaguePanel->Show(*params->LeagueMatchData);
  } else {
    _leaguePanel->Hide();
  }
}

void P_MatchResultPanel::PlayResultSound() {
  MatchResultPanelParams* params = Params();
  // With no match result the panel falls back to the victory sound.
  const Server::EMatchResult result =
      params->MatchResult ? params->MatchResult->GetMatchResult() : Server::EMatchResult::VICTORY;
  const Sound sound = result == Server::EMatchResult::DEFEAT ? Sound::LoseResult
                      : result == Server::EMatchResult::DRAW ? Sound::DrawResult
                                                             : Sound::WinResult;
  // Remembered so that StopResultSound stops this very sound, whichever of the three it was.
  _resultSound = static_cast<int32_t>(sound);
  if (auto audio = Audio()) audio->PlaySound(sound);
}

void P_MatchResultPanel::StopResultSound() {
  // A negative value means that no sound is pending, which makes a second call harmless when
  // recycling follows Close.
  if (_resultSound < 0) return;
  if (auto audio = Audio()) audio->StopSound(static_cast<Sound>(_resultSound));
  _resultSound = -1;
}

void P_MatchResultPanel::Close() {
  // Stopped before the button sound starts, so the two do not overlap.
  StopResultSound();
  if (auto audio = Audio()) audio->PlaySound(Sound::Button);
  MatchResultPanelParams* params = Params();
  // The copy keeps the function alive while it runs, and it runs before the base class closes the
  // panel.
  std::function<void()> onClose = params != nullptr ? params->OnClose : nullptr;
  if (onClose) onClose();
  AUiPresenter::Close();
}

void P_MatchResultPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Covers a panel that is recycled without going through Close.
  StopResultSound();
  if (_leaguePanel) _leaguePanel->Recycle();
}

}  // namespace zq
