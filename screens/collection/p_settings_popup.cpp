/*
 * Connects the settings controls to the preferences, audio, legal texts, support mail and social
 * login. The first showing wires the buttons and reads the saved settings into one working copy;
 * after that a switch changes its own look and calls back, and the handler toggles the audio,
 * flips the matching flag and saves the whole copy. Social login is a chain of callbacks: log in,
 * try to link, and on a conflict let a generic popup decide between logging out, linking by force
 * and restarting. Services are looked up when they are needed, and a missing one skips its part of
 * the work.
 */
#include "screens/collection/p_settings_popup.h"

#include "account/legal/legal_panel_params.h"
#include "account/plx/i_legal_conditions_system.h"
#include "account/plx/i_legal_consents_system.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/content/ds_cache_content.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/i_device_link_system.h"
#include "base/format.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/localized_languages_library.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/uc_player_prefs.h"
#include "platform/engine/device/application.h"
#include "platform/engine/resources.h"
#include "screens/collection/collection_ui.h"
#include "screens/collection/p_language_popup.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

void Unlisten(const engine::Ref<CommonButton>& button) {
  if (button) button->RemoveListeners();
}

// The manager is looked up at each use and can be null, so callers test the result.
UIManager* Ui() {
  return UniqueInstanceLocator::PeekSceneComponent<UIManager>();
}

// The language names' keys, from the built-in library; the table's own naming without it.
std::string LanguageKey(EGameLanguages language) {
  // Loaded on the first call and kept for the life of the process. An empty result is kept too, so
  // after a failed load later calls go straight to the fallback name without reading again.
  static const std::optional<LocalizedLanguagesLibrary> library = [] {
    auto text = engine::Resources::Load<engine::TextAsset>(
        std::string(LocalizedLanguagesLibrary::kResourcePath));
    if (!text) return std::optional<LocalizedLanguagesLibrary>();
    std::string error;
    auto read = LocalizedLanguagesLibrary::FromJson(text->Text(), &error);
    if (!read) LoggerUtil::LogError(LoggerTags::Default, "Language names not read: {0}", error);
    return read;
  }();
  if (library) return library->GetLanguageKey(language);
  return "language_" + EGameLanguagesName(language);
}

}  // namespace

// --- SwitchButton

void SwitchButton::SetUp(std::function<void()> onClickCallback) {
  // The switch starts in the off look and without a callback; the saved state arrives later
  // through Enable.
  TurnOff(false);
  _onClickCallback = std::move(onClickCallback);
  // Both buttons run the same handler. The direction comes from _isOn, not from which of the two
  // was tapped.
  collection::Listen(_onButton, ButtonListener::Bind(this, &SwitchButton::Switch));
  collection::Listen(_offButton, ButtonListener::Bind(this, &SwitchButton::Switch));
}

void SwitchButton::Switch() {
  if (_isOn) {
    TurnOff(true);
  } else {
    TurnOn(true);
  }
  collection::Play(Sound::Button);
}

// The flag and the look change before the callback runs. launchCallback separates a player's tap,
// which must take effect, from code that just displays a state.
void SwitchButton::TurnOn(bool launchCallback) {
  _isOn = true;
  Show(true);
  if (launchCallback && _onClickCallback) _onClickCallback();
}

void SwitchButton::TurnOff(bool launchCallback) {
  _isOn = false;
  Show(false);
  if (launchCallback && _onClickCallback) _onClickCallback();
}

// Displays a stored state without calling back. With the callback, loading a saved "on" would run
// SwitchSoundFx, which would toggle the audio and save the flag as off.
void SwitchButton::Enable(bool isOn) {
  if (isOn) {
    TurnOn(false);
  } else {
    TurnOff(false);
  }
}

void SwitchButton::RemoveListeners() {
  Unlisten(_onButton);
  Unlisten(_offButton);
}

// The two looks are set to opposite values, so one shows while the other is hidden.
void SwitchButton::Show(bool isOn) {
  if (_onLook) _onLook->SetActive(isOn);
  if (_offLook) _offLook->SetActive(!isOn);
}

// --- P_SettingsPopup

void P_SettingsPopup::SetUpOnce() {
  // The stored settings are read during this one-time set-up. Later showings use _settings, which
  // the switch handlers keep up to date.
  if (setUp_) return;
  setUp_ = true;
  // The switches are set up before the settings are requested, because SetUp turns them off and
  // would undo a state that had already been loaded.
  if (_soundSwitch) _soundSwitch->SetUp([this] { SwitchSoundFx(); });
  if (_musicSwitch) _musicSwitch->SetUp([this] { SwitchMusic(); });
  collection::Listen(_languageButton,
                     ButtonListener::Bind(this, &P_SettingsPopup::ShowLanguagePopup));
  collection::Listen(_closeButton, ButtonListener::Bind(this, &P_SettingsPopup::Close));
  collection::Listen(_backgroundCloseButton, ButtonListener::Bind(this, &P_SettingsPopup::Close));
  collection::Listen(_termsButton, ButtonListener::Bind(this, &P_SettingsPopup::ShowTermsInfo));
  collection::Listen(_privacyButton, ButtonListener::Bind(this, &P_SettingsPopup::ShowPrivacyInfo));
  collection::Listen(_contactButton, ButtonListener::Bind(this, &P_SettingsPopup::ShowContactInfo));
  collection::Listen(_facebookDisconnectedButton,
                     ButtonListener::Bind(this, &P_SettingsPopup::OnFacebookButtonClicked));
  collection::Listen(_facebookConnectedButton,
                     ButtonListener::Bind(this, &P_SettingsPopup::OnFacebookButtonClicked));
  ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
      [self = engine::Ref<P_SettingsPopup>(this)](const SettingsPreferences& settings) {
        if (self) self->SetPlayerSettings(settings);
      });
  // Without cached user data the player id text is left as it is.
  if (auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>()) {
    collection::SetText(_playerIdText, user->PlayfabId);
  }
  collection::SetText(_gameVersionText, engine::Application::Version());
  UpdateFacebookUiState();
}

void P_SettingsPopup::Show(std::shared_ptr<SettingsPopupParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  SetUpOnce();
  // Close sets this flag and returns early while it is set, so a reused popup could not be closed
  // without the reset.
  _isPopupClosing = false;
  // The language may have changed its name's text since the last showing.
  collection::SetText(_languageButtonText, collection::Text(LanguageKey(_settings.Language)));
  collection::Play(Sound::LineCreation);
  SendScreenTrackerEvents("Configuracion");
  AnimateOnDataLoaded();
}

void P_SettingsPopup::Close() {
  // A second tap on a close button during closing does nothing, and the exit sound isn't repeated.
  if (_isPopupClosing || !IsShown()) return;
  collection::Play(Sound::CancelExit);
  _isPopupClosing = true;
  AUiPresenter::Close();
}

void P_SettingsPopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  _isPopupClosing = false;
}

// Makes the loaded values the working copy and displays them. Show may already have written the
// language label from default settings if the read answers late, so the label is written again
// here.
void P_SettingsPopup::SetPlayerSettings(const SettingsPreferences& settings) {
  _settings = settings;
  if (_soundSwitch) _soundSwitch->Enable(_settings.IsSfxEnabled);
  if (_musicSwitch) _musicSwitch->Enable(_settings.IsMusicEnabled);
  collection::SetText(_languageButtonText, collection::Text(LanguageKey(_settings.Language)));
}

// The audio and the stored flag are both toggled, not set, so they must agree beforehand. With
// effects on, one tap toggles the mute and stores false; the next toggles it back and stores true.
void P_SettingsPopup::SwitchSoundFx() {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->ToggleMuteSound();
  _settings.IsSfxEnabled = !_settings.IsSfxEnabled;
  SaveSettings();
}

// Works like the sound switch but on its own flag, so music and effects can be muted separately.
void P_SettingsPopup::SwitchMusic() {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->ToggleMuteMusic();
  _settings.IsMusicEnabled = !_settings.IsMusicEnabled;
  SaveSettings();
}

void P_SettingsPopup::SaveSettings() {
  // The whole struct is written, language included, not just the flag that changed. _settings must
  // therefore hold the loaded values before a switch calls this.
  ObjectPool::Get<UC_PlayerPrefs>()->SetSettingsPreferences(_settings);
}

void P_SettingsPopup::ShowLanguagePopup() {
  collection::Play(Sound::Button);
  // No settings are passed along, because the language popup reads the preferences itself at each
  // showing.
  if (UIManager* ui = Ui()) ui->Show(ObjectPool::Get<LanguagePopupParams>());
  SendScreenTrackerEvents("Configuracion_Idioma");
}

void P_SettingsPopup::ShowTermsInfo() {
  collection::Play(Sound::Button);
  auto consents = Containers::TryResolve<ILegalConsentsSystem>();
  if (!consents) return;
  // The service is captured because it is needed again when the player accepts in the panel, after
  // this method has returned. The popup itself isn't captured, so the panel can open even if the
  // settings were closed meanwhile.
  consents->GetUserConsents(
      [consents](const Consents& answered) {
        // Looked up when the answer arrives, not when the button was tapped, since the scene may
        // have changed in between.
        UIManager* ui = Ui();
        if (ui == nullptr) return;
        auto params = ObjectPool::Get<LegalConsentsPanelParams>();
        // The panel gets its own shared copy, as the reference passed to this callback need not
        // outlive the call.
        params->Consents = std::make_shared<Consents>(answered);
        params->OnUserAccept = [consents](std::shared_ptr<Consents> updated) {
          // A null result means there is nothing to send, so the consents stay as they were.
          if (updated)
            consents->AcceptConsents(
                *updated, [] {}, [](const std::string&) {});
        };
        ui->Show(params);
      },
      [](const std::string& error) {
        LoggerUtil::Log(LoggerTags::Default, "The player's consents are not at hand: {0}", error);
      });
}

void P_SettingsPopup::ShowPrivacyInfo() {
  collection::Play(Sound::Button);
  auto conditions = Containers::TryResolve<ILegalConditionsSystem>();
  if (!conditions) return;
  conditions->GetLastLegalCondition(
      [](const LegalConditionsToAccept& latest) {
        UIManager* ui = Ui();
        if (ui == nullptr) return;
        auto params = ObjectPool::Get<LegalConditionsPanelParams>();
        params->LegalConditionsToAccept = latest.LegalCondition;
        // The text is opened for reading here, so accepting it records nothing.
        params->OnUserAccept = [] {};
        ui->Show(params);
      },
      [](const std::string& error) {
        LoggerUtil::Log(LoggerTags::Default, "The privacy policy is not at hand: {0}", error);
      });
}

// Builds the mail link that opens a prefilled support message. The argument order is a contract
// with the configured text: 0 product, 1 player id, 2 version, 3 platform, 4 country. A body of
// "{1} on {3}" for player AB1 on Android becomes "AB1 on Android".
std::string P_SettingsPopup::SupportMailUrl(const Server::SupportConfiguration& support,
                                            const std::string& productName,
                                            const std::string& playerId, const std::string& version,
                                            const std::string& platform,
                                            const std::string& countryCode) {
  // The body's format is the server's: a faulty item stays as written.
  const std::string body =
      base::FormatLenient(support.body, productName, playerId, version, platform, countryCode);
  // Subject and body are escaped after formatting, so the inserted values are covered as well. A
  // plain "&" in the subject would otherwise end it and start another field of the link.
  return "mailto:" + support.email + "?subject=" + GeneralUtils::EscapeURL(support.subject) +
         "&body=" + GeneralUtils::EscapeURL(body);
}

void P_SettingsPopup::ShowContactInfo() {
  collection::Play(Sound::Button);
  auto global = Containers::TryResolve<DS_Cache_GlobalConfiguration>();
  const Server::SupportConfiguration* support =
      global ? global->GetSupportConfiguration() : nullptr;
  // Without an address there is no one to write to, so the tap leaves just a warning in the log.
  if (support == nullptr || support->email.empty()) {
    LoggerUtil::LogWarning(LoggerTags::Default, "No support address in the configuration");
    return;
  }
  std::string playerId;
  std::string country;
  // Missing user data doesn't stop the mail: the player id and country are then empty in the body.
  if (auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>()) {
    playerId = user->PlayfabId;
    country = user->CountryCode;
  }
  engine::Application::OpenURL(SupportMailUrl(
      *support, engine::Application::ProductName(), playerId, engine::Application::Version(),
      std::string(engine::PlatformName(engine::Application::CurrentPlatform())), country));
}

void P_SettingsPopup::UpdateFacebookUiState() {
  auto link = Containers::TryResolve<IDeviceLinkSystem>();
  // A missing link system counts as not connected. The two containers get opposite values, so the
  // connected and disconnected looks don't show together.
  const bool connected = link && link->IsTheUserLoggedInStorefrontWithFacebook();
  if (_facebookConnectedContainer) _facebookConnectedContainer->SetActive(connected);
  if (_facebookDisconnectedContainer) _facebookDisconnectedContainer->SetActive(!connected);
}

// Serves both the connected and the disconnected button. The login state at the time of the tap
// decides between logging out and logging in, whichever look is on screen.
void P_SettingsPopup::OnFacebookButtonClicked() {
  auto link = Containers::TryResolve<IDeviceLinkSystem>();
  if (!link) return;
  if (link->IsTheUserLoggedInStorefrontWithFacebook()) {
    link->LogOutWithFacebookStorefront();
    UpdateFacebookUiState();
    return;
  }
  // Login answers through callbacks, so they hold a Ref and test it in case the popup is gone by
  // then.
  engine::Ref<P_SettingsPopup> self(this);
  link->LogInWithFacebookStorefront(
      [self](const std::string& token) {
        // Logging in is half the work: the token is then used to link the account, and the
        // connected look is refreshed once that succeeds.
        if (self) self->TryLinkWithFacebook(LinkMode::Normal, token);
      },
      [self] {
        if (self) self->ShowErrorPopUpWhenConnectWithFacebook();
      });
}

// Tried in Normal mode right after a login, and in Force mode when the player chooses to override
// in the restore popup.
void P_SettingsPopup::TryLinkWithFacebook(LinkMode mode, const std::string& token) {
  auto link = Containers::TryResolve<IDeviceLinkSystem>();
  if (!link) return;
  engine::Ref<P_SettingsPopup> self(this);
  link->TryLinkAccountWithFacebook(
      mode, token,
      [self] {
        if (self) self->UpdateFacebookUiState();
      },
      [self, token](LinkErrors error) {
        // The token travels with the error so that a forced retry can use it without a second
        // login.
        if (self) self->OnLinkFacebookAccountError(error, token);
      });
}

// Sorts link failures into the two conflicts that have their own popup and everything else, which
// gets the general error.
void P_SettingsPopup::OnLinkFacebookAccountError(LinkErrors error, const std::string& token) {
  switch (error) {
    case LinkErrors::AccountAlreadyLinked:
      ShowPopUpToReplaceFacebookAccount();
      return;
    case LinkErrors::LinkedAccountAlreadyClaimed:
      ShowPopUpToRestoreFacebookAccount(token);
      return;
    default:
      ShowErrorPopUpWhenConnectWithFacebook();
      return;
  }
}

namespace {

// Logs out of the social account (once: a popup's button runs its close callback too) and shows
// the popup's disconnected look again.
std::function<void()> LogOutAction(engine::Ref<P_SettingsPopup> popup,
                                   std::function<void(P_SettingsPopup&)> refresh) {
  // The login state is asked when the action runs, not when it is created, so a second run finds
  // the player logged out and skips the logout. The refresh is harmless to repeat.
  return [popup, refresh] {
    auto link = Containers::TryResolve<IDeviceLinkSystem>();
    if (link && link->IsTheUserLoggedInStorefrontWithFacebook()) {
      link->LogOutWithFacebookStorefront();
    }
    if (popup && refresh) refresh(*popup);
  };
}

}  // namespace

void P_SettingsPopup::ShowPopUpToReplaceFacebookAccount() {
  UIManager* ui = Ui();
  if (ui == nullptr) return;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = collection::Text("facebook_already_linked_popup_title");
  params->Message = collection::Text("facebook_already_linked_popup_description");
  params->ButtonText = collection::Text("facebook_already_linked_popup_accept_button");
  // The connected look depends on the login alone, so a login whose link failed has to be undone,
  // or the popup would show the account as connected. Accepting and closing both do this.
  auto logOut = LogOutAction(this, [](P_SettingsPopup& p) { p.UpdateFacebookUiState(); });
  params->ButtonCallback = logOut;
  params->ButtonCloseCallback = logOut;
  ui->Show(params);
}

// Offers three ways out of a claimed account: restore it and restart, override it by linking again
// with force, or close and be logged out.
void P_SettingsPopup::ShowPopUpToRestoreFacebookAccount(const std::string& token) {
  UIManager* ui = Ui();
  if (ui == nullptr) return;
  auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
  params->Title = collection::Text("facebook_restore_popup_title");
  params->Message = collection::Text("facebook_restore_popup_description");
  params->Button1Text = collection::Text("facebook_restore_popup_restore_button");
  // A choice of either button closes the popup too: only a close without one logs out.
  auto chosen = std::make_shared<bool>(false);
  // The flag is shared by three callbacks that run after this method has returned, so it can't be
  // a local variable captured by reference.
  params->Button1Callback = [chosen] {
    *chosen = true;
    if (auto link = Containers::TryResolve<IDeviceLinkSystem>()) {
      // Saved before the restart, which ends the running session and would lose a later change.
      link->SaveUserLinkedWithFacebookStorefront(true);
    }
    GeneralUtils::RestartApp();
  };
  params->Button2Text = collection::Text("facebook_restore_popup_override_button");
  engine::Ref<P_SettingsPopup> self(this);
  params->Button2Callback = [self, token, chosen] {
    *chosen = true;
    // Links again with the token already obtained. The login must survive for this, which is why
    // the flag is set first and the close callback then skips the logout.
    if (self) self->TryLinkWithFacebook(LinkMode::Force, token);
  };
  auto logOut = LogOutAction(this, [](P_SettingsPopup& p) { p.UpdateFacebookUiState(); });
  // After the restore or override button the flag is true and this does nothing. After a plain
  // close it is still false, so the player is logged out and the look is refreshed.
  params->ButtonCloseCallback = [chosen, logOut] {
    if (!*chosen) logOut();
  };
  ui->Show(params);
}

void P_SettingsPopup::ShowErrorPopUpWhenConnectWithFacebook() {
  UIManager* ui = Ui();
  if (ui == nullptr) return;
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = collection::Text("facebook_generic_error_popup_title");
  params->Message = collection::Text("facebook_generic_error_popup_description");
  params->ButtonText = collection::Text("facebook_generic_error_popup_accept_button");
  // The same undo as for an account already linked, since this popup too can follow a login that
  // succeeded and a link that failed. If the login itself failed, the action finds no session and
  // just refreshes the look.
  auto logOut = LogOutAction(this, [](P_SettingsPopup& p) { p.UpdateFacebookUiState(); });
  params->ButtonCallback = logOut;
  params->ButtonCloseCallback = logOut;
  ui->Show(params);
}

void P_SettingsPopup::SendScreenTrackerEvents(const std::string& screen) {
  // Tracking is optional: without the command the screen is shown all the same and no event is
  // sent.
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(screen, "");
  }
}

}  // namespace zq
