// P_CurrenciesPostrollPanel: the currency post-roll ("ui"/"CurrenciesPostRollPanel"): a won
// currency on its card, the doubling by video while the server allows it (state CanBeDoubled and
// a video ready on its placement), and continue, which adds the amount shown (doubled or not)
// to the player's currencies and then calls OnClose. A skipped or failed video leaves the panel
// as it was. No back button.
//
//   auto params = ObjectPool::Get<CurrenciesPostrollPanelParams>();
//   params->Currency = won;
//   params->DoublerRewardState = wheel.doublerRewardState;
//   params->OnClose = [] { /* collect */ };
//   ui->Show(params);
#pragma once

#include <memory>

#include "economy/rewards/a_reward_currency_container.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/toolkit_params.h"

namespace zq {

// The post-roll's currency slot: a reward currency container with nothing of its own, on the
// panel's reward parent.
class P_PostRollRewardCurrencyContainer final : public AP_RewardCurrencyContainer {};

class P_CurrenciesPostrollPanel : public AUiPresenter<CurrenciesPostrollPanelParams> {
 public:
  // Which card each currency shows ("libraries"/"CurrenciesPrefabsLibrary").
  static constexpr const char* kLibraryBundle = "libraries";
  static constexpr const char* kLibraryAsset = "CurrenciesPrefabsLibrary";

  static void DescribeFields(engine::FieldList<P_CurrenciesPostrollPanel>& f) {
    f.Add("rewardParent", &P_CurrenciesPostrollPanel::rewardParent)
        .Add("continueButton", &P_CurrenciesPostrollPanel::continueButton)
        .Add("videoButton", &P_CurrenciesPostrollPanel::videoButton);
  }

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<CurrenciesPostrollPanelParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  void OnContinue();
  void OnWatchVideo();
  bool IsVideoOffered() const;
  // The won currency's card; null when the game has no card for that currency.
  const P_CurrencyLayout* Card() const { return slot_ ? slot_->Card() : nullptr; }

  engine::Ref<engine::RectTransform> rewardParent;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<CommonButton> videoButton;

 private:
  void Awake() override;
  void ShowVideoButton();

  P_PostRollRewardCurrencyContainer* Slot();

  std::shared_ptr<CurrenciesPrefabsLibrary> library_;
  engine::Ref<P_PostRollRewardCurrencyContainer> slot_;
  uint64_t showing_ = 0;
  bool continued_ = false;
};

}  // namespace zq
