/*
 * Runs the language choice in two stages: a tap only moves the check mark, and nothing is stored
 * until the player confirms. Two raw pointers hold the state, one to the saved language's button
 * and one to the checked button, and each settings read sets both again so that cancelling can put
 * the mark back. Confirming a different language calls the profile service first; its callback
 * then writes the preference and restarts the app.
 */
#include "screens/collection/p_language_popup.h"

#include "account/profile/uc_set_user_profile_language.h"
#include "analytics/tracking/i_send_interaction_event_command.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/uc_player_prefs.h"
#include "screens/collection/collection_ui.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

// --- LanguageButton

void LanguageButton::SetUp(std::function<void(LanguageButton*)> onClickCallback) {
  _onClickCallback = std::move(onClickCallback);
  if (_button) {
    _button->ForceAwake();
    collection::Listen(_button, ButtonListener::Bind(this, &LanguageButton::SelectLanguage));
  }
  Unselect();
}

// The checked button stops taking taps, so the language already chosen can't be picked twice in a
// row.
void LanguageButton::Select() {
  if (_button) _button->SetIsInteractable(false);
  if (_checkImage) _checkImage->SetActive(true);
}

void LanguageButton::Unselect() {
  if (_button) _button->SetIsInteractable(true);
  if (_checkImage) _checkImage->SetActive(false);
}

// The button marks itself here, which leaves the popup's callback just the previous button's mark
// to clear.
void LanguageButton::SelectLanguage() {
  Select();
  if (_onClickCallback) _onClickCallback(this);
}

// --- P_LanguagePopup

void P_LanguagePopup::SetUpOnce() {
  if (setUp_) return;
  setUp_ = true;
  collection::Listen(_closeButton, ButtonListener::Bind(this, &P_LanguagePopup::CancelSelection));
  collection::Listen(_backgroundCloseButton,
                     ButtonListener::Bind(this, &P_LanguagePopup::CancelSelection));
  collection::Listen(_cancelButton, ButtonListener::Bind(this, &P_LanguagePopup::CancelSelection));
  collection::Listen(_confirmButton, ButtonListener::Bind(this, &P_LanguagePopup::SaveLanguage));
}

void P_LanguagePopup::LoadAvailableLanguages(const SettingsPreferences& settings) {
  _playerSettings = settings;
  // Both pointers are cleared before the search. If no button matches the saved language they stay
  // null, no check mark shows, and confirming without a tap just closes.
  _settingsLanguageButton = nullptr;
  _currentLanguageButton = nullptr;
  for (const engine::Ref<LanguageButton>& button : _languageButtons) {
    if (!button) continue;
    // SetUp unchecks the button, so it has to come before the Select below.
    button->SetUp([this](LanguageButton* tapped) { SelectLanguage(tapped); });
    if (button->LanguageKey() == _playerSettings.Language) {
      _settingsLanguageButton = button.Get();
      _currentLanguageButton = button.Get();
      button->Select();
    }
  }
  if (_settingsLanguageButton == nullptr) {
    LoggerUtil::LogWarning(LoggerTags::Default, "The saved language {0} has no button",
                           EGameLanguagesName(_playerSettings.Language));
  }
}

void P_LanguagePopup::Show(std::shared_ptr<LanguagePopupParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  SetUpOnce();
  _isPopupClosing = false;
  saving_ = false;
  // The saved language at each showing: a pooled instance outlives a change made elsewhere.
  ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
      [self = engine::Ref<P_LanguagePopup>(this)](const SettingsPreferences& settings) {
        if (self) self->LoadAvailableLanguages(settings);
      });
  collection::Play(Sound::LineCreation);
  AnimateOnDataLoaded();
}

void P_LanguagePopup::Close() {
  // Ignores a second close and a close while hidden, so the exit sound plays once per closing.
  if (_isPopupClosing || !IsShown()) return;
  collection::Play(Sound::CancelExit);
  _isPopupClosing = true;
  AUiPresenter::Close();
}

void P_LanguagePopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  _isPopupClosing = false;
}

void P_LanguagePopup::SelectLanguage(LanguageButton* button) {
  collection::Play(Sound::Button);
  // The tapped button is already checked by now. Clearing it when it is also the current one would
  // wipe out its new mark.
  if (_currentLanguageButton != nullptr && _currentLanguageButton != button) {
    _currentLanguageButton->Unselect();
  }
  _currentLanguageButton = button;
}

void P_LanguagePopup::CancelSelection() {
  if (saving_) return;  // the game restarts in the chosen language
  // Unselect has to come before Select: when the player changed nothing, both pointers name the
  // same button, and the opposite order would leave it unchecked.
  if (_currentLanguageButton != nullptr) _currentLanguageButton->Unselect();
  if (_settingsLanguageButton != nullptr) _settingsLanguageButton->Select();
  _currentLanguageButton = _settingsLanguageButton;
  Close();
}

void P_LanguagePopup::SaveLanguage() {
  if (saving_ || !IsShown()) return;
  collection::Play(Sound::Button);
  if (auto interaction = Containers::TryResolve<ISendInteractionEventCommand>()) {
    interaction->Execute("Interacción", "CambiarIdioma", "");
  }
  // An unchanged choice ends here, with no server call and no restart.
  if (_currentLanguageButton == nullptr ||
      _currentLanguageButton->LanguageKey() == _playerSettings.Language) {
    Close();
    return;
  }
  // The key is copied out of the button, so the callback below doesn't depend on which button is
  // checked when it runs.
  const EGameLanguages language = _currentLanguageButton->LanguageKey();
  auto profile = Containers::TryResolve<ISetUserProfileLanguage>();
  if (!profile) {
    LoggerUtil::LogError(LoggerTags::Default, "No profile-language service: the language stays");
    return;
  }
  // From here a cancel or a second confirm returns at once, so the two can't interfere with the
  // pending change.
  saving_ = true;
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowWaitingToServerScreen();
  }
  engine::Ref<P_LanguagePopup> self(this);
  profile->SetLanguage(GameLanguageExtensions::ToISO639_1(language), [self, language] {
    if (self) self->UpdatePlayerPrefs(language);
  });
}

void P_LanguagePopup::UpdatePlayerPrefs(EGameLanguages language) {
  _playerSettings.Language = language;
  // The restart is chained to the write, so the app doesn't go down before the new language has
  // been handed to storage.
  ObjectPool::Get<UC_PlayerPrefs>()->SetLanguage(language).Finally(
      [] { GeneralUtils::RestartApp(); });
}

}  // namespace zq
