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

#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/toolkit_params.h"

namespace zq {

class P_CurrenciesPostrollPanel : public AUiPresenter<CurrenciesPostrollPanelParams> {
 public:
  static constexpr const char* kCardTemplate = "CURRENCY_BIG_STANDARD";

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
  const P_CurrencyLayout* Card() const { return card_.Get(); }

  engine::Ref<engine::RectTransform> rewardParent;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<CommonButton> videoButton;

 private:
  void Awake() override;
  void ShowVideoButton();

  std::shared_ptr<P_CurrencyLayout> cardTemplate_;
  engine::Ref<P_CurrencyLayout> card_;
  uint64_t showing_ = 0;
  bool continued_ = false;
};

}  // namespace zq
