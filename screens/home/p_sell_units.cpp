/*
 * Runs the sell button as a two-step control: outside sell mode a press enters it, inside it a
 * press sells unitsToSell. The owner, P_Squad, switches its grid through OnEnterSellMode and
 * OnExitSellMode and sends each new pick back through UpdateSellList. A finished sale and a cancel
 * both leave through ExitSellMode, while a failed sale keeps the mode and the pick.
 */
#include "screens/home/p_sell_units.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "economy/claims/claim_groups.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "economy/unit_progression/uc_sell_unit.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/units/unit.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_ui.h"
#include "ui/manager/general_utils.h"

namespace zq {

void P_SellUnits::Awake() {
  if (sellButton) sellButton->AddListener([this] { CompleteClaims(); });
  if (cancelButton) cancelButton->AddListener([this] { OnCancelButtonClicked(); });
}

std::string P_SellUnits::SellButtonText(int picked) {
  std::string text = home::Text("common_sell");
  if (picked <= 0) return text;
  return text + " " + std::to_string(picked) + "/" + std::to_string(kMaxUnitsToSell);
}

int64_t P_SellUnits::TotalPrice(const std::vector<std::shared_ptr<Unit>>& units) {
  int64_t total = 0;
  for (const auto& unit : units) {
    // Null entries add nothing to the price, though UpdateSellList still counts them in the
    // button's text.
    if (unit) total += FormulasManager::CalculateUnitSellPrice(*unit);
  }
  return total;
}

void P_SellUnits::SetSellInteractable(bool on) {
  if (!sellButton) return;
  sellButton->SetEnabled(on);
  // A disabled button is faded.
  if (auto* group = sellButton->GetGameObject().GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(on ? 1.f : 0.45f);
  }
}

// Puts the panel in its resting state without calling OnExitSellMode, so the owner's grid is not
// told.
void P_SellUnits::Setup() {
  isOnSellMode = false;
  unitsToSell.clear();
  home::SetText(sellButtonText, SellButtonText(0));
  home::SetText(intructions, home::Text("sell_units_instructions"));
  home::SetText(sellValueTitle, home::Text("sell_units_value_title"));
  home::SetGroupVisible(mainCanvas, true);
  home::SetGroupVisible(cancelCanvas, false);
  home::SetGroupVisible(sellCanvas, false);
  home::SetGroupVisible(instructionsCanvas, false);
  SetSellInteractable(true);
}

// Show and Hide touch the main canvas alone; sell mode and the pick stay as they are.
void P_SellUnits::Show() {
  home::SetGroupVisible(mainCanvas, true);
}
void P_SellUnits::Hide() {
  home::SetGroupVisible(mainCanvas, false);
}

// The sell button's whole handler, not just the claims: both the entering press and the selling
// press come through here.
void P_SellUnits::CompleteClaims() {
  if (auto claims = Containers::TryResolve<IUC_ClaimCompleted>()) {
    Server::ClaimGroup group;
    group.groupName = ClaimGroups::Unit;
    claims->GroupCompleted(group);
  }
  home::Play(Sound::Button);
  if (!isOnSellMode) {
    EnterSellMode();
    if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
      tracking->Execute("VenderJugador", "");
    }
    return;
  }
  // A second press while a sale runs would send the same units again.
  if (unitsToSell.empty() || selling_) return;
  // Set before the call, so that a result delivered at once can clear it.
  selling_ = true;
  engine::Ref<P_SellUnits> self(this);
  ObjectPool::Get<UC_SellUnit>()
      ->SellUnits(unitsToSell)
      .OnSuccess([self](const Server::Currency& credits) {
        if (!self) return;
        self->selling_ = false;
        self->OnUnitsSold(credits);
      })
      .OnFail([self](const ZqError& error) {
        // The use case has told the fatal error handler; the panel stays in sell mode.
        GeneralUtils::DefaultErrorLogger(error);
        if (self) self->selling_ = false;
      });
}

// The sale is already done here, so a failed currency animation is just logged and sell mode ends
// anyway.
void P_SellUnits::OnUnitsSold(const Server::Currency& credits) {
  ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()
      ->UpdateCurrencyWithAnimation(credits, engine::Vector3{0, 0, 75})
      .OnFail(&GeneralUtils::DefaultErrorLogger);
  ExitSellMode();
}

void P_SellUnits::EnterSellMode() {
  isOnSellMode = true;
  unitsToSell.clear();
  home::SetGroupVisible(cancelCanvas, true);
  home::SetGroupVisible(sellCanvas, false);
  home::SetGroupVisible(instructionsCanvas, true);
  // Stays off until UpdateSellList brings at least one unit.
  SetSellInteractable(false);
  if (OnEnterSellMode) OnEnterSellMode();
}

// Replaces the whole pick. An empty list brings the instructions back and hides the price. The
// limit of ten is not checked here; P_Squad gives it to the grid.
void P_SellUnits::UpdateSellList(const std::vector<std::shared_ptr<Unit>>& units) {
  unitsToSell = units;
  const int picked = static_cast<int>(units.size());
  SetSellInteractable(picked > 0);
  home::SetText(sellButtonText, SellButtonText(picked));
  home::SetGroupVisible(instructionsCanvas, picked == 0);
  home::SetGroupVisible(sellCanvas, picked > 0);
  home::SetText(sellValue, std::to_string(TotalPrice(units)));
}

void P_SellUnits::ExitSellMode() {
  isOnSellMode = false;
  unitsToSell.clear();
  home::SetGroupVisible(cancelCanvas, false);
  home::SetGroupVisible(sellCanvas, false);
  home::SetGroupVisible(instructionsCanvas, false);
  // The button may have been disabled by an empty pick; it must work again to enter sell mode next
  // time.
  SetSellInteractable(true);
  home::SetText(sellButtonText, SellButtonText(0));
  if (OnExitSellMode) OnExitSellMode();
}

void P_SellUnits::OnCancelButtonClicked() {
  home::Play(Sound::CancelExit);
  ExitSellMode();
}

// Outside sell mode this does nothing, so P_Squad can call it on each hide without a cancel sound
// or a callback.
void P_SellUnits::CancellSellMode() {
  if (isOnSellMode) OnCancelButtonClicked();
}

}  // namespace zq
