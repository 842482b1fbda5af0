/*
 * Fills the half-time comparison from the two line-ups handed to each showing and wires its
 * buttons. Show calls the base class first, because everything after it reads Params(), then
 * resets the filter, sets the stats, adds the listeners and starts the intro only when
 * ShowFromMatch is set. The filter is a small state machine: _stateOrder names the successor and
 * _stateActions the method that redraws both stats blocks. Listeners are added on a showing and
 * removed in OnRecycled, so a new button needs both halves. The substitutions opener is one static
 * shared by the panels.
 */
#include "match/scene/p_half_time_stats_panel.h"

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/lineup/area.h"
#include "match/scene/match_audio.h"
#include "match/scene/match_signals.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "ui/animators/playable_director_extensions.h"

namespace zq {

namespace {

// A function-local static is built on first use, so the setter works however early it is called.
// It starts empty, which hides the substitutions button.
P_HalfTimeStatsPanel::SubstitutionsOpener& Opener() {
  static P_HalfTimeStatsPanel::SubstitutionsOpener opener;
  return opener;
}

}  // namespace

// NextState looks up both maps with at(), which throws on a missing key, so a new filter needs an
// entry here and one in SetFilterActions.
P_HalfTimeStatsPanel::P_HalfTimeStatsPanel()
    : _stateOrder{{EFilter::ShowBoth, EFilter::ShowAttack},
                  {EFilter::ShowAttack, EFilter::ShowDefence},
                  {EFilter::ShowDefence, EFilter::ShowBoth}} {}

// A panel already showing keeps its button's visibility until its next Show, but a press reads the
// opener set at that moment.
void P_HalfTimeStatsPanel::SetSubstitutionsOpener(SubstitutionsOpener opener) {
  Opener() = std::move(opener);
}

void P_HalfTimeStatsPanel::Show(std::shared_ptr<HalfTimeStatsPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  _currentFilter = EFilter::ShowBoth;
  SetFilterActions();
  // Must be set before WriteCaption below, which writes nothing while the manager is null.
  _localizationManager = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  const HalfTimeStatsPanelParams& params = *Params();
  StatsSetup(params);
  if (_matchScore) _matchScore->Setup(params.Status);
  ButtonsSetup();
  WriteCaption("attack_and_defence");
  if (params.ShowFromMatch) {
    PlayFieldCreationSound();
    // The timeline may end after the panel is gone; the callback tests this reference before it
    // touches the panel.
    engine::Ref<P_HalfTimeStatsPanel> self(this);
    PlayableDirectorExtensions::Play(_playableDirector.Get(), [self] {
      if (self) self->FireAnimationCompleteEvent();
    });
    if (_skipAnimation) {
      _skipAnimation->GetGameObject().SetActive(true);
      _skipAnimation->AddListener(
          base::Callback<void()>::Bind(this, &P_HalfTimeStatsPanel::SkipIntro));
    }
  } else if (_skipAnimation) {
    // Reopened from elsewhere than the match, the panel plays no intro, so there is nothing to
    // skip and no completion signal is sent.
    _skipAnimation->GetGameObject().SetActive(false);
  }
  AnimateOnDataLoaded();
}

void P_HalfTimeStatsPanel::SetFilterActions() {
  _stateActions = {{EFilter::ShowBoth, [this] { ShowBothStats(); }},
                   {EFilter::ShowAttack, [this] { ShowAttackField(); }},
                   {EFilter::ShowDefence, [this] { ShowDefence(); }}};
}

void P_HalfTimeStatsPanel::StatsSetup(const HalfTimeStatsPanelParams& params) {
  if (_playerStats && params.PlayerLineUp) _playerStats->Setup(Field(*params.PlayerLineUp));
  if (_opponentStats && params.OpponentLineUp) _opponentStats->Setup(Field(*params.OpponentLineUp));
  // Comes last, once both sides hold the values of this showing.
  if (_lineUpsComparison) _lineUpsComparison->CompareLineups();
}

void P_HalfTimeStatsPanel::ButtonsSetup() {
  if (_changeStatsFilterButton)
    _changeStatsFilterButton->AddListener(
        base::Callback<void()>::Bind(this, &P_HalfTimeStatsPanel::NextState));
  if (_goToSubstitutionsButton) {
    _goToSubstitutionsButton->GetGameObject().SetActive(static_cast<bool>(Opener()));
    _goToSubstitutionsButton->AddListener(
        base::Callback<void()>::Bind(this, &P_HalfTimeStatsPanel::GoToSubstitutions));
  }
  if (_resumeGameButton)
    _resumeGameButton->AddListener(
        base::Callback<void()>::Bind(this, &P_HalfTimeStatsPanel::ResumeGame));
}

void P_HalfTimeStatsPanel::PlayFieldCreationSound() {
  MatchAudio::PlaySound(Sound::FieldCreation);
}

void P_HalfTimeStatsPanel::FireAnimationCompleteEvent() {
  di::Container* scene = Containers::Scene();
  // Without a scene container or a signal bus the announcement is dropped silently.
  if (scene == nullptr) return;
  if (auto bus = scene->TryResolve<di::SignalBus>())
    bus->TryFire(HalfTimeStatsAnimationCompletedSignal{});
}

void P_HalfTimeStatsPanel::SkipIntro() {
  PlayableDirectorExtensions::End(_playableDirector.Get());
  if (_skipAnimation) _skipAnimation->RemoveListeners();
}

void P_HalfTimeStatsPanel::ResumeGame() {
  MatchAudio::PlaySound(Sound::Button);
  if (Params() != nullptr && Params()->OnResumeGame) {
    // The copy keeps the function alive even if running it clears the parameters.
    std::function<void()> resume = Params()->OnResumeGame;
    resume();
  }
  Close();
}

void P_HalfTimeStatsPanel::GoToSubstitutions() {
  MatchAudio::PlaySound(Sound::Button);
  // The opener receives the parameters by reference, so it runs before Close, while the panel
  // still holds them.
  if (Opener() && Params() != nullptr) Opener()(*Params());
  Close();
}

void P_HalfTimeStatsPanel::NextState() {
  // The first press after a showing moves ShowBoth to ShowAttack and then runs ShowAttackField.
  _currentFilter = _stateOrder.at(_currentFilter);
  _stateActions.at(_currentFilter)();
}

void P_HalfTimeStatsPanel::WriteCaption(const char* key) {
  if (_changeStatsFilterText && _localizationManager) {
    _changeStatsFilterText->SetText(_localizationManager->GetText(key));
    // Set on each write, so leaving Arabic also turns the direction back.
    _changeStatsFilterText->SetRightToLeft(_localizationManager->currentLanguage() ==
                                           EGameLanguages::ar_AE);
  }
}

void P_HalfTimeStatsPanel::ShowBothStats() {
  WriteCaption("attack_and_defence");
  if (_playerStats) _playerStats->ShowBothStats();
  if (_opponentStats) _opponentStats->ShowBothStats();
}

void P_HalfTimeStatsPanel::ShowAttackField() {
  WriteCaption("attack_stats");
  if (_playerStats) _playerStats->ShowAttackField();
  if (_opponentStats) _opponentStats->ShowAttackField();
}

void P_HalfTimeStatsPanel::ShowDefence() {
  WriteCaption("defence_stats");
  if (_playerStats) _playerStats->ShowDefenceField();
  if (_opponentStats) _opponentStats->ShowDefenceField();
}

void P_HalfTimeStatsPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  if (_changeStatsFilterButton) _changeStatsFilterButton->RemoveListeners();
  if (_goToSubstitutionsButton) _goToSubstitutionsButton->RemoveListeners();
  if (_resumeGameButton) _resumeGameButton->RemoveListeners();
  // A panel shown again ends its intro once: the skip listener goes with the showing.
  if (_skipAnimation) _skipAnimation->RemoveListeners();
  if (_playerStats) _playerStats->CleanComparision();
  // Puts the stats blocks back to both values for the next showing, as Show itself writes only the
  // caption.
  ShowBothStats();
  _currentFilter = EFilter::ShowBoth;
}

}  // namespace zq
