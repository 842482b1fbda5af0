// P_SettingsPopup: the settings the profile bar opens. Sound effects and music switch on and off
// (each switch flips the audio service's mute state and saves the whole settings record at once,
// nothing restarts); the language button opens the language popup; terms and privacy show the
// player's consents and the latest policy from the consent platform (their failures show
// nothing); contact composes the support mail from the server's configuration; the social
// account connects, links (already linked, claimed by another account: restore or override) or
// disconnects. The player's backend id and the game's version are shown at the foot.
//
// SwitchButton: a two-look switch (an on look and an off look, each with its button); either
// button turns it to the other state.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/storage/settings_preferences.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/toolkit_params.h"

namespace zq {

enum class LinkErrors : int32_t;
enum class LinkMode : int32_t;
namespace Server {
struct SupportConfiguration;
}

class SwitchButton : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<SwitchButton>& f) {
    f.Add("_onLook", &SwitchButton::_onLook)
        .Add("_onButton", &SwitchButton::_onButton)
        .Add("_offLook", &SwitchButton::_offLook)
        .Add("_offButton", &SwitchButton::_offButton);
  }

  // Shows the switch off without calling back, keeps the callback and wires both buttons.
  void SetUp(std::function<void()> onClickCallback);
  // Turns to the other state, calling back, and plays the button sound.
  void Switch();
  void TurnOn(bool launchCallback);
  void TurnOff(bool launchCallback);
  // On or off without calling back.
  void Enable(bool isOn);
  void RemoveListeners();
  bool IsOn() const { return _isOn; }

  engine::Ref<engine::GameObject> _onLook;
  engine::Ref<CommonButton> _onButton;
  engine::Ref<engine::GameObject> _offLook;
  engine::Ref<CommonButton> _offButton;

 private:
  void Show(bool isOn);

  std::function<void()> _onClickCallback;
  bool _isOn = false;
};

class P_SettingsPopup : public AUiPresenter<SettingsPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<P_SettingsPopup>& f) {
    f.Add("_closeButton", &P_SettingsPopup::_closeButton)
        .Add("_backgroundCloseButton", &P_SettingsPopup::_backgroundCloseButton)
        .Add("_soundSwitch", &P_SettingsPopup::_soundSwitch)
        .Add("_musicSwitch", &P_SettingsPopup::_musicSwitch)
        .Add("_languageButton", &P_SettingsPopup::_languageButton)
        .Add("_languageButtonText", &P_SettingsPopup::_languageButtonText)
        .Add("_termsButton", &P_SettingsPopup::_termsButton)
        .Add("_privacyButton", &P_SettingsPopup::_privacyButton)
        .Add("_contactButton", &P_SettingsPopup::_contactButton)
        .Add("_playerIdText", &P_SettingsPopup::_playerIdText)
        .Add("_gameVersionText", &P_SettingsPopup::_gameVersionText)
        .Add("_facebookDisconnectedContainer", &P_SettingsPopup::_facebookDisconnectedContainer)
        .Add("_facebookDisconnectedButton", &P_SettingsPopup::_facebookDisconnectedButton)
        .Add("_facebookConnectedContainer", &P_SettingsPopup::_facebookConnectedContainer)
        .Add("_facebookConnectedButton", &P_SettingsPopup::_facebookConnectedButton);
  }

  CommonButton* defaultBackButton() override { return _closeButton.Get(); }
  void Show(std::shared_ptr<SettingsPopupParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  // The mail link of the support configuration: "mailto:" address "?subject=" subject "&body="
  // body, the body's {0}..{4} filled with the product name, the player's backend id, the version,
  // the platform's name and the player's country; subject and body URL-escaped with "%20" for
  // a blank. Any other brace text of the body stays as written.
  static std::string SupportMailUrl(const Server::SupportConfiguration& support,
                                    const std::string& productName, const std::string& playerId,
                                    const std::string& version, const std::string& platform,
                                    const std::string& countryCode);

  const SettingsPreferences& Settings() const { return _settings; }

  engine::Ref<CommonButton> _closeButton;
  engine::Ref<CommonButton> _backgroundCloseButton;
  engine::Ref<SwitchButton> _soundSwitch;
  engine::Ref<SwitchButton> _musicSwitch;
  engine::Ref<CommonButton> _languageButton;
  engine::Ref<engine::Label> _languageButtonText;
  engine::Ref<CommonButton> _termsButton;
  engine::Ref<CommonButton> _privacyButton;
  engine::Ref<CommonButton> _contactButton;
  engine::Ref<engine::Label> _playerIdText;
  engine::Ref<engine::Label> _gameVersionText;
  engine::Ref<engine::GameObject> _facebookDisconnectedContainer;
  engine::Ref<CommonButton> _facebookDisconnectedButton;
  engine::Ref<engine::GameObject> _facebookConnectedContainer;
  engine::Ref<CommonButton> _facebookConnectedButton;

 private:
  // What the popup does once per instance, at its first showing: wiring, the settings read, the
  // game info and the social account's look.
  void SetUpOnce();
  void SetPlayerSettings(const SettingsPreferences& settings);
  void SwitchSoundFx();
  void SwitchMusic();
  void SaveSettings();
  void ShowLanguagePopup();
  void ShowTermsInfo();
  void ShowPrivacyInfo();
  void ShowContactInfo();
  void UpdateFacebookUiState();
  void OnFacebookButtonClicked();
  void TryLinkWithFacebook(LinkMode mode, const std::string& token);
  void OnLinkFacebookAccountError(LinkErrors error, const std::string& token);
  void ShowPopUpToReplaceFacebookAccount();
  void ShowPopUpToRestoreFacebookAccount(const std::string& token);
  void ShowErrorPopUpWhenConnectWithFacebook();
  void SendScreenTrackerEvents(const std::string& screen);

  SettingsPreferences _settings;
  bool _isPopupClosing = false;
  bool setUp_ = false;
};

}  // namespace zq
