/*
 * Runs the improve, rank-up and promote boxes for one selected unit. P_UnitUpgrade opens one box
 * at a time, blocks input while the panel moves, and forwards the boxes' callbacks to its own
 * handlers. A box's Show resets it, and a preview request then brings the costs and sets the flags
 * that UpgradeUnit checks before it asks for the real upgrade. Closing runs from Hide through
 * OnClose to HideBox, and the end of that animation calls Clear and then OnCloseCompletedOnce,
 * which is how one box hands over to the next.
 */
#include "screens/home/p_unit_upgrade.h"

#include <algorithm>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/currencies/player_data_currency.h"
#include "backend/user/r_user_data.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/unit_progression/uc_player_units.h"
#include "economy/unit_progression/uc_unit_upgrades.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/units/unit.h"
#include "match/engine/units/upgraded_unit_result.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_ui.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// The squad size, read at once from the squad cache (0 when it cannot be read).
int SquadSize() {
  // The callback writes to a local by reference, so this relies on the result being delivered
  // before the function returns.
  int size = 0;
  ObjectPool::Get<UC_GetPlayerUnits>()->GetSquadSize().OnSuccess([&size](int s) { size = s; });
  return size;
}

// The "CR" balance, or nothing without one.
std::shared_ptr<PlayerDataCurrency> Credits() {
  // Filled by reference before returning, as in SquadSize(). The boxes test the pointer before the
  // amount, so a missing balance counts as not enough money.
  std::shared_ptr<PlayerDataCurrency> credits;
  ObjectPool::Get<UC_GetPlayerCurrency>()->GetCurrency("CR").OnSuccess(
      [&credits](const std::shared_ptr<PlayerDataCurrency>& c) { credits = c; });
  return credits;
}

}  // namespace

// --- AP_UpgradeUnitBox

void AP_UpgradeUnitBox::Awake() {
  if (_doItButton) _doItButton->AddListener([this] { UpgradeUnit(); });
  if (_closeButton) {
    _closeButton->AddListener([this] {
      home::Play(Sound::CancelExit);
      Hide();
    });
  }
}

void AP_UpgradeUnitBox::SetDoItEnabled(bool on) {
  // Recorded before the button check, so the state is kept even for a box with no button bound.
  doItEnabled_ = on;
  if (!_doItButton) return;
  _doItButton->SetEnabled(on);
  // A disabled button is faded.
  if (auto* group = _doItButton->GetGameObject().GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(on ? 1.f : kDisabledAlpha);
  }
}

// With a handler set, Clear waits until the handler calls back, so the box keeps its units and
// cards while the panel is still closing. Without one it clears at once.
void AP_UpgradeUnitBox::Hide() {
  if (OnClose) {
    OnClose(speed, [this] { Clear(); });
    return;
  }
  Clear();
}

// The derived boxes drop their own state first and call this last. The follow-up may open a box
// again, and state cleared after it would wipe what the new opening had just set.
void AP_UpgradeUnitBox::Clear() {
  CallOnCloseCompletedOnce();
}

void AP_UpgradeUnitBox::CallOnCloseCompletedOnce() {
  // Taken before it runs: it runs once, and may set the next one.
  std::function<void()> once = std::move(OnCloseCompletedOnce);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly. Doing
  // this before the call keeps a follow-up that is set during it.
  OnCloseCompletedOnce = nullptr;
  if (once) once();
}

// Builds the three text keys from one stem: "unit_improve_no_units" gives
// "unit_improve_no_units_title", "unit_improve_no_units_description" and
// "unit_improve_no_units_button".
void AP_UpgradeUnitBox::ShowOneButtonPopup(const std::string& prefix) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = home::Text(prefix + "_title");
  params->Message = home::Text(prefix + "_description");
  params->ButtonText = home::Text(prefix + "_button");
  params->ButtonCallback = [] {};
  params->ButtonCloseCallback = [] { home::Play(Sound::Button); };
  if (UIManager* ui = home::Ui()) ui->Show(params);
}

void AP_UpgradeUnitBox::ShowNotEnoughCurrencyPopup() {
  auto params = ObjectPool::Get<Generic2ButtonsPopupParams>();
  params->Title = home::Text("currency_not_enough_credits_title");
  params->Message = home::Text("currency_not_enough_credits_description");
  params->Button1Text = home::Text("go_to_shop_button");
  // The popup may be answered after the box is gone, so the callback holds a Ref that it tests
  // instead of a raw pointer.
  engine::Ref<AP_UpgradeUnitBox> self(this);
  params->Button1Callback = [self] {
    if (self) self->CloseAndGoToShop();
  };
  params->Button2Text = home::Text("common_button_cancel");
  params->Button2Callback = [] {};
  params->ButtonCloseCallback = [] { home::Play(Sound::Button); };
  if (UIManager* ui = home::Ui()) ui->Show(params);
  SendScreenEvent("SubirNivelJugador_ErrorMonedasInsuficientes");
}

void AP_UpgradeUnitBox::CloseAndGoToShop() {
  home::Play(Sound::Button);
  Hide();
  // The coin packs; popups stay as they are (the one asking is closing by itself).
  NavigateToScreen(Server::NavBarTaps::Shop, kShopCoinsSection,
                   NavigateToScreen::NavigationOptions::DontClosePopups)
      .Execute();
}

void AP_UpgradeUnitBox::SendScreenEvent(const std::string& name) const {
  home::TrackUnitScreen(name, _unitToUpgrade);
}

// --- P_ImproveUnitBox

void P_ImproveUnitBox::Awake() {
  AP_UpgradeUnitBox::Awake();
  for (size_t i = 0; i < _sacrificeButtons.size(); ++i) {
    if (!_sacrificeButtons[i]) continue;
    // The index is captured by value and checked at click time, because the selection may have
    // shrunk since. The click does not change the slot itself: it asks the owner to deselect the
    // unit, and the slot follows when SetSacrificeUnits is called with the new list.
    _sacrificeButtons[i]->AddListener([this, i] {
      if (i < _unitsToSacrifice.size() && OnUnitClicked) OnUnitClicked(_unitsToSacrifice[i]);
    });
  }
}

float P_ImproveUnitBox::Show(const std::shared_ptr<Unit>& unit) {
  home::TrackUnitScreen("SubirNivelJugador", unit);
  SetDoItEnabled(false);
  // Two independent clones. This one goes to the use case and is reported as the unit after the
  // upgrade; the other keeps the state from before it.
  _unitToUpgrade = unit ? unit->Clone() : nullptr;
  _unitToImproveWhenSelected = unit ? unit->Clone() : nullptr;
  _unitsToSacrifice.clear();
  home::SetText(titleText, home::Text("upgrade_improve_title"));
  home::SetText(_instructionsText, home::Text("improve_instructions"));
  for (auto& slot : _sacrificeUnitContainers) {
    if (slot) slot->RemoveUnit();
  }
  home::SetText(costText, "0");
  return _boxHeight;
}

void P_ImproveUnitBox::SetSacrificeUnits(const Units& units,
                                         const std::shared_ptr<Unit>& unitToLevelUp) {
  // Taken before the list is replaced, to tell an added unit from a removed one: going from 2 to 3
  // plays the sound, going from 3 to 2 does not. Both counts respect the cap, so offering one more
  // to a full list is silent.
  const size_t filledBefore = _unitsToSacrifice.size();
  _unitsToSacrifice = units;
  // Units beyond the cap are dropped from the end, so the cards, the cost and the squad check
  // below all work on the same list.
  if (_unitsToSacrifice.size() > kMaxSacrifices) _unitsToSacrifice.resize(kMaxSacrifices);
  home::SetText(_instructionsText,
                _unitsToSacrifice.empty() ? home::Text("improve_instructions") : std::string());
  for (size_t i = 0; i < _sacrificeUnitContainers.size(); ++i) {
    P_UnitCardContainer* slot = _sacrificeUnitContainers[i].Get();
    if (!slot) continue;
    // Each slot is emptied before it is refilled, so later units move up when one is taken out: A,
    // B, C without B shows A, C and an empty third slot.
    slot->RemoveUnit();
    if (i < _unitsToSacrifice.size()) {
      slot->SetUnitCard(_unitsToSacrifice[i], ELayoutViewType::STANDARD, ELayoutViewSize::NANO);
    }
  }
  (void)unitToLevelUp;
  // Only an empty selection disables the button. Too little money or too small a squad leaves it
  // on, so that pressing it can explain what is missing.
  SetDoItEnabled(!_unitsToSacrifice.empty());
  // Numbers the request so that a late reply can be recognised. If request 7 answers after request
  // 8 was made, 7 no longer matches and is dropped. The number rises before the empty check, so
  // emptying the selection also cancels a reply still on its way.
  const uint64_t preview = ++preview_;
  if (_unitsToSacrifice.empty()) {
    home::SetText(costText, "0");
    // The null unit with false tells the owner that there is no result to preview.
    if (OnPreUpgradeResults) OnPreUpgradeResults(nullptr, false, EUnitUpgradeType::IMPROVE);
    return;
  }
  if (_unitsToSacrifice.size() > filledBefore) home::Play(Sound::IncreaseUnit);
  engine::Ref<P_ImproveUnitBox> self(this);
  ObjectPool::Get<UC_ImproveUnit>()
      ->PreImproveUnit(_unitToUpgrade, _unitsToSacrifice)
      .OnSuccess([self, preview](const std::shared_ptr<ImproveUnitResult>& result) {
        if (self && self->preview_ == preview) self->OnPreview(result);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_ImproveUnitBox::OnPreview(const std::shared_ptr<UpgradedUnitResult>& result) {
  if (!result) return;
  const bool free = ObjectPool::Get<R_UserData>()->GetPlayerInitialized().shouldLevelUpFirstUnit;
  home::SetText(costText, free ? home::Text("free")
                               : std::to_string(FormulasManager::CalculateTotalImproveCost(
                                     _unitsToSacrifice, false)));
  const std::shared_ptr<PlayerDataCurrency> credits = Credits();
  // A balance equal to the cost is enough.
  _hasEnoughMoney = credits && credits->amount >= result->creditsCost;
  // The whole selection is counted as leaving the squad. UpgradeUnit reads this flag and the money
  // flag through Refusal().
  _hasEnoughUnitsOnSquad =
      LeavesEnoughUnits(SquadSize(), static_cast<int>(_unitsToSacrifice.size()));
  if (OnPreUpgradeResults) OnPreUpgradeResults(result->unit, true, EUnitUpgradeType::IMPROVE);
}

std::string P_ImproveUnitBox::Refusal() const {
  return RefusalFor(_unitsToSacrifice.size(), _hasEnoughUnitsOnSquad, _hasEnoughMoney);
}

// The order decides which message wins when several conditions fail: with 2 sacrifices, too small
// a squad and too little money, the squad message is returned. The result is a key stem for the
// popup texts, and an empty string means the upgrade may go ahead.
std::string P_ImproveUnitBox::RefusalFor(size_t sacrifices, bool enoughUnits, bool enoughMoney) {
  if (sacrifices == 0) return "unit_improve_no_units";
  if (!enoughUnits) return "unit_improve_not_enough_units";
  if (!enoughMoney) return "currency_not_enough_credits";
  return {};
}

void P_ImproveUnitBox::UpgradeUnit() {
  const std::string refusal = Refusal();
  // Handled apart because this case has its own popup with a way to the shop; the other refusals
  // share the one-button popup.
  if (refusal == "currency_not_enough_credits") {
    ShowNotEnoughCurrencyPopup();
    return;
  }
  if (!refusal.empty()) {
    ShowOneButtonPopup(refusal);
    return;
  }
  engine::Ref<P_ImproveUnitBox> self(this);
  // Copied for the reply, because Clear resets these members and the selection may change while
  // the request runs.
  const std::shared_ptr<Unit> before = _unitToImproveWhenSelected;
  const std::shared_ptr<Unit> after = _unitToUpgrade;
  const Units sacrifices = _unitsToSacrifice;
  ObjectPool::Get<UC_ImproveUnit>()
      ->ImproveUnit(_unitToUpgrade, _unitsToSacrifice)
      .OnSuccess([self, before, after, sacrifices](const std::shared_ptr<ImproveUnitResult>&) {
        if (!self) return;
        // Reported before Hide(), so the owner hears of the upgrade before it is told that the box
        // is closing.
        if (self->OnUpgraded)
          self->OnUpgraded(EUnitUpgradeType::IMPROVE, before, after, sacrifices);
        self->Hide();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_ImproveUnitBox::Clear() {
  _unitToUpgrade.reset();
  _unitToImproveWhenSelected.reset();
  _unitsToSacrifice.clear();
  // Makes a pending preview stale, or its reply would write a cost into the closed box and report
  // a result to the owner.
  ++preview_;
  home::SetText(_instructionsText, std::string());
  for (auto& slot : _sacrificeUnitContainers) {
    if (slot) slot->RemoveUnit();
  }
  AP_UpgradeUnitBox::Clear();
}

// --- P_PromoteUnitBox

void P_PromoteUnitBox::Awake() {
  AP_UpgradeUnitBox::Awake();
  if (sacrificeButton) {
    sacrificeButton->AddListener([this] {
      if (_unitToSacrifice && OnUnitClicked) OnUnitClicked(_unitToSacrifice);
    });
  }
}

// A partner must itself be ready to promote, have the same metal and be another instance. For a
// ready silver unit with id 4, a ready silver unit with id 9 is kept, while a ready bronze one and
// id 4 itself are left out. Ids are compared rather than pointers, so the unit is excluded even if
// the squad holds it as a separate object.
P_PromoteUnitBox::Units P_PromoteUnitBox::SelectValidUnitsToPromote(const Unit& unit,
                                                                    const Units& squad) {
  Units valid;
  for (const auto& other : squad) {
    if (other && other->CanPromote() && other->metal == unit.metal &&
        other->instanceId != unit.instanceId) {
      valid.push_back(other);
    }
  }
  return valid;
}

// The metal selects the common or silver wording, and CanPromote() tells a unit that lacks only a
// partner from one that is not ready itself. Any metal other than bronze takes the silver texts.
std::string P_PromoteUnitBox::NoCandidateKey(const Unit& unit) {
  if (unit.metal == Rarity::BRONZE) {
    return unit.CanPromote() ? "unit_promote_no_cards_common"
                             : "promote_description3_need_common_unit";
  }
  return unit.CanPromote() ? "unit_promote_no_cards_silver"
                           : "promote_description3_need_silver_unit";
}

float P_PromoteUnitBox::Show(const std::shared_ptr<Unit>& unit) {
  home::TrackUnitScreen("PromocionarJugador", unit);
  _unitToUpgrade = unit ? unit->Clone() : nullptr;
  _unitToPromoteWhenSelected = unit ? unit->Clone() : nullptr;
  _unitToSacrifice.reset();
  // SetSacrificeUnits shows this unit again when the partner is removed, so one from an earlier
  // opening must not remain.
  lastPreview_.reset();
  home::SetText(titleText, home::Text("upgrade_promote_title"));
  home::SetText(costText, "0");
  if (sacrificeUnitContainer) sacrificeUnitContainer->RemoveUnit();
  SetDoItEnabled(false);
  if (!unit) return _boxHeight;
  if (unit->CanPromote()) {
    home::SetText(descriptionText,
                  home::Text(unit->metal == Rarity::SILVER ? "promote_description_normal_silver"
                                                           : "promote_description_normal_common"));
    engine::Ref<P_PromoteUnitBox> self(this);
    // Previewed without a partner, so the cost and the promoted unit can be shown before one is
    // picked. The button stays disabled, because OnPreview does not touch it.
    ObjectPool::Get<UC_PromoteUnit>()
        ->PrePromoteUnit(_unitToUpgrade, nullptr)
        .OnSuccess([self](const std::shared_ptr<UpgradedUnitResult>& result) {
          if (self) self->OnPreview(result);
        })
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  } else {
    // The box still opens for a unit that cannot promote, with this explanation in place of a
    // preview.
    home::SetText(descriptionText, home::Text("promote_description2_cannot_promote"));
  }
  return _boxHeight;
}

void P_PromoteUnitBox::SetSacrificeUnits(const std::shared_ptr<Unit>& sacrifice) {
  _unitToSacrifice = sacrifice;
  if (sacrificeUnitContainer) sacrificeUnitContainer->RemoveUnit();
  if (!sacrifice) {
    SetDoItEnabled(false);
    home::SetText(costText, "0");
    // The owner still gets the last previewed unit; false marks that no partner is chosen.
    if (OnPreUpgradeResults) OnPreUpgradeResults(lastPreview_, false, EUnitUpgradeType::PROMOTE);
    return;
  }
  if (sacrificeUnitContainer) {
    sacrificeUnitContainer->SetUnitCard(sacrifice, ELayoutViewType::STANDARD,
                                        ELayoutViewSize::NANO);
  }
  // Money and squad size do not disable the button; UpgradeUnit checks them and answers with a
  // popup.
  SetDoItEnabled(true);
  engine::Ref<P_PromoteUnitBox> self(this);
  ObjectPool::Get<UC_PromoteUnit>()
      ->PrePromoteUnit(_unitToUpgrade, sacrifice)
      .OnSuccess([self](const std::shared_ptr<UpgradedUnitResult>& result) {
        if (self) self->OnPreview(result);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_PromoteUnitBox::OnPreview(const std::shared_ptr<UpgradedUnitResult>& result) {
  if (!result) return;
  lastPreview_ = result->unit;
  const std::shared_ptr<PlayerDataCurrency> credits = Credits();
  _hasEnoughMoney = credits && credits->amount >= result->creditsCost;
  home::SetText(costText, std::to_string(result->creditsCost));
  // Promotion gives up one partner, so the rule from improving is applied with a count of 1.
  _hasEnoughtUnitsOnSquad = P_ImproveUnitBox::LeavesEnoughUnits(SquadSize(), 1);
  if (OnPreUpgradeResults) OnPreUpgradeResults(result->unit, true, EUnitUpgradeType::PROMOTE);
}

void P_PromoteUnitBox::UpgradeUnit() {
  if (!_unitToSacrifice) return;
  // Squad size is tested before money, the same order as in RefusalFor.
  if (!_hasEnoughtUnitsOnSquad) {
    ShowOneButtonPopup("unit_improve_not_enough_units");
    return;
  }
  if (!_hasEnoughMoney) {
    ShowNotEnoughCurrencyPopup();
    return;
  }
  engine::Ref<P_PromoteUnitBox> self(this);
  const std::shared_ptr<Unit> before = _unitToPromoteWhenSelected;
  const std::shared_ptr<Unit> after = _unitToUpgrade;
  // OnUpgraded takes the used units as a list for each kind of upgrade, so the single partner is
  // wrapped in one.
  const Units partner = {_unitToSacrifice};
  ObjectPool::Get<UC_PromoteUnit>()
      ->PromoteUnit(_unitToUpgrade, _unitToSacrifice)
      .OnSuccess([self, before, after, partner](const std::shared_ptr<UpgradedUnitResult>&) {
        if (!self) return;
        if (self->OnUpgraded) self->OnUpgraded(EUnitUpgradeType::PROMOTE, before, after, partner);
        self->Hide();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_PromoteUnitBox::Clear() {
  _unitToUpgrade.reset();
  _unitToPromoteWhenSelected.reset();
  _unitToSacrifice.reset();
  lastPreview_.reset();
  if (sacrificeUnitContainer) sacrificeUnitContainer->RemoveUnit();
  AP_UpgradeUnitBox::Clear();
}

// --- P_RankUpUnitBox

std::vector<P_RankUpUnitBox::MeritRow> P_RankUpUnitBox::Rows(
    const std::vector<Server::Currency>& merits, const Balances& balances) {
  // Returns false for an id outside these nine and leaves stat unset, so the caller has to test
  // the result before reading it, as the condition in the loop below does.
  const auto statOf = [](const std::string& id, EStatType& stat) {
    if (id == "BAM" || id == "SAM" || id == "GAM") {
      stat = EStatType::ATTACK;
    } else if (id == "BPM" || id == "SPM" || id == "GPM") {
      stat = EStatType::PASS;
    } else if (id == "BDM" || id == "SDM" || id == "GDM") {
      stat = EStatType::DEFENSE;
    } else {
      return false;
    }
    return true;
  };
  std::vector<MeritRow> rows;
  // The outer loop fixes the row order as attack, pass, defense, whatever order the costs arrive
  // in. Within a row the merits keep their given order.
  for (EStatType stat : {EStatType::ATTACK, EStatType::PASS, EStatType::DEFENSE}) {
    MeritRow row;
    row.stat = stat;
    for (const Server::Currency& merit : merits) {
      EStatType of;
      if (!statOf(merit.Id, of) || of != stat) continue;
      // A merit without a balance entry counts as 0 held.
      int32_t held = 0;
      for (const auto& balance : balances) {
        if (balance && balance->name == merit.Id) held = balance->amount;
      }
      row.needed.push_back(merit);
      row.owned.push_back(held);
      // One short merit is enough to spoil the row: costs of 10 and 5 with 12 and 3 held leave it
      // incomplete, because the surplus of the first does not cover the second.
      if (held < merit.Amount) row.complete = false;
    }
    // A stat without merit costs gets no row, so a row's index does not tell its stat; readers
    // must use row.stat.
    if (!row.needed.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

// Without a "CR" entry the answer is false, even for a cost of 0. A balance equal to the cost is
// enough.
bool P_RankUpUnitBox::HasEnoughCredits(const Balances& balances, int32_t cost) {
  for (const auto& balance : balances) {
    if (balance && balance->name == "CR") return balance->amount >= cost;
  }
  return false;
}

float P_RankUpUnitBox::Show(const std::shared_ptr<Unit>& unit) {
  home::TrackUnitScreen("SubirRangoJugador", unit);
  // This box works on the unit itself, while the other two work on a clone. Only the state from
  // before the rank-up is cloned, for OnUpgraded.
  _unitToUpgrade = unit;
  _unitToRankUpClone = unit ? unit->Clone() : nullptr;
  rows_.clear();
  home::SetText(costText, "0");
  for (auto& text : rowTexts) home::SetText(text, std::string());
  SetDoItEnabled(false);
  engine::Ref<P_RankUpUnitBox> self(this);
  // Requested ahead of the preview, because OnPreview measures both credits and merits against
  // _allCurrencies.
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetAllCurrencies()
      .OnSuccess([self](const Balances& balances) {
        if (self) self->_allCurrencies = balances;
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  if (unit) {
    ObjectPool::Get<UC_RankUpUnit>()
        ->PreRankUpUnit(unit)
        .OnSuccess([self](const std::shared_ptr<RankupUnitResult>& result) {
          if (self) self->OnPreview(result);
        })
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  }
  return _boxHeight;
}

void P_RankUpUnitBox::OnPreview(const std::shared_ptr<UpgradedUnitResult>& result) {
  // The merit costs are read from the rank-up result, so a null result or one of another type ends
  // here.
  auto rankUp = std::dynamic_pointer_cast<RankupUnitResult>(result);
  if (!rankUp) return;
  home::SetText(costText, std::to_string(rankUp->creditsCost));
  _hasEnoughCurrencies = HasEnoughCredits(_allCurrencies, rankUp->creditsCost);
  rows_ = Rows(rankUp->meritsCost, _allCurrencies);
  // Stays true when there are no rows, since no merit is then missing.
  bool complete = true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const MeritRow& row = rows_[i];
    complete = complete && row.complete;
    std::string text = home::Text(row.stat == EStatType::ATTACK ? "merit_attack"
                                  : row.stat == EStatType::PASS ? "merit_pass"
                                                                : "merit_defense");
    // Held comes before needed: 8 held of 5 and 4 held of 4 add "  8/5  4/4", and the tick follows
    // because both are covered.
    for (size_t j = 0; j < row.needed.size(); ++j) {
      text += "  " + std::to_string(row.owned[j]) + "/" + std::to_string(row.needed[j].Amount);
    }
    if (row.complete) text += "  \u2714";
    // A row without a label is not shown but has already counted towards complete.
    if (i < rowTexts.size()) home::SetText(rowTexts[i], text);
  }
  const bool canRankUp = _unitToUpgrade && _unitToUpgrade->CanRankUp();
  // A unit that is not ready gets that message even when its merits are missing too.
  home::SetText(titleText, home::Text(!canRankUp ? "unit_rankup_not_maxlevel_description"
                                      : complete ? "rankup_screen_title_success"
                                                 : "rankup_screen_title"));
  // Credits are left out of this test: with too few of them the button stays on, and UpgradeUnit
  // offers the way to the shop.
  SetDoItEnabled(complete && canRankUp);
  if (OnPreUpgradeResults) OnPreUpgradeResults(result->unit, true, EUnitUpgradeType::RANKUP);
}

void P_RankUpUnitBox::UpgradeUnit() {
  if (!DoItEnabled() || !_unitToUpgrade) return;
  if (!_hasEnoughCurrencies) {
    ShowNotEnoughCurrencyPopup();
    return;
  }
  engine::Ref<P_RankUpUnitBox> self(this);
  const std::shared_ptr<Unit> before = _unitToRankUpClone;
  const std::shared_ptr<Unit> after = _unitToUpgrade;
  ObjectPool::Get<UC_RankUpUnit>()
      ->RankUpUnit(_unitToUpgrade)
      .OnSuccess([self, before, after] {
        if (!self) return;
        // The list is empty because a rank-up uses up no other units.
        if (self->OnUpgraded) self->OnUpgraded(EUnitUpgradeType::RANKUP, before, after, {});
        self->Hide();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_RankUpUnitBox::Clear() {
  for (auto& text : rowTexts) home::SetText(text, std::string());
  rows_.clear();
  _unitToUpgrade.reset();
  _unitToRankUpClone.reset();
  AP_UpgradeUnitBox::Clear();
}

// --- P_UnitUpgrade

void P_UnitUpgrade::Awake() {
  if (improveButton) improveButton->AddListener([this] { ShowImprove(); });
  if (rankUpButton) rankUpButton->AddListener([this] { ShowRankUp(); });
  if (promoteButton) promoteButton->AddListener([this] { ShowPromote(); });
  BindBoxes();
  // Nothing is selected yet; SetCurrentUnit shows the group once it gets a unit.
  home::SetGroupVisible(canvasGroup, false);
}

void P_UnitUpgrade::BindBoxes() {
  // Assignments only: binding again replaces the same handlers.
  for (EUnitUpgradeType type :
       {EUnitUpgradeType::IMPROVE, EUnitUpgradeType::RANKUP, EUnitUpgradeType::PROMOTE}) {
    AP_UpgradeUnitBox* box = BoxOf(type);
    if (!box) continue;
    box->OnClose = [this](float speed, std::function<void()> onClosed) {
      HideBox(speed, std::move(onClosed));
    };
    // The owner's handler is looked up when the event fires, so one that is set after binding is
    // still reached.
    box->OnPreUpgradeResults = [this](const std::shared_ptr<Unit>& unit, bool has,
                                      EUnitUpgradeType t) {
      if (OnPreUpgrade) OnPreUpgrade(unit, has, t);
    };
    box->OnUpgraded = [this](EUnitUpgradeType type, const std::shared_ptr<Unit>& before,
                             const std::shared_ptr<Unit>& after, const Units& used) {
      if (OnUpgraded) OnUpgraded(type, before, after, used);
    };
    ShowBoxCanvas(box, false);
  }
  auto deselect = [this](const std::shared_ptr<Unit>& unit) {
    if (OnRequestDeselect) OnRequestDeselect(unit);
  };
  if (P_ImproveUnitBox* box = ImproveBox()) box->OnUnitClicked = deselect;
  if (P_PromoteUnitBox* box = PromoteBox()) box->OnUnitClicked = deselect;
}

// Gives null for NONE as well as for an unbound box, so each caller has to test the result.
// ShowUpgradePanel reads null as nothing to close first.
AP_UpgradeUnitBox* P_UnitUpgrade::BoxOf(EUnitUpgradeType type) const {
  switch (type) {
    case EUnitUpgradeType::IMPROVE:
      return improveBox.Get();
    case EUnitUpgradeType::RANKUP:
      return rankUpBox.Get();
    case EUnitUpgradeType::PROMOTE:
      return promoteBox.Get();
    case EUnitUpgradeType::NONE:
      break;
  }
  return nullptr;
}

void P_UnitUpgrade::ShowBoxCanvas(AP_UpgradeUnitBox* box, bool shown) {
  if (box) home::SetGroupVisible(box->canvasGroup, shown);
}

// The callback runs even without an animator. Closing depends on it to clear the box and open the
// next one, and opening depends on it to release the input.
void P_UnitUpgrade::Animate(float height, float seconds, std::function<void()> onComplete) {
  if (animator_) {
    animator_->Animate(height, seconds, std::move(onComplete));
  } else if (onComplete) {
    onComplete();
  }
}

void P_UnitUpgrade::BlockInput(bool blocked) {
  // Remembered so that CloseUpgradeBox can tell whether a block from here is still in force.
  inputBlocked_ = blocked;
  if (blocker_) {
    blocker_(blocked);
    return;
  }
  if (UIManager* ui = home::Ui()) blocked ? ui->DisableInput() : ui->EnableInput();
}

void P_UnitUpgrade::SetCurrentUnit(const std::shared_ptr<Unit>& unit) {
  unitToUpgrade = unit;
  home::SetGroupVisible(canvasGroup, unit != nullptr);
  Animate(unit ? kButtonsHeight : 0.f, -1.f, nullptr);
}

void P_UnitUpgrade::ShowImprove() {
  if (!unitToUpgrade) return;
  ShowUpgradePanel(EUnitUpgradeType::IMPROVE, unitToUpgrade->CanImprove(),
                   {unitToUpgrade->level >= unitToUpgrade->levelMax, "unit_improve_maxlevel",
                    "SubirNivelJugador_ErrorNivelMaximo"});
}

void P_UnitUpgrade::ShowRankUp() {
  if (!unitToUpgrade) return;
  ShowUpgradePanel(EUnitUpgradeType::RANKUP, unitToUpgrade->CanRankUp(),
                   {unitToUpgrade->star == unitToUpgrade->starMax, "unit_rankup_maxstars",
                    "SubirRangoJugador_ErrorRangolMaximo"});
}

void P_UnitUpgrade::ShowPromote() {
  if (!unitToUpgrade) return;
  ShowUpgradePanel(EUnitUpgradeType::PROMOTE, unitToUpgrade->CanPromote(),
                   {unitToUpgrade->metal == Rarity::GOLD, "unit_promote_maxmetal",
                    "PromocionarJugador_ErrorOro"});
}

// A unit at its limit gets a popup and no box. One that is below the limit but cannot upgrade yet
// still gets its box, and canUpgrade is passed on to OnUpgradeBoxOpen.
void P_UnitUpgrade::ShowUpgradePanel(EUnitUpgradeType type, bool canUpgrade,
                                     const MaxLevelToImproveData& limit) {
  // Pressing the button of the box already open does nothing, so its selection is not reset.
  if (currentUpgradeType == type) return;
  home::Play(Sound::Button);
  if (limit.IsUnitAtMaxLevel) {
    auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
    params->Title = home::Text(limit.Prefix + "_title");
    params->Message = home::Text(limit.Prefix + "_description");
    params->ButtonText = home::Text(limit.Prefix + "_button");
    params->ButtonCallback = [] {};
    params->ButtonCloseCallback = [] { home::Play(Sound::Button); };
    if (UIManager* ui = home::Ui()) ui->Show(params);
    home::TrackUnitScreen(limit.ScreenEvent, unitToUpgrade);
    return;
  }
  // Covers the closing of the current box as well as the opening of the next, so a second tap
  // cannot start another switch in between.
  BlockInput(true);
  auto open = [this, type, canUpgrade] { OpenCurrentUpgradePanel(type, canUpgrade); };
  AP_UpgradeUnitBox* current = BoxOf(currentUpgradeType);
  if (!current) {
    open();
    return;
  }
  // Has to be set before Hide(): a closing with nothing to animate completes inside that call, and
  // a follow-up set afterwards would miss it.
  current->OnCloseCompletedOnce = open;
  current->Hide();
}

void P_UnitUpgrade::OpenCurrentUpgradePanel(EUnitUpgradeType type, bool canUpgrade) {
  AP_UpgradeUnitBox* box = BoxOf(type);
  for (EUnitUpgradeType t :
       {EUnitUpgradeType::IMPROVE, EUnitUpgradeType::RANKUP, EUnitUpgradeType::PROMOTE}) {
    ShowBoxCanvas(BoxOf(t), false);
  }
  if (!box) {
    // No opening animation will follow to release the input, so the block from ShowUpgradePanel is
    // lifted here.
    BlockInput(false);
    return;
  }
  ShowBoxCanvas(box, true);
  const float height = box->Show(unitToUpgrade);
  // Set before the animation starts, so a completion that runs at once already sees the new box as
  // open.
  currentUpgradeType = type;
  const uint64_t opening = ++opening_;
  engine::Ref<P_UnitUpgrade> self(this);
  Animate(kButtonsHeight + height, box->speed, [self, opening] {
    // A later opening or a selection reset has taken over the input.
    if (self && self->opening_ == opening) self->BlockInput(false);
  });
  if (OnUpgradeBoxOpen) OnUpgradeBoxOpen(type, height, canUpgrade);
}

void P_UnitUpgrade::HideBox(float speed, std::function<void()> onClosed) {
  // Cleared before the animation is started. If closing completes at once, the pending box opens
  // inside Animate and sets its own type, which a later reset would overwrite.
  currentUpgradeType = EUnitUpgradeType::NONE;
  for (EUnitUpgradeType t :
       {EUnitUpgradeType::IMPROVE, EUnitUpgradeType::RANKUP, EUnitUpgradeType::PROMOTE}) {
    ShowBoxCanvas(BoxOf(t), false);
  }
  if (OnUpgradeBoxClose) OnUpgradeBoxClose();
  // A closing whose animation has nothing to do completes at once (the animator's contract),
  // so the box clears, the pending box opens and input comes back in every case.
  Animate(kButtonsHeight, speed, std::move(onClosed));
}

void P_UnitUpgrade::SetSacrifyceUnits(const Units& sacrifices,
                                      const std::shared_ptr<Unit>& unitToLevelUp) {
  if (currentUpgradeType == EUnitUpgradeType::PROMOTE && PromoteBox()) {
    // Promotion takes a single partner, so only the first unit counts, and an empty list becomes
    // the null that empties the slot. With the rank-up box or no box open, the selection is
    // ignored.
    PromoteBox()->SetSacrificeUnits(sacrifices.empty() ? nullptr : sacrifices.front());
  } else if (currentUpgradeType == EUnitUpgradeType::IMPROVE && ImproveBox()) {
    ImproveBox()->SetSacrificeUnits(sacrifices, unitToLevelUp);
  }
}

void P_UnitUpgrade::CloseUpgradeBox() {
  for (EUnitUpgradeType t :
       {EUnitUpgradeType::IMPROVE, EUnitUpgradeType::RANKUP, EUnitUpgradeType::PROMOTE}) {
    // Dropped before Hide(), or closing the current box would open the one that was waiting.
    if (AP_UpgradeUnitBox* box = BoxOf(t)) box->OnCloseCompletedOnce = nullptr;
  }
  if (AP_UpgradeUnitBox* open = BoxOf(currentUpgradeType)) open->Hide();
  // Makes the end of a running opening animation stale, so its callback leaves the input alone and
  // the release happens below.
  ++opening_;
  // Also covers a switch stopped halfway: its follow-up was dropped above, so no opening is left
  // to release the input.
  if (inputBlocked_) BlockInput(false);
}

}  // namespace zq
