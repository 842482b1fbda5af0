// The energy refill popup (template "BuyEnergyPanel" of bundle "ui_energy"): energy for rewarded
// videos (a limited number per cooldown period, each a fixed amount) or a full refill bought
// with a currency. The description says how much energy the player has, or still needs for the
// match it was opened for; after a refill the purchase reward popup shows the amount, the energy
// counter takes the server's new total with its gain animation and, when the popup was opened
// for a match that can now be played, the popup closes itself.
//
//   popup->Show(params);   // through ShowBuyEnergyPopup (IShowBuyEnergyPopup) in the home scene
//
// The video side keeps one countdown while no video is left; it ends on the popup's close and
// recycling, and its end asks the server for the refill state once. A refill state with more
// videos used than allowed counts as none left. Videos granted without being shown (no video
// available) rest on the server's cap.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/localization/i_localization_manager.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "records/energy_records.h"
#include "ui/buttons/common_button.h"
#include "ui/commands/i_show_buy_energy_popup.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class BuyEnergyPanelParams final : public AUiPresenterParams {
 public:
  BuyEnergyPanelParams()
      : AUiPresenterParams("ui_energy", "BuyEnergyPanel", ELayers::GENERIC_POPUP) {}
  BuyEnergyPopupParams Request;

 protected:
  void ResetParams() override { Request = {}; }
};

// What the popup's texts say: a key and its tags.
struct EnergyText {
  std::string key;
  std::vector<TagValuePair> vars;
};

// The popup's decisions, apart from its widgets.
class EnergyRefillRules {
 public:
  // The description: the header's "energy / max", or for a match the energy still missing.
  static EnergyText Description(const BuyEnergyPopupParams& request, int32_t current, int32_t max,
                                const std::string& neededColorHex, const std::string& gameModeName);
  // Videos left now (never below 0, whatever the state says).
  static int32_t VideosLeft(const Server::EnergyRefillConfiguration& config,
                            const Server::EnergyRefillState& state);
  static EnergyText VideoDescription(const Server::EnergyRefillConfiguration& config,
                                     const Server::EnergyRefillState& state,
                                     const std::string& colorHex);
  // When the videos come back, in ms since 1970; none while videos are left.
  static std::optional<int64_t> CooldownEnd(const Server::EnergyRefillConfiguration& config,
                                            const Server::EnergyRefillState& state);
  // The countdown's text for the remaining milliseconds ("mm:ss", "h:mm:ss" past an hour).
  static std::string CountdownText(int64_t remainingMs);
  // The whole seconds CountdownText shows for `remainingMs`.
  static int64_t CountdownTextSeconds(int64_t remainingMs);
  static std::string Hex(engine::Color color);
};

class P_BuyEnergyPopup : public AUiPresenter<BuyEnergyPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_BuyEnergyPopup>& f) {
    f.Add("_title", &P_BuyEnergyPopup::_title)
        .Add("_description", &P_BuyEnergyPopup::_description)
        .Add("_closeButton", &P_BuyEnergyPopup::_closeButton)
        .Add("_backgroundCloseButton", &P_BuyEnergyPopup::_backgroundCloseButton)
        .Add("_videoDescription", &P_BuyEnergyPopup::_videoDescription)
        .Add("_videoReward", &P_BuyEnergyPopup::_videoReward)
        .Add("_watchButton", &P_BuyEnergyPopup::_watchButton)
        .Add("_watchButtonGroup", &P_BuyEnergyPopup::_watchButtonGroup)
        .Add("_cooldownText", &P_BuyEnergyPopup::_cooldownText)
        .Add("_cooldownGroup", &P_BuyEnergyPopup::_cooldownGroup)
        .Add("_currencyGroup", &P_BuyEnergyPopup::_currencyGroup)
        .Add("_currencyReward", &P_BuyEnergyPopup::_currencyReward)
        .Add("_buyButton", &P_BuyEnergyPopup::_buyButton)
        .Add("_buyButtonText", &P_BuyEnergyPopup::_buyButtonText)
        .Add("_buyButtonIcon", &P_BuyEnergyPopup::_buyButtonIcon);
  }

  CommonButton* defaultBackButton() override { return _closeButton.Get(); }
  void Show(std::shared_ptr<BuyEnergyPanelParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  bool WatchButtonOn() const { return watchOn_; }
  bool CurrencyEnabled() const { return currencyEnabled_; }
  bool CountdownRunning() const { return cooldownEnd_.has_value(); }

  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _description;
  engine::Ref<CommonButton> _closeButton;
  engine::Ref<CommonButton> _backgroundCloseButton;
  engine::Ref<engine::Label> _videoDescription;
  engine::Ref<engine::Label> _videoReward;
  engine::Ref<CommonButton> _watchButton;
  engine::Ref<engine::CanvasGroup> _watchButtonGroup;
  engine::Ref<engine::Label> _cooldownText;
  engine::Ref<engine::CanvasGroup> _cooldownGroup;
  engine::Ref<engine::CanvasGroup> _currencyGroup;
  engine::Ref<engine::Label> _currencyReward;
  engine::Ref<CommonButton> _buyButton;
  engine::Ref<engine::Label> _buyButtonText;
  engine::Ref<engine::Image> _buyButtonIcon;

  static constexpr float CANVAS_ENABLED_ALPHA = 1.0f;
  static constexpr float CANVAS_DISABLED_ALPHA = 0.4f;

 protected:
  void Update() override;

 private:
  void ApplyEnergy(int32_t current);
  void RefreshVideos();
  void SetWatchButton(bool on);
  void OnWatch();
  void OnVideoGranted(const Server::energyRefillVideoWatchedResponse& reply);
  void ApplyRefillState(const Server::EnergyRefillState& state);
  void OnBuy();
  void OnRefilled(bool byVideo, int32_t granted, int32_t total);
  void OnRewardClosed(int32_t total, engine::Vector3 from);
  void SendInteraction(const std::string& action);
  void Unsubscribe();

  std::shared_ptr<Server::EnergyRefillConfiguration> config_;
  Server::EnergyRefillState state_;
  std::optional<int64_t> cooldownEnd_;
  bool askedForState_ = false;
  // The ad-hoc offer was shown for this popup's refill: a second one keeps its roll.
  bool hasAlreadyRequestedAdHocStore_ = false;
  bool watchOn_ = false;
  bool currencyEnabled_ = false;
  int32_t lastTotal_ = 0;
  uint64_t showing_ = 0;
  base::EventHandle currencyHandle_;
  bool subscribed_ = false;
};

// Opens the popup through the UI manager (the home scene's IShowBuyEnergyPopup).
class ShowBuyEnergyPopup final : public IShowBuyEnergyPopup {
 public:
  void Show(const BuyEnergyPopupParams& params) override;
};

}  // namespace zq
