/*
 * Fills the home screen's profile bar and opens the places its buttons lead to. P_Main::Setup
 * passes its completion on to P_ProfileBar::Setup, which starts separate reads for the name, the
 * progression and the best unit, and reports back when the first two have answered. Subscriptions
 * then keep the labels and the portrait current until Clear. Answers can arrive late, so the reads
 * carry the number of the Setup that started them and are dropped when a newer Setup or a Clear
 * has raised it. Popups and screens are resolved on demand, and a missing one is skipped.
 */
#include "screens/home/p_main.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/content/ds_cache_content.h"
#include "backend/user/r_user_data.h"
#include "backend/user/uc_initialize_player.h"
#include "economy/album/uc_show_album.h"
#include "economy/match/opponent_selection_panel_params.h"
#include "economy/progression/uc_get_user_progression.h"
#include "economy/progression/uc_player_squad_subscription.h"
#include "economy/progression/uc_user_progression_subscription.h"
#include "economy/unit_progression/uc_get_best_squad_unit.h"
#include "economy/user/uc_get_display_name.h"
#include "economy/user/uc_user_display_name_subscription.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/units/units_utils.h"
#include "platform/engine/game_object.h"
#include "screens/home/announcements.h"
#include "screens/home/home_popups.h"
#include "screens/home/home_ui.h"
#include "ui/cards/card_pictures.h"
#include "ui/counters/user_level.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/profile_popups.h"

namespace zq {

// --- P_BestUnit

void P_BestUnit::Setup(const std::string& unitId) {
  CardPictures::ShowPortrait(avatarImage.Get(), unitId);
}

// Leaves the image with an empty sprite, not with the placeholder that Setup falls back to.
void P_BestUnit::Clear() {
  if (avatarImage) avatarImage->SetSprite(engine::Sprite{});
}

// --- P_ProfileBar

std::string P_ProfileBar::ShownName(const std::string& name) {
  return GeneralUtils::ClampUserName(name, kMaxNameLength);
}

// May be called again on the same bar: the ready flags go back to false, the new callback replaces
// the old one and the reads are started afresh, while the subscriptions are kept.
void P_ProfileBar::Setup(std::function<void()> onSetupComplete) {
  OnSetupComplete = std::move(onSetupComplete);
  hasPlayerName = hasPlayerProgress = false;
  // The number the callbacks below compare with. If the first Setup takes 1 and a second one
  // starts before the replies are in, setup_ is 2 and replies carrying 1 return without touching
  // the new run's flags.
  const uint64_t setup = ++setup_;
  if (settingsButton) {
    // Removing first keeps a repeated Setup from stacking a second listener, which would open the
    // settings twice on one tap.
    settingsButton->RemoveListeners();
    settingsButton->AddListener(base::Callback<void()>::Bind(this, &P_ProfileBar::OnSettings));
  }
  if (announcementsButton) {
    announcementsButton->RemoveListeners();
    announcementsButton->AddListener(
        base::Callback<void()>::Bind(this, &P_ProfileBar::OnAnnouncements));
  }
  Show(nullptr);
  // Subscribed before the reads below are sent, so a change that happens while they are under way
  // still reaches the bar. The flag keeps a second Setup from registering the handlers twice.
  if (!subscribed_) {
    ObjectPool::Get<UC_UserDisplayNameSubscription>()->Subscribe(
        UC_UserDisplayNameSubscription::Handler::Bind(this, &P_ProfileBar::UpdateDisplayName));
    ObjectPool::Get<UC_UserProgressionSubscription>()->Subscribe(
        UC_UserProgressionSubscription::Handler::Bind(this, &P_ProfileBar::UpdateProgression));
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Subscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_ProfileBar::UpdateSquad));
    subscribed_ = true;
  }
  // The callbacks capture this reference and test it before use, because an answer can come after
  // the bar is gone.
  engine::Ref<P_ProfileBar> self(this);
  ObjectPool::Get<UC_GetDisplayName>()
      ->GetDisplayName()
      .OnSuccess([self, setup](const std::string& name) {
        if (!self || self->setup_ != setup) return;
        // Set before any popup opens, so readiness waits for the server's answer and not for the
        // player to finish typing.
        self->hasPlayerName = true;
        const bool initialized =
            ObjectPool::Get<R_UserData>()->GetPlayerInitialized().isInitialized;
        // Both conditions are needed to skip the question. A player with a stored name who is not
        // initialized sees that name in the bar and is still asked.
        if (!name.empty() && initialized) {
          self->UpdateDisplayName(name);
        } else if (auto setName = Containers::TryResolve<IShowSetNamePopup>()) {
          if (!name.empty()) self->UpdateDisplayName(name);
          // This popup hands back the accepted name, so the label is set at once, before the
          // player is initialized.
          setName->ShowSetName([self](const std::string& accepted) {
            if (!self) return;
            self->UpdateDisplayName(accepted);
            self->OnNameUpdated();
          });
        } else if (auto popups = Containers::TryResolve<IHomePopups>()) {
          if (!name.empty()) self->UpdateDisplayName(name);
          // This fallback passes no name back, so the label depends on the display name
          // subscription to change.
          popups->ShowSetName([self] {
            if (self) self->OnNameUpdated();
          });
        }
        // Reached from each branch, also when no popup could be resolved, so a missing popup
        // cannot hold up the screen.
        self->TryReportReady();
      })
      .OnFail([self, setup](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        // Home would never leave its loading screen: the bar counts the name as read.
        if (!self || self->setup_ != setup) return;
        self->hasPlayerName = true;
        self->TryReportReady();
      });
  // Runs independently of the name request; whichever of the two answers last gets past the check
  // in TryReportReady.
  ObjectPool::Get<UC_GetUserProgression>()
      ->GetUserProgression()
      .OnSuccess([self, setup](const Server::UserProgression& progression) {
        if (!self || self->setup_ != setup) return;
        self->hasPlayerProgress = true;
        self->ShowProgression(progression);
        self->TryReportReady();
      })
      .OnFail([self, setup](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        if (!self || self->setup_ != setup) return;
        self->hasPlayerProgress = true;
        self->TryReportReady();
      });
  RefreshAnnouncementsDot();
  // Not part of readiness: no flag waits for the portrait, so it may appear after the screen is
  // already open.
  ObjectPool::Get<UC_GetBestSquadUnit>()->GetBestSquadUnit().OnSuccess(
      [self, setup](const std::shared_ptr<Unit>& unit) {
        if (self && self->setup_ == setup && unit && self->bestUnit) {
          self->bestUnit->Setup(unit->photoID);
        }
      });
}

// Called after each of the two reads and does nothing until both flags are set, so the reads may
// finish in either order.
void P_ProfileBar::TryReportReady() {
  if (!hasPlayerName || !hasPlayerProgress) return;
  if (auto done = std::move(OnSetupComplete)) done();
  // A moved-from std::function has unspecified content, so it is emptied explicitly; a later call
  // then finds nothing to run.
  OnSetupComplete = nullptr;
}

void P_ProfileBar::UpdateDisplayName(const std::string& name) {
  home::SetText(userName, ShownName(name));
}

void P_ProfileBar::UpdateProgression(const Server::UserProgression& progression) {
  ShowProgression(progression);
}

// Below the top level the bar shows currentXP over maxXP: 150 of 600 gives 0.25. At the top level
// the ratio is skipped and the bar stays full.
void P_ProfileBar::ShowProgression(const Server::UserProgression& progression) {
  const bool atMax = progression.level >= FormulasManager::UserMaxLevel();
  home::SetText(userLevel, UserLevel::StringifyUserLevel(progression.level));
  float fill = 1.f;
  if (!atMax) {
    // A maxXP of zero or less gives an empty bar instead of a division by zero.
    fill = progression.maxXP > 0
               ? static_cast<float>(progression.currentXP) / static_cast<float>(progression.maxXP)
               : 0.f;
    // Keeps the fill inside its track: 700 of 600 would be about 1.17 and is cut to 1.
    if (fill < 0.f) fill = 0.f;
    if (fill > 1.f) fill = 1.f;
  }
  // The fill is drawn by moving the right anchor, a fraction of the parent's width, so it follows
  // any bar size. The y anchor is written back unchanged.
  if (xpBarFill) xpBarFill->SetAnchorMax({fill, xpBarFill->AnchorMax().y});
}

// Chooses the best unit anew from the whole squad on each update. When none comes back, the
// portrait already shown stays.
void P_ProfileBar::UpdateSquad(const std::vector<std::shared_ptr<Unit>>& squad) {
  std::shared_ptr<Unit> best = UnitsUtils::GetBestUnit(squad);
  if (best && bestUnit) bestUnit->Setup(best->photoID);
}

// Without an announcements service nothing counts as unread and the dot is hidden. The state is
// read once per call, so it has to be called again after something has been read.
void P_ProfileBar::RefreshAnnouncementsDot() {
  auto announcements = Containers::TryResolve<IR_Announcements>();
  const bool unread = announcements && announcements->GetAnyPendingAnnouncementToRead();
  if (announcementsClaimImage) announcementsClaimImage->SetActive(unread);
}

// Runs after a name was accepted in either popup. A failure is only logged: the name stays in the
// bar and the question is not repeated here.
void P_ProfileBar::OnNameUpdated() {
  ObjectPool::Get<UC_InitializePlayer>()->InitializePlayer().OnFail(
      GeneralUtils::DefaultErrorLogger);
}

// Prefers the dedicated settings popup and falls back to the general home popups; with neither
// present only the sound plays.
void P_ProfileBar::OnSettings() {
  home::Play(Sound::Button);
  if (auto settings = Containers::TryResolve<IShowSettingsPopup>()) {
    settings->ShowSettings();
  } else if (auto popups = Containers::TryResolve<IHomePopups>()) {
    popups->ShowSettings();
  }
}

void P_ProfileBar::OnAnnouncements() {
  engine::Ref<P_ProfileBar> self(this);
  if (auto screen = Containers::TryResolve<IShowAnnouncementsScreen>()) {
    // The callback passed to the screen refreshes the dot, since reading there may have cleared
    // the last unread announcement.
    screen->Show([self] {
      if (self) self->RefreshAnnouncementsDot();
    });
  }
  home::Play(Sound::Button);
}

// Show and Hide share one callback slot, so the later call wins: Hide with a callback followed by
// Show(nullptr) while the first is still moving drops that callback.
void P_ProfileBar::Show(std::function<void()> callback) {
  showHideCallback = std::move(callback);
  engine::Ref<P_ProfileBar> self(this);
  auto done = [self] {
    if (!self) return;
    // The callback is moved out before it runs, so it may itself call Show or Hide and store a new
    // one without that being overwritten.
    if (auto cb = std::move(self->showHideCallback)) cb();
  };
  if (rectTransformAnimator) {
    rectTransformAnimator->Animate(openPositionY, false, done);
  } else {
    // With no animator the end is reported immediately, so a caller waiting for the callback is
    // not left hanging.
    done();
  }
}

void P_ProfileBar::Hide(std::function<void()> callback) {
  showHideCallback = std::move(callback);
  engine::Ref<P_ProfileBar> self(this);
  auto done = [self] {
    if (!self) return;
    if (auto cb = std::move(self->showHideCallback)) cb();
  };
  if (rectTransformAnimator) {
    rectTransformAnimator->Animate(closedPositionY, false, done);
  } else {
    done();
  }
}

void P_ProfileBar::Clear() {
  // Raising the number makes answers still under way count as outdated, even though no new Setup
  // has begun.
  ++setup_;
  // Clear runs on scene exit and again on destruction; the flag lets the second run skip the
  // unsubscribing.
  if (subscribed_) {
    // The handler is bound again from the same object and method as in Setup, which is what
    // identifies the registration to remove. Change both places together.
    ObjectPool::Get<UC_UserDisplayNameSubscription>()->Unsubscribe(
        UC_UserDisplayNameSubscription::Handler::Bind(this, &P_ProfileBar::UpdateDisplayName));
    ObjectPool::Get<UC_UserProgressionSubscription>()->UnSubscribe(
        UC_UserProgressionSubscription::Handler::Bind(this, &P_ProfileBar::UpdateProgression));
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Unsubscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_ProfileBar::UpdateSquad));
    subscribed_ = false;
  }
  if (settingsButton) settingsButton->RemoveListeners();
  if (announcementsButton) announcementsButton->RemoveListeners();
}

// --- P_Main

void P_Main::Awake() {
  // Listeners are added here and not in Setup, because Awake runs once per instance while Setup
  // may run again and would add them twice.
  AScreen::Awake();
  if (exhibitionButton) {
    exhibitionButton->AddListener(base::Callback<void()>::Bind(this, &P_Main::OnExhibition));
  }
  if (competitionButton) {
    competitionButton->AddListener(base::Callback<void()>::Bind(this, &P_Main::OnCompetition));
  }
  if (albumButton) albumButton->AddListener(base::Callback<void()>::Bind(this, &P_Main::OnAlbum));
}

void P_Main::Setup(std::function<void()> pOnSetupCompleteCallback) {
  OnSetupComplete = std::move(pOnSetupCompleteCallback);
  // With no bar in the template there is nothing to wait for, so completion is reported right
  // away.
  if (!profileBar) {
    if (auto done = std::move(OnSetupComplete)) done();
    return;
  }
  engine::Ref<P_Main> self(this);
  profileBar->Setup([self] {
    if (!self) return;
    if (auto done = std::move(self->OnSetupComplete)) done();
  });
}

void P_Main::OnBeginShow(int pSectionIndex) {
  AScreen::OnBeginShow(pSectionIndex);
  if (newsContainer) newsContainer->OnBeginShow();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Home", "");
  }
}

// The bar slides in when the screen has finished showing and slides out as soon as hiding begins,
// so it is not left standing over the next screen.
void P_Main::OnEndShow() {
  AScreen::OnEndShow();
  if (profileBar) profileBar->Show(nullptr);
}

void P_Main::OnBeginHide() {
  AScreen::OnBeginHide();
  if (profileBar) profileBar->Hide(nullptr);
  if (newsContainer) newsContainer->OnBeginHide();
}

void P_Main::OnSceneExit() {
  // Cleared while the screen still exists, which ends the subscriptions and takes the listeners
  // off the bar's buttons. Using the bar afterwards needs a new Setup.
  if (profileBar) profileBar->Clear();
  AScreen::OnSceneExit();
}

void P_Main::OnExhibition() {
  home::Play(Sound::Button);
  // The params object tells UIManager what to open and carries the match settings with it; an
  // exhibition costs no energy, hence the explicit 0.
  auto params = ObjectPool::Get<OpponentSelectionPanelParams>();
  params->MatchType = Server::EMatchType::EXIBITION;
  params->EnergyCost = 0;
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
}

void P_Main::OnCompetition() {
  home::Play(Sound::Button);
  if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowCompetition();
}

void P_Main::OnAlbum() {
  home::Play(Sound::Button);
  if (auto album = Containers::TryResolve<IShowAlbum>()) album->Show();
}

}  // namespace zq
