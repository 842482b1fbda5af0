// P_RouletteSummary: the prize wheel's summary ("ui_roulette"/"RouletteSummaryPanel"): every
// item the wheel paid out, as a grid of cards that appear one after another (the i-th at
// _showRewardDelay × i seconds once all are made). Kinds without a card are left out with a log
// line; an empty list shows an empty grid. Close (its button or the back key) returns the cards
// and calls OnClose. The close button shows once every card is in, and
// "RouletteSummaryCards" is then reported as a screen.
//
// Shown with ToSetup (the prize wheel's pre-warm), it loads its card templates unseen and lets
// no tap through to it, waits two frames for them to settle, and closes itself, calling OnClose.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/routines/routine.h"
#include "records/shared_values.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/p_dynamic_empty_container.h"

namespace zq {

class RouletteSummaryScreenParams final : public AUiPresenterParams {
 public:
  RouletteSummaryScreenParams()
      : AUiPresenterParams("ui_roulette", "RouletteSummaryPanel", ELayers::UPPER_PANEL) {}
  std::vector<Server::RewardInfo> Rewards;
  std::function<void()> OnClose;
  bool ToSetup = false;

 protected:
  void ResetParams() override {
    Rewards.clear();
    OnClose = nullptr;
    ToSetup = false;
  }
};

class P_RouletteSummary : public AUiPresenter<RouletteSummaryScreenParams> {
 public:
  static void DescribeFields(engine::FieldList<P_RouletteSummary>& f) {
    f.Add("closeButton", &P_RouletteSummary::closeButton)
        .Add("rewardsParent", &P_RouletteSummary::rewardsParent)
        .Add("_showRewardDelay", &P_RouletteSummary::_showRewardDelay)
        .Add("_initialCanvasGroupAlphaRewards",
             &P_RouletteSummary::_initialCanvasGroupAlphaRewards);
  }

  CommonButton* defaultBackButton() override { return closeButton.Get(); }
  void Show(std::shared_ptr<RouletteSummaryScreenParams> parameters) override;
  void Close() override;
  void OnRecycled() override;

  // The cards made, in reward order.
  const std::vector<engine::Ref<P_DynamicEmptyContainer>>& Containers() const { return shown_; }

  engine::Ref<CommonButton> closeButton;
  engine::Ref<engine::RectTransform> rewardsParent;
  float _showRewardDelay = 0.15f;
  float _initialCanvasGroupAlphaRewards = 0.f;

 private:
  void Awake() override;
  routines::Routine Appear(engine::Ref<P_DynamicEmptyContainer> container, float delay,
                           uint64_t showing, bool last);
  void LoadTemplates();
  void PreWarm();
  routines::Routine CloseAfterTwoFrames(uint64_t showing);
  void OnAllCardsIn();
  void Recycle();

  std::shared_ptr<PrefabPoolHelper<P_DynamicEmptyContainer>> containers_;
  std::shared_ptr<PrefabPoolHelper<P_UnitLayout>> unitCards_;
  std::shared_ptr<PrefabPoolHelper<P_CurrencyLayout>> currencyCards_;
  std::shared_ptr<P_DynamicEmptyContainer> containerTemplate_;
  std::shared_ptr<P_UnitLayout> unitTemplate_;
  std::shared_ptr<P_CurrencyLayout> currencyTemplate_;
  std::vector<engine::Ref<P_DynamicEmptyContainer>> shown_;
  uint64_t showing_ = 0;
  bool closing_ = false;
  bool cardsIn_ = false;
  bool preWarming_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zq
