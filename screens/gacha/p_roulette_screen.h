// P_RouletteScreen: the prize-wheel screen ("ui_roulette"/"RouletteScreen"). It puts the wheel's
// items on a 3-D pivot (one card per item, in a container at its slot's angle), continues from
// the wheel's server state, and runs the spin:
//
//   WaitingToStop    the slow spin and the start button; start accelerates to the cruise, which
//                    offers the stop button (skip lands at once); the stop lands on the drawn
//                    slot and tells the server (one StopRoulette per spin)
//   landed           the post-roll: the won card with the reveal effects of its metal, and the
//                    reward panel: the unit post-roll for a card, the currency post-roll (with
//                    its doubling by video when the server offers it) for a currency; its
//                    continue collects (after the stop's answer), books the prize and goes on
//   WaitingToRefill  finish (complete, then the summary) and, while payments are left, spin
//                    again at the next price (a video for "ADS", else the balance is checked;
//                    short of gems, the store's ad-hoc offer, short of another currency a
//                    popup; no server call)
//
// The wheel the server sent is checked first: no items, more than RouletteRules::kMaxItems, or a
// stop outside the items is refused (a stop outside: the fatal error handler) and the screen
// closes with the waiting screen down. Items of kinds the wheel does not draw stay empty slots.
//
// RouletteScreenOutput shows it for the gacha use cases (IShowRouletteScreen).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/gacha/gacha_screen_params.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/pivot_3d.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/gacha/p_roulette_timelines.h"
#include "screens/gacha/roulette_movement_engine.h"
#include "screens/gacha/roulette_rules.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_currency_layout.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/effects/p_fx_poolable.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/p_dynamic_empty_container.h"

namespace zq {

class RouletteScreenPresenterParams final : public AUiPresenterParams {
 public:
  RouletteScreenPresenterParams()
      : AUiPresenterParams("ui_roulette", "RouletteScreen", ELayers::UPPER_PANEL) {}
  std::shared_ptr<RouletteScreenParams> Screen;

 protected:
  void ResetParams() override { Screen.reset(); }
};

class RouletteScreenOutput final : public IShowRouletteScreen {
 public:
  void ShowRoulette(std::shared_ptr<RouletteScreenParams> params) override;
  // Loads the templates the wheel, its post-rolls, effects and summary show, then calls onDone
  // with (and logs) the ones missing. Nothing stops on a missing one: the wheel shows without it.
  static void PreWarm(std::function<void(const std::vector<std::string>& missing)> onDone);
};

class P_RouletteScreen : public AUiPresenter<RouletteScreenPresenterParams> {
 public:
  enum class Step : int32_t {
    Closed,
    SlowSpin,
    Spinning,
    Cruising,
    Stopping,
    PostRoll,
    Refilling,
    Final
  };

  static void DescribeFields(engine::FieldList<P_RouletteScreen>& f);

  CommonButton* defaultBackButton() override { return nullptr; }
  void Show(std::shared_ptr<RouletteScreenPresenterParams> parameters) override;
  void OnRecycled() override;

  // The buttons (taps, or tests).
  void OnStart();
  void OnStop();
  void OnSkip();
  void OnContinue();
  void OnDouble();
  void OnFinish();
  void OnSpinAgain();

  Step CurrentStep() const { return step_; }
  const Server::RouletteGachaInfo& Info() const { return info_; }
  const RouletteMovementEngine* Engine() const { return engine_.get(); }
  // Slot i's world yaw: the pivot's yaw and the slot's angle.
  float SlotYaw(int32_t index) const;
  const Server::Currency& NextCost() const { return nextCost_; }
  const std::vector<engine::Ref<P_DynamicEmptyContainer>>& Slots() const { return slots_; }
  // The reveal effects out for the won card (none for a currency).
  std::vector<std::string> ShownEffects() const;

  engine::Ref<engine::Pivot3D> pivot;
  engine::Ref<engine::RectTransform> stopPoint;
  engine::Ref<CommonButton> startButton;
  engine::Ref<CommonButton> stopButton;
  engine::Ref<CommonButton> skipButton;
  engine::Ref<engine::RectTransform> postRoll;
  engine::Ref<engine::RectTransform> wonCardParent;
  // The next item's card, shown while the refill brings it to the won item's place.
  engine::Ref<engine::RectTransform> nextCardPanel;
  engine::Ref<engine::RectTransform> nextCardParent;
  engine::Ref<engine::RectTransform> cardRevealFxParent;
  engine::Ref<engine::RectTransform> mainCardFxParent;
  engine::Ref<CommonButton> continueButton;
  engine::Ref<CommonButton> doubleButton;
  engine::Ref<engine::RectTransform> finalButtons;
  engine::Ref<CommonButton> finishButton;
  engine::Ref<CommonButton> spinAgainButton;
  engine::Ref<engine::Label> spinAgainLabel;
  engine::Ref<P_RouletteTimelines> timelines;

 private:
  class Pivot;
  void Awake() override;
  void SetStep(Step step);
  bool LoadTemplates();
  void Fill();
  void SetSlot(int32_t index, const Server::RewardInfo& item);
  void AimAtResult();
  void OnLanded();
  void ShowPostRoll();
  void ShowNextCard();
  void RecycleCard(engine::Ref<P_DynamicEmptyContainer>& card);
  bool ShowCurrencyPostRoll();
  bool ShowUnitPostRoll();
  void ShowRevealEffects(const Unit& unit);
  void RecycleEffects();
  void Collect();
  void OnCollected(const Server::CollectGachaItemResponse& reply);
  void ShowFinal();
  void OnRefillReachedTarget();
  void Refill();
  void OnRefilled(const Server::RouletteGachaInfo& info);
  void ShowSummary(const std::vector<Server::RewardInfo>& rewards);
  void CloseScreen();
  void ShowPopup(const std::string& title, const std::string& message, const std::string& button,
                 std::function<void()> onClose);
  void RecycleCards();

  std::shared_ptr<RouletteScreenParams> screen_;
  Server::RouletteGachaInfo info_;
  Server::Currency nextCost_;
  Server::Currency wonCurrency_;
  std::shared_ptr<Unit> wonUnit_;
  Step step_ = Step::Closed;
  std::shared_ptr<Pivot> pivotAdapter_;
  std::unique_ptr<RouletteMovementEngine> engine_;
  std::shared_ptr<PrefabPoolHelper<P_DynamicEmptyContainer>> containers_;
  std::shared_ptr<PrefabPoolHelper<P_UnitLayout>> unitCards_;
  std::shared_ptr<PrefabPoolHelper<P_CurrencyLayout>> currencyCards_;
  std::shared_ptr<P_DynamicEmptyContainer> containerTemplate_;
  std::shared_ptr<P_UnitLayout> unitTemplate_;
  std::shared_ptr<P_CurrencyLayout> currencyTemplate_;
  std::vector<engine::Ref<P_DynamicEmptyContainer>> slots_;
  engine::Ref<P_DynamicEmptyContainer> wonCard_;
  engine::Ref<P_DynamicEmptyContainer> nextCard_;
  // The effect templates by name, loaded on first use; the instances out now, by name.
  std::map<std::string, std::shared_ptr<P_FxPoolable>> fxTemplates_;
  std::vector<std::pair<std::string, engine::Ref<P_FxPoolable>>> fxShown_;
  uint64_t showing_ = 0;
  // The won currency was added by the currency post-roll's continue.
  bool currencyAdded_ = false;
  // No spin of this wheel was paid since the screen opened it: nextCost_ is still the pull's.
  bool freshPull_ = false;
  // The ad-hoc offer was shown for this spin's price (its placement's roll is kept).
  bool askedForAdHocOffer_ = false;
  // A collected spin waits for the refill timeline's target before the final buttons.
  bool refillPending_ = false;
  // A won card's post-roll waits for the end of its reveal.
  bool unitPostRollPending_ = false;
  // The home bars were moved for this wheel and are put back when it closes.
  bool barsMoved_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zq
