// The match rewards panel, opened at Home after a match by the handler of the match type: the
// currency and unit rewards, the experience block (P_PlayerProfileXp) filling with the gain, and
// for a tour the extra rewards on further pages under a title. Next is enabled once the
// experience block is done (its skip button jumps to the end); next flies the currencies on
// screen to the header, then shows the next page of extras, then closes (a completed league
// milestone with rewards shows the list-rewards popup first). Extras are paged: each next shows
// up to maxRewardsToShowAtOnce of them, and the last page enables the closing step.
//
// While the panel is open the header's buttons are off and the currency cache does not
// synchronise on focus; both come back when it closes. Closing fires MatchRewardsClosedSignal on
// the project's signal bus and runs the opener's OnClose. The device back key does nothing.
//
// Templates, bundle "ui": "MatchRewardsPanel", "MatchRewardCurrencyContainer",
// "PlayerProfileXp"; bundle "units": "MatchRewardUnitContainer".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/match/match_rewards_panel_params.h"
#include "economy/rewards/a_reward_currency_container.h"
#include "frame/pool/poolable_component.h"
#include "match/scene/league_match_rewards_view.h"
#include "match/scene/match_signals.h"
#include "match/scene/p_player_profile_xp.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "screens/home/gacha_coins_bar.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class P_MatchRewardsPanelParams : public AUiPresenterParams {
 public:
  P_MatchRewardsPanelParams()
      : AUiPresenterParams("ui", "MatchRewardsPanel", ELayers::UPPER_PANEL) {}

  // What the opener filled; UserProgression is stored when the experience block is done.
  MatchRewardsPanelParams Data;

 protected:
  void ResetParams() override {
    Server::UserProgression kept = Data.UserProgression;
    Data = MatchRewardsPanelParams{};
    Data.UserProgression = kept;
  }
};

// One currency reward: a reward currency container drawing its icon and amount itself (no
// card); ShowParticles flies it to the header's counter.
class P_MatchRewardCurrencyContainer : public AP_RewardCurrencyContainer {
 public:
  static void DescribeFields(engine::FieldList<P_MatchRewardCurrencyContainer>& f) {
    DescribeContainerFields(f);
    f.Add("icon", &P_MatchRewardCurrencyContainer::icon)
        .Add("amountText", &P_MatchRewardCurrencyContainer::amountText);
  }
  void Show(const Server::Currency& currency);

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> amountText;
};

// One unit reward: the unit's medium card (template from "units", loaded once) fitted into
// `container`, and its name.
class P_MatchRewardUnitContainer : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_MatchRewardUnitContainer>& f) {
    f.Add("description", &P_MatchRewardUnitContainer::description)
        .Add("container", &P_MatchRewardUnitContainer::container);
  }
  void Show(const std::shared_ptr<Unit>& unit);
  void OnRecycled() override;
  P_UnitLayout* Card() const { return _card; }

  engine::Ref<engine::Label> description;
  engine::Ref<engine::GameObject> container;

 private:
  void OnUnitLayoutLoaded(const std::shared_ptr<P_UnitLayout>& layout);

  std::shared_ptr<Unit> _unitInfo;
  std::shared_ptr<P_UnitLayout> _cardTemplate;
  P_UnitLayout* _card = nullptr;
};

class P_MatchRewardsPanel : public AUiPresenter<P_MatchRewardsPanelParams> {
 public:
  static void DescribeFields(engine::FieldList<P_MatchRewardsPanel>& f) {
    f.Add("nextButton", &P_MatchRewardsPanel::nextButton)
        .Add("skipButton", &P_MatchRewardsPanel::skipButton)
        .Add("rewardContainer", &P_MatchRewardsPanel::rewardContainer)
        .Add("xpContainer", &P_MatchRewardsPanel::xpContainer)
        .Add("titleCanvasGroup", &P_MatchRewardsPanel::titleCanvasGroup)
        .Add("maxRewardsToShowAtOnce", &P_MatchRewardsPanel::maxRewardsToShowAtOnce)
        .Add("gachaCoinsBar", &P_MatchRewardsPanel::gachaCoinsBar)
        .Add("_leagueView", &P_MatchRewardsPanel::_leagueView);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<P_MatchRewardsPanelParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  // The buttons' actions.
  void OnNextPressed();
  void SkipXpIncrease();

  // Extras defined and at least one of them (extra currencies, units or experience) present.
  static bool HasExtraRewards(const MatchRewardsPanelParams& params);

  P_PlayerProfileXp* PlayerProfileXp() const { return _playerProfileXp; }
  const std::vector<P_MatchRewardCurrencyContainer*>& CurrencyContainers() const {
    return _activeCurrencyContainers;
  }
  size_t UnitContainerCount() const { return _unitContainers.size(); }
  bool HasExtraPending() const { return _hasExtra; }
  bool ShowsExtras() const { return _showsExtras; }
  int32_t ExtraRewardShownCount() const { return _extraRewardShownCount; }
  bool NextInteractable() const { return _nextInteractable; }

  engine::Ref<CommonButton> nextButton;
  engine::Ref<CommonButton> skipButton;
  engine::Ref<engine::GameObject> rewardContainer;
  engine::Ref<engine::GameObject> xpContainer;
  engine::Ref<engine::CanvasGroup> titleCanvasGroup;
  int32_t maxRewardsToShowAtOnce = 6;
  engine::Ref<P_GachaCoinsBar> gachaCoinsBar;
  engine::Ref<LeagueMatchRewardsView> _leagueView;

 private:
  void Awake() override;
  void SetupButtons();
  void ResetVariables();
  void LoadAssets();
  template <class T>
  void LoadTemplate(const char* bundle, const char* asset,
                    std::shared_ptr<T> P_MatchRewardsPanel::*slot);
  void TryPopulateRewards();
  void PopulateCurrencyRewards(const std::vector<Server::Currency>& currencies);
  void PopulateUnitRewards(const std::vector<std::shared_ptr<Unit>>& units);
  void PopulateXpReward();
  void ShowCurrencyParticles();
  void ParticleEnded();
  void AfterCurrencies();
  void ShowExtra();
  void ClearRewardContainers();
  void TryClose();
  void SetLeagueMatchData();
  void AnimateLeagueProgressBar();
  void OnPlayerProfileDone();
  void SetNextInteractable(bool interactable);
  static void SetHeaderButtonsInteractable(bool interactable);

  std::shared_ptr<P_MatchRewardUnitContainer> _unitTemplate;
  std::shared_ptr<P_MatchRewardCurrencyContainer> _currencyTemplate;
  std::shared_ptr<P_PlayerProfileXp> _profileTemplate;
  std::vector<P_MatchRewardCurrencyContainer*> _activeCurrencyContainers;
  // Every currency container on screen, and those whose flight is still to start.
  std::vector<P_MatchRewardCurrencyContainer*> _currencyContainers;
  std::vector<P_MatchRewardUnitContainer*> _unitContainers;
  P_PlayerProfileXp* _playerProfileXp = nullptr;
  int32_t _extraRewardShownCount = 0;
  int32_t _numOfActiveCurrencyParticles = 0;
  bool _hasExtra = false;
  bool _showsExtras = false;
  bool _listening = false;
  bool _nextInteractable = false;
  bool _populated = false;
  bool _unitsPopulated = false;
};

// IShowMatchRewardsPanel over the scene's UI manager.
class MatchRewardsPanelOpener final : public IShowMatchRewardsPanel {
 public:
  void Show(std::shared_ptr<MatchRewardsPanelParams> params) override;
};

}  // namespace zq
