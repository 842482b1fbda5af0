/*
 * Binds the four menu buttons and moves the player on from the competition menu. Going to tours or
 * leagues asks for the next panel first and closes this one afterwards, while back only closes it.
 * Those three handlers ignore a click unless the panel is shown, so a late press cannot open a
 * second panel or repeat the sound.
 */
#include "screens/competition/p_competition_panel.h"

#include "economy/leagues/uc_show_leagues_panel.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "screens/competition/competition_ui.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {}

void P_CompetitionPanel::Awake() {
  AUiPresenter::Awake();
  // Each button reference may be empty, and one left unset simply gets no listener.
  if (backButton)
    backButton->AddListener(ButtonListener::Bind(this, &P_CompetitionPanel::OnBackClick));
  if (tournamentButton) {
    tournamentButton->AddListener(
        ButtonListener::Bind(this, &P_CompetitionPanel::OnTournamentsClick));
  }
  if (toursButton)
    toursButton->AddListener(ButtonListener::Bind(this, &P_CompetitionPanel::OnToursClick));
  if (leaguesButton) {
    leaguesButton->AddListener(ButtonListener::Bind(this, &P_CompetitionPanel::OnLeaguesClick));
  }
}

void P_CompetitionPanel::Show(std::shared_ptr<CompetitionPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  competition::TrackScreen("Competiciones");
  AnimateOnDataLoaded();
}

void P_CompetitionPanel::OnToursClick() {
  if (!IsShown()) return;
  competition::Play(Sound::Button);
  if (UIManager* ui = competition::Ui()) ui->Show(ObjectPool::Get<TourPanelParams>());
  Close();
}

void P_CompetitionPanel::OnLeaguesClick() {
  if (!IsShown()) return;
  competition::Play(Sound::Button);
  // Resolved on each click, so the answer depends on what the current scene has bound at that
  // moment.
  auto leagues = Containers::TryResolve<IShowLeaguesPanel>();
  if (!leagues) {
    // Nothing to go to: the menu stays rather than closing onto nothing.
    LoggerUtil::LogWarning(LoggerTags::Default, "No leagues panel is bound in this scene");
    return;
  }
  leagues->Show();
  Close();
}

void P_CompetitionPanel::OnTournamentsClick() {
  competition::Play(Sound::Button);
}

void P_CompetitionPanel::OnBackClick() {
  if (!IsShown()) return;
  competition::Play(Sound::CancelExit);
  Close();
}

}  // namespace zq
