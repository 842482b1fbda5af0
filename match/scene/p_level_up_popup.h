// P_LevelUpPopup: the level-up popup: the level reached, the credits and hard currency won, the
// new maximum energy, and one further page for each unlock (a line-up slot, a game speed, a
// formation, a game mode, squad room). The button reads "More" while unlock pages wait and
// shows the next of them in the generic one-button popup; once none is left it reads "OK" and
// flies the credits, hard currency and energy won to the header, then runs ButtonCallback and
// closes. The unlocks are applied locally when the popup opens (ApplyLevelUpReward). The device
// back key presses the button.
//
// The experience block opens it in place of the list-rewards popup in a scene that has none.
//
// Template, bundle "ui": "LevelUpPopup".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "records/shared_values.h"
#include "ui/buttons/common_button.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"
#include "ui/widgets/localized_label.h"

namespace zq {

class P_LevelUpPopupParams : public AUiPresenterParams {
 public:
  P_LevelUpPopupParams() : AUiPresenterParams("ui", "LevelUpPopup", ELayers::GENERIC_POPUP) {}

  int32_t Level = 0;
  std::vector<Server::RewardInfo> Rewards;
  std::function<void()> ButtonCallback;

 protected:
  void ResetParams() override {
    Level = 0;
    Rewards.clear();
    ButtonCallback = nullptr;
  }
};

class P_LevelUpPopup : public AUiPresenter<P_LevelUpPopupParams> {
 public:
  static void DescribeFields(engine::FieldList<P_LevelUpPopup>& f) {
    f.Add("level", &P_LevelUpPopup::level)
        .Add("energyMax", &P_LevelUpPopup::energyMax)
        .Add("creditsWon", &P_LevelUpPopup::creditsWon)
        .Add("creditsCanvasGroup", &P_LevelUpPopup::creditsCanvasGroup)
        .Add("diamondsWon", &P_LevelUpPopup::diamondsWon)
        .Add("diamondsCanvasGroup", &P_LevelUpPopup::diamondsCanvasGroup)
        .Add("button", &P_LevelUpPopup::button)
        .Add("buttonText", &P_LevelUpPopup::buttonText);
  }

  CommonButton* defaultBackButton() override { return button.Get(); }
  void Show(std::shared_ptr<P_LevelUpPopupParams> parameters) override;
  void OnRecycled() override;
  // Flies the won currencies to the header, then runs the callback and closes.
  void CloseAll();
  // A currency's flight from origin; callback runs once when it ends, failures included.
  static void ShowParticles(const Server::Currency& currency, engine::Vector3 origin,
                            std::function<void()> callback);

  // The message of an unlock's page, in the current language.
  static std::string GetExtraRewardMessage(const Server::RewardInfo& reward);

  const std::vector<Server::RewardInfo>& ExtraStepRewardsToShow() const {
    return extraStepRewardsToShow;
  }
  const std::vector<Server::Currency>& CurrencyRewards() const { return currencyRewards; }
  const std::string& ButtonKey() const { return _buttonKey; }

  engine::Ref<engine::Label> level;
  engine::Ref<engine::Label> energyMax;
  engine::Ref<engine::Label> creditsWon;
  engine::Ref<engine::CanvasGroup> creditsCanvasGroup;
  engine::Ref<engine::Label> diamondsWon;
  engine::Ref<engine::CanvasGroup> diamondsCanvasGroup;
  engine::Ref<CommonButton> button;
  engine::Ref<LocalizedLabel> buttonText;

 private:
  void SetRewards(const std::vector<Server::RewardInfo>& rewards);
  void SetCurrencyReward(const Server::RewardInfo& reward);
  void SetCurrencyText(const Server::Currency& currency);
  void ButtonSetup();
  void SetButtonKey(const std::string& key);
  void OnButtonClicked();
  bool HasExtraRewardsToShow() const { return !extraStepRewardsToShow.empty(); }
  void ShowExtraReward();
  void OnCurrencyParticleEnded();
  void Finish();

  std::vector<Server::RewardInfo> extraStepRewardsToShow;
  std::vector<Server::Currency> currencyRewards;
  int32_t numberOfActiveCurrencyParticles = 0;
  std::string _buttonKey;
  bool _closing = false;
  // Counts showings, so that a page or flight of an earlier one does nothing in this one.
  uint64_t _generation = 0;
};

}  // namespace zq
