// P_LanguagePopup: the game's language, chosen among the template's language buttons. Tapping a
// button selects it (its check mark shows); cancel, close, the background and the back key go
// back to the saved language. Confirming another language tells the server the player's profile
// language, stores it in the settings (music and sound kept) with the consent platform's user
// data, and restarts the game in it; confirming the saved one just closes.
//
// LanguageButton: one language's button with its check mark.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/localization/e_game_languages.h"
#include "frame/storage/settings_preferences.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/label.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

class LanguagePopupParams final : public AUiPresenterParams {
 public:
  LanguagePopupParams()
      : AUiPresenterParams("home_scene", "LanguagePopup", ELayers::GENERIC_POPUP) {}
};

class LanguageButton : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<LanguageButton>& f) {
    f.Add("_languageKey", &LanguageButton::_languageKey)
        .Add("_button", &LanguageButton::_button)
        .Add("_buttonText", &LanguageButton::_buttonText)
        .Add("_checkImage", &LanguageButton::_checkImage);
  }

  EGameLanguages LanguageKey() const { return _languageKey; }
  void SetUp(std::function<void(LanguageButton*)> onClickCallback);
  void Select();
  void Unselect();
  // Selects the button, then hands it to the callback.
  void SelectLanguage();
  bool IsSelected() const { return _checkImage && _checkImage->ActiveSelf(); }

  EGameLanguages _languageKey = EGameLanguages::en_GB;
  engine::Ref<CommonButton> _button;
  engine::Ref<engine::Label> _buttonText;
  engine::Ref<engine::GameObject> _checkImage;

 private:
  std::function<void(LanguageButton*)> _onClickCallback;
};

class P_LanguagePopup : public AUiPresenter<LanguagePopupParams> {
 public:
  static void DescribeFields(engine::FieldList<P_LanguagePopup>& f) {
    f.Add("_closeButton", &P_LanguagePopup::_closeButton)
        .Add("_backgroundCloseButton", &P_LanguagePopup::_backgroundCloseButton)
        .Add("_cancelButton", &P_LanguagePopup::_cancelButton)
        .Add("_confirmButton", &P_LanguagePopup::_confirmButton)
        .Add("_languageButtons", &P_LanguagePopup::_languageButtons);
  }

  CommonButton* defaultBackButton() override { return _closeButton.Get(); }
  void Show(std::shared_ptr<LanguagePopupParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  LanguageButton* CurrentLanguageButton() const { return _currentLanguageButton; }

  engine::Ref<CommonButton> _closeButton;
  engine::Ref<CommonButton> _backgroundCloseButton;
  engine::Ref<CommonButton> _cancelButton;
  engine::Ref<CommonButton> _confirmButton;
  std::vector<engine::Ref<LanguageButton>> _languageButtons;

 private:
  void SetUpOnce();
  void LoadAvailableLanguages(const SettingsPreferences& settings);
  void SelectLanguage(LanguageButton* button);
  void CancelSelection();
  void SaveLanguage();
  void UpdatePlayerPrefs(EGameLanguages language);

  SettingsPreferences _playerSettings;
  LanguageButton* _settingsLanguageButton = nullptr;
  LanguageButton* _currentLanguageButton = nullptr;
  bool _isPopupClosing = false;
  bool setUp_ = false;
  bool saving_ = false;
};

}  // namespace zq
