/*
 * Shows a won currency on a card, lets the player double it through a video, and credits the
 * resulting amount when the player continues. The amount lives in the shared params: Show draws
 * it, a doubling reply overwrites it, and OnContinue hands it to UC_ModifyCurrency before closing.
 * The showing_ counter ties an asynchronous doubling reply to the showing that asked for it, and
 * continued_ limits the credit to one per showing.
 */
#include "screens/gacha/p_currencies_postroll_panel.h"

#include "backend/assets/uc_load_asset.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/gacha/uc_double_reward.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/game_object.h"
#include "screens/gacha/market_ui.h"
#include "store/ads/uc_check_video_availability.h"
#include "ui/manager/ui_manager.h"

namespace zq {

void P_CurrenciesPostrollPanel::Awake() {
  AUiPresenter::Awake();
  using Cb = base::Callback<void()>;
  if (continueButton) {
    continueButton->AddListener(Cb::Bind(this, &P_CurrenciesPostrollPanel::OnContinue));
  }
  if (videoButton)
    videoButton->AddListener(Cb::Bind(this, &P_CurrenciesPostrollPanel::OnWatchVideo));
}

void P_CurrenciesPostrollPanel::Show(std::shared_ptr<CurrenciesPostrollPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  ++showing_;
  continued_ = false;
  if (videoButton) videoButton->GetGameObject().SetActive(false);
  if (continueButton) continueButton->SetIsInteractable(false);
  // The library is kept across showings, so a reused panel loads it once. The check after the load
  // relies on the synchronous mode having run the success callback already.
  if (!library_) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<CurrenciesPrefabsLibrary>(kLibraryBundle, kLibraryAsset,
                                              LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<CurrenciesPrefabsLibrary>& l) { library_ = l; })
        .OnFail(EconomyFatalError::Report);
    if (!library_) return;
  }
  if (continueButton) continueButton->SetIsInteractable(true);
  if (Params() && !Params()->Currency.Id.empty()) {
    if (P_PostRollRewardCurrencyContainer* slot = Slot()) {
      slot->Show(Params()->Currency, /*instantiateCurrencyCard=*/true,
                 /*showParticlesOnRecycle=*/false, *library_);
    }
  }
  ShowVideoButton();
  AnimateOnDataLoaded();
}

// Finds or adds the slot component on the reward parent, or on the panel's own object when no
// parent is set, then caches it. The component's container is the very object it sits on.
P_PostRollRewardCurrencyContainer* P_CurrenciesPostrollPanel::Slot() {
  if (!slot_) {
    engine::GameObject& parent = rewardParent ? rewardParent->GetGameObject() : GetGameObject();
    P_PostRollRewardCurrencyContainer* slot =
        parent.GetComponent<P_PostRollRewardCurrencyContainer>();
    if (slot == nullptr) slot = parent.AddComponent<P_PostRollRewardCurrencyContainer>();
    if (slot != nullptr) slot->_container = engine::Ref<engine::GameObject>(&parent);
    slot_ = slot;
  }
  return slot_.Get();
}

// The button's active flag is the only record of the offer, which is why Show and OnRecycled
// switch it off.
bool P_CurrenciesPostrollPanel::IsVideoOffered() const {
  return videoButton && videoButton->GetGameObject().ActiveSelf();
}

// Runs again after a doubling reply, so the button goes away once the new state is no longer
// CanBeDoubled.
void P_CurrenciesPostrollPanel::ShowVideoButton() {
  if (!videoButton || !Params()) return;
  const Server::DoublerRewardState& doubler = Params()->DoublerRewardState;
  const bool offered =
      doubler.state == Server::EDoublerRewardState::CanBeDoubled &&
      ObjectPool::Get<UC_CheckVideoAvailability>()->IsAvailable(doubler.placementId);
  videoButton->GetGameObject().SetActive(offered);
}

void P_CurrenciesPostrollPanel::OnWatchVideo() {
  if (!Params() || !IsVideoOffered() || continued_) return;
  auto doubling = Containers::TryResolve<IUC_DoubleReward>();
  if (!doubling) return;
  if (UIManager* ui = market::Ui()) ui->ShowWaitingToServerScreen();
  Server::GachaRequest request;
  request.gachaId = Params()->GachaId;
  request.gachaConfiguration = Params()->GachaConfiguration;
  engine::Ref<P_CurrenciesPostrollPanel> self(this);
  // The reply may come after the panel was recycled or shown again. If showing_ was 3 at the
  // request and is 4 at the reply, the reply is dropped and cannot change another reward.
  const uint64_t showing = showing_;
  auto hide = [] {
    if (UIManager* ui = market::Ui()) ui->HideWaitingToServerScreen();
  };
  doubling->DoubleReward(
      Params()->DoublerRewardState.placementId, request,
      [self, showing](const Server::DoublerRewardState& state, const Server::RewardInfo& reward) {
        if (!self || self->showing_ != showing || !self->Params()) return;
        CurrenciesPostrollPanelParams& params = *self->Params();
        params.DoublerRewardState = state;
        // newAmount replaces the amount and is not added to it: with 50 shown and a newAmount of
        // 100, continue credits 100.
        params.Currency.Amount = state.newAmount;
        if (self->slot_ && self->slot_->Card()) self->slot_->Card()->SetCurrency(params.Currency);
        self->ShowVideoButton();
        if (params.OnCurrencyDoubledCallback) params.OnCurrencyDoubledCallback(state, reward);
      },
      hide, hide);
}

void P_CurrenciesPostrollPanel::OnContinue() {
  if (!Params() || continued_) return;
  // Set before the credit and Close, so a repeated press returns early and no new video can start.
  continued_ = true;
  if (continueButton) continueButton->SetIsInteractable(false);
  // The amount shown, doubled or not, joins the player's currencies.
  if (!Params()->Currency.Id.empty()) {
    ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency(Params()->Currency, true);
  }
  Close();
}

// The shown flag and OnClose are taken before the base class closes, so the callback no longer
// depends on the params afterwards. Closing a panel that isn't shown does not call it.
void P_CurrenciesPostrollPanel::Close() {
  const bool shown = IsShown();
  std::function<void()> onClose = Params() ? Params()->OnClose : nullptr;
  AUiPresenter::Close();
  if (shown && onClose) onClose();
}

void P_CurrenciesPostrollPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  ++showing_;
  if (videoButton) videoButton->GetGameObject().SetActive(false);
  if (P_PostRollRewardCurrencyContainer* slot = slot_.Get()) slot->OnRecycled();
}

}  // namespace zq
