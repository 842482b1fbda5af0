// The parameters of the toolkit's own presenters that the screens show (the energy purchase,
// the competition panel, the post-roll panels, the name, settings and substitution popups): the
// bundle, template and layer each names, and the data and callbacks of one showing. Taken from
// the object pool per showing; recycling clears what each class lists below (strings to empty,
// references to null, flags to false), the rest keeps its value for the next showing.
//
//   auto params = ObjectPool::Get<SetNamePopupParams>();
//   params->OnDisplayNameUpdated = [](const std::string& name) { ... };
//   UniqueInstanceLocator::GetSceneComponent<UIManager>()->Show(params);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/gacha_records.h"
#include "records/shared_values.h"
#include "ui/presenters/a_ui_presenter_params.h"
#include "ui/presenters/competition_panel_params.h"
#include "ui/presenters/improve_post_roll_panel_params.h"

namespace zq {

class Unit;
class LineUp;
class LeagueEntity;

class CurrenciesPostrollPanelParams final : public AUiPresenterParams {
 public:
  using CurrencyDoubled =
      std::function<void(const Server::DoublerRewardState&, const Server::RewardInfo&)>;

  CurrenciesPostrollPanelParams()
      : AUiPresenterParams("ui", "CurrenciesPostRollPanel", ELayers::UPPER_PANEL) {
    DoublerRewardState.state = Server::EDoublerRewardState::CanNotBeDoubled;
  }

  Server::Currency Currency;
  Server::DoublerRewardState DoublerRewardState;
  std::string GachaId;
  std::string GachaConfiguration;
  CurrencyDoubled OnCurrencyDoubledCallback;
  std::function<void()> OnClose;

 protected:
  void ResetParams() override {
    OnCurrencyDoubledCallback = nullptr;
    OnClose = nullptr;
    GachaId.clear();
    GachaConfiguration.clear();
  }
};

class SetNamePopupParams final : public AUiPresenterParams {
 public:
  SetNamePopupParams() : AUiPresenterParams("ui", "SetNamePopup", ELayers::GENERIC_POPUP) {}

  std::function<void(const std::string&)> OnDisplayNameUpdated;

 protected:
  void ResetParams() override { OnDisplayNameUpdated = nullptr; }
};

class SettingsPopupParams final : public AUiPresenterParams {
 public:
  SettingsPopupParams()
      : AUiPresenterParams("home_scene", "SettingsPopup", ELayers::GENERIC_POPUP) {}
};

class P_SubstitutionPopup;

class SubstitutionPopupParams final : public AUiPresenterParams {
 public:
  SubstitutionPopupParams()
      : AUiPresenterParams("ui", "SubstitutionPopup", ELayers::GENERIC_POPUP) {}

  std::function<void(P_SubstitutionPopup*)> OnOpen;
  std::shared_ptr<LineUp> PlayerLineup;
  std::shared_ptr<LineUp> EnemyLineup;
  int32_t SelectedSlot = 0;
  std::shared_ptr<Unit> OriginalUnit;
  std::vector<std::shared_ptr<Unit>> InvalidUnits;
  std::vector<std::shared_ptr<Unit>> AllUnits;
  std::vector<std::shared_ptr<Unit>> Squad;
  std::shared_ptr<zq::LeagueEntity> LeagueEntity;

 protected:
  void ResetParams() override {
    OnOpen = nullptr;
    PlayerLineup = nullptr;
    // A recycled request must not carry the last one's outgoing unit, opponent or slot into
    // the next opening.
    EnemyLineup = nullptr;
    SelectedSlot = 0;
    OriginalUnit = nullptr;
    InvalidUnits.clear();
    AllUnits.clear();
    Squad.clear();
    LeagueEntity = nullptr;
  }
};

}  // namespace zq
