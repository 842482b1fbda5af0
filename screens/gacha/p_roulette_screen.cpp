/*
 * Runs one prize wheel from first spin to summary as a machine of steps, held in step_: slow spin,
 * acceleration, cruising, stopping, the won item's post-roll, the refill, then the final buttons,
 * from which a paid refill leads back to the slow spin. Button handlers act only in the steps they
 * belong to, while the movement engine, the timelines and the server calls move the steps on
 * through callbacks. info_ holds the server's picture of the wheel and is updated by the replies,
 * so a wheel left halfway resumes at the matching step. Asynchronous callbacks compare a captured
 * showing_ number, so that an answer meant for an earlier showing changes nothing in a later one.
 * Containers and cards come from pools and go back before a slot is drawn again.
 */
#include "screens/gacha/p_roulette_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/catalog/r_catalog.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/common/i_add_claim_manager.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/energy/i_advertisement_manager.h"
#include "economy/gacha/uc_double_reward.h"
#include "economy/rewards/reward_info_parser.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "screens/gacha/market_ui.h"
#include "screens/gacha/p_currencies_postroll_panel.h"
#include "screens/gacha/p_roulette_summary.h"
#include "screens/gacha/p_roulette_timelines.h"
#include "ui/cards/unit_layout_helper.h"
#include "ui/commands/i_show_ad_hoc_offer.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/nav_bar_panel_helper.h"
#include "ui/navigation/top_currencies_panel_helper.h"
#include "ui/presenters/generic_popup_params.h"
#include "ui/presenters/improve_post_roll_panel_params.h"

namespace zq {

namespace {

// Covers or uncovers the UI while a server answer is pending. It does nothing without a UI, so
// callers need no test of their own.
void Waiting(bool shown) {
  if (UIManager* ui = market::Ui()) {
    if (shown) {
      ui->ShowWaitingToServerScreen();
    } else {
      ui->HideWaitingToServerScreen();
    }
  }
}

// Falls back to the key itself when there is no localization manager, so a label shows something
// rather than staying blank.
std::string Text(const std::string& key) {
  auto texts = Containers::TryResolve<ILocalizationManager>();
  return texts ? texts->GetText(key) : key;
}

// The home bars around the wheel, through the scene's signal bus (a scene without one, as in a
// test of the screen alone, has no bars to move).
bool HasBars() {
  di::Container* scene = Containers::Scene();
  return scene && scene->TryResolve<di::SignalBus>();
}
void BottomBar(bool shown) {
  if (!HasBars()) return;
  NavBarPanelHelper().SetNavigationBottomBarStatus(
      shown ? bars::BottomNavBarSignal::AnimationType::Show
            : bars::BottomNavBarSignal::AnimationType::Hide);
}
// The header's currencies: hidden while the wheel turns; shown with the buy buttons off while a
// prize is in, so that nothing is bought from under the wheel.
void TopCurrencies(bool shown) {
  if (!HasBars()) return;
  TopCurrenciesPanelHelper top;
  if (!shown) {
    top.HideTopCurrenciesBar();
    return;
  }
  top.ShowTopCurrenciesBar();
  top.DisableTopCurrenciesBarBuyButtons();
}

// Takes an unset reference as nothing to switch, which lets SetStep run over a template that lacks
// some of its parts.
void SetActive(const engine::Ref<engine::RectTransform>& rect, bool active) {
  if (rect) rect->GetGameObject().SetActive(active);
}
void SetActive(const engine::Ref<CommonButton>& button, bool active) {
  if (button) button->GetGameObject().SetActive(active);
}

// Fills the caller's pointer once and returns at once on later calls. The success callback writes
// through a reference to that pointer, so it has to outlive the load; the result tells only
// whether the pointer is filled by the time this returns.
template <class T>
bool LoadTemplate(const std::string& bundle, const std::string& asset, std::shared_ptr<T>& keep) {
  if (keep) return true;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous)
      .OnSuccess([&keep](const std::shared_ptr<T>& loaded) { keep = loaded; })
      .OnFail([bundle, asset](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Roulette, "The wheel has no {0}/{1}: {2}", bundle, asset,
                             error.ToString());
      });
  return static_cast<bool>(keep);
}

void TrackScreen(const std::string& screen) {
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute(screen, "");
  }
}

void TrackInteraction(const std::string& action) {
  if (auto command = Containers::TryResolve<ISendInteractionEventCommand>()) {
    command->Execute("Interacción", action, "");
  }
}

// Steps such as Closed, Spinning and Stopping give null, and SetStep then announces nothing for
// them. The returned names are what the UI manager is told, so changing one changes what a waiting
// script has to look for.
const char* StepName(P_RouletteScreen::Step step) {
  switch (step) {
    case P_RouletteScreen::Step::SlowSpin:
      return "RouletteSlowSpin";
    case P_RouletteScreen::Step::Cruising:
      return "RouletteCruise";
    case P_RouletteScreen::Step::PostRoll:
      return "RoulettePostRoll";
    case P_RouletteScreen::Step::Refilling:
      return "RouletteRefill";
    case P_RouletteScreen::Step::Final:
      return "RouletteFinalButtons";
    default:
      return nullptr;
  }
}

}  // namespace

// The template's pivot as the movement engine turns it.
class P_RouletteScreen::Pivot final : public IRoulettePivot {
 public:
  explicit Pivot(engine::Ref<engine::Pivot3D> pivot) : pivot_(std::move(pivot)) {}
  // Without a pivot in the template the last yaw set is given back, so the movement engine can
  // still turn the wheel in numbers and reach its target.
  float Yaw() const override { return pivot_ ? pivot_->Yaw() : yaw_; }
  void SetYaw(float yaw) override {
    yaw_ = yaw;
    if (pivot_) pivot_->SetYaw(yaw);
  }

 private:
  engine::Ref<engine::Pivot3D> pivot_;
  float yaw_ = 0.f;
};

// Loads the templates a spin needs ahead of time and calls onDone once, after the last answer,
// with the bundle/name of each one that failed. Nothing is kept here: the success callback only
// counts.
void RouletteScreenOutput::PreWarm(
    std::function<void(const std::vector<std::string>& missing)> onDone) {
  struct Asset {
    const char* bundle;
    std::string name;
  };
  std::vector<Asset> assets = {
      {"ui_roulette", "RouletteScreen"},
      {"ui_roulette", "RouletteSummaryPanel"},
      {"ui_shared", "DynamicEmptyContainer"},
      {"ui_shared", "DynamicEmptyContainerSummary"},
      {UnitLayoutHelper::kBundle,
       UnitLayoutHelper::GetPrefabName(ELayoutViewSize::BIG, ELayoutViewType::STANDARD)},
      {UnitLayoutHelper::kBundle,
       UnitLayoutHelper::GetPrefabName(ELayoutViewSize::MEDIUM, ELayoutViewType::STANDARD)},
      {P_CurrencyLayout::kBundle, "CURRENCY_BIG_STANDARD"},
      {P_CurrencyLayout::kBundle, "CURRENCY_MEDIUM_STANDARD"},
      {"ui", "ImprovePostRollPanel"},
      {"ui", "CurrenciesPostRollPanel"},
  };
  // A metal without reveal effects adds nothing to the list. If all three have them the list grows
  // from 10 entries to 16, two for each metal.
  for (Rarity metal : {Rarity::BRONZE, Rarity::SILVER, Rarity::GOLD}) {
    if (auto names = RouletteRules::RevealEffects(metal)) {
      assets.push_back({RevealEffectNames::kBundle, names->cardReveal});
      assets.push_back({RevealEffectNames::kBundle, names->mainCard});
    }
  }
  // Each answer counts, found or not; the last one reports the missing ones.
  struct Count {
    size_t left = 0;
    std::vector<std::string> missing;
    std::function<void(const std::vector<std::string>&)> done;
  };
  auto count = std::make_shared<Count>();
  // The full number is set before the first load starts. Synchronous loads can answer inside the
  // loop below, and a count raised one by one would touch zero at the first answer and report too
  // early.
  count->left = assets.size();
  count->done = std::move(onDone);
  const auto answered = [count] {
    // Only the answer that brings the count to zero goes on. With 16 assets the first 15 answers
    // return here and the sixteenth logs the missing names and calls done.
    if (--count->left > 0) return;
    for (const std::string& name : count->missing) {
      LoggerUtil::LogError(LoggerTags::Roulette, "The prize wheel's pre-warm found no {0}", name);
    }
    if (count->done) count->done(count->missing);
  };
  for (const Asset& asset : assets) {
    const std::string name = std::string(asset.bundle) + "/" + asset.name;
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<engine::Template>(asset.bundle, asset.name, LoadingAssetType::Synchronous)
        .OnSuccess([answered](const std::shared_ptr<engine::Template>&) { answered(); })
        .OnFail([answered, count, name](const ZqError&) {
          // The name goes in before the answer is counted, since the last answer reads the list
          // straight away.
          count->missing.push_back(name);
          answered();
        });
  }
}

// Splits on the content of the request: a wheel with neither items nor an id is a pre-warm, and
// the rest goes to the presenter. Null params also go there, and Show then logs and closes.
void RouletteScreenOutput::ShowRoulette(std::shared_ptr<RouletteScreenParams> params) {
  // A pre-warm (the market's set-up) names no wheel: its templates are loaded, and the wheel
  // itself is not shown, so that no hidden screen stays on the UI's stack to take the next back
  // key; the summary is pre-warmed unseen and ends the pre-warm when it closes itself. A wheel
  // shown without one (a resume at start) loads what it needs itself.
  if (params && params->RouletteGachaInfo.items.empty() &&
      params->RouletteGachaInfo.gachaId.empty()) {
    // No callback is passed, so missing templates are only logged and the pre-warm carries on.
    PreWarm(nullptr);
    if (params->OnShow) params->OnShow();
    // Without its template at hand the summary loads itself when first shown: the pre-warm
    // ends at once rather than wait for a show that may never call back.
    // (A load that answers later only marks a flag of its own.)
    auto summaryAtHand = std::make_shared<bool>(false);
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<engine::Template>("ui_roulette", "RouletteSummaryPanel",
                                      LoadingAssetType::Synchronous)
        .OnSuccess(
            [summaryAtHand](const std::shared_ptr<engine::Template>&) { *summaryAtHand = true; });
    UIManager* ui = market::Ui();
    if (!ui || !*summaryAtHand) {
      // OnShow has been called by now, so the caller gets both ends of the pre-warm on this path
      // too.
      if (params->OnClose) params->OnClose();
      return;
    }
    auto summary = ObjectPool::Get<RouletteSummaryScreenParams>();
    summary->ToSetup = true;
    // The caller's OnClose is handed to the summary, so on this path the pre-warm is over when the
    // summary closes, not when this method returns.
    summary->OnClose = params->OnClose;
    ui->Show(summary);
    return;
  }
  auto shown = ObjectPool::Get<RouletteScreenPresenterParams>();
  shown->Screen = std::move(params);
  if (UIManager* ui = market::Ui()) {
    ui->Show(shown);
  } else {
    LoggerUtil::LogError(LoggerTags::Roulette, "No UI to show the prize wheel on");
  }
}

// Pairs string keys with the references the screen works on. The keys are separate literals, so
// renaming a member leaves its key as it is. The code using these references tests them first, and
// an unset one costs only its own part of the picture.
void P_RouletteScreen::DescribeFields(engine::FieldList<P_RouletteScreen>& f) {
  f.Add("pivot", &P_RouletteScreen::pivot)
      .Add("stopPoint", &P_RouletteScreen::stopPoint)
      .Add("startButton", &P_RouletteScreen::startButton)
      .Add("stopButton", &P_RouletteScreen::stopButton)
      .Add("skipButton", &P_RouletteScreen::skipButton)
      .Add("postRoll", &P_RouletteScreen::postRoll)
      .Add("wonCardParent", &P_RouletteScreen::wonCardParent)
      .Add("nextCardPanel", &P_RouletteScreen::nextCardPanel)
      .Add("nextCardParent", &P_RouletteScreen::nextCardParent)
      .Add("cardRevealFxParent", &P_RouletteScreen::cardRevealFxParent)
      .Add("mainCardFxParent", &P_RouletteScreen::mainCardFxParent)
      .Add("continueButton", &P_RouletteScreen::continueButton)
      .Add("doubleButton", &P_RouletteScreen::doubleButton)
      .Add("finalButtons", &P_RouletteScreen::finalButtons)
      .Add("finishButton", &P_RouletteScreen::finishButton)
      .Add("spinAgainButton", &P_RouletteScreen::spinAgainButton)
      .Add("spinAgainLabel", &P_RouletteScreen::spinAgainLabel)
      .Add("timelines", &P_RouletteScreen::timelines);
}

// Connects the buttons once for the life of the object, not for each showing. That works because
// the handlers check step_ themselves, so a tap that arrives in the wrong step is dropped.
void P_RouletteScreen::Awake() {
  AUiPresenter::Awake();
  using Cb = base::Callback<void()>;
  if (startButton) startButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnStart));
  if (stopButton) stopButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnStop));
  if (skipButton) skipButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnSkip));
  if (continueButton) continueButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnContinue));
  if (doubleButton) doubleButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnDouble));
  if (finishButton) finishButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnFinish));
  if (spinAgainButton) {
    spinAgainButton->AddListener(Cb::Bind(this, &P_RouletteScreen::OnSpinAgain));
  }
  if (timelines) {
    // The timelines keep this callback, so it holds a reference that can be tested instead of a
    // bare pointer to the screen.
    engine::Ref<P_RouletteScreen> self(this);
    timelines->OnMarker = [self](const std::string& name) {
      if (!self) return;
      // The marker can come when no refill is waiting; refillPending_ inside the handler decides
      // whether it counts.
      if (name == P_RouletteTimelines::kRefillReachTarget) self->OnRefillReachedTarget();
      if (name == P_RouletteTimelines::kUnitRevealFinished && self->unitPostRollPending_) {
        // Cleared before the post-roll opens, so a second marker from the same timeline cannot
        // open the panel twice.
        self->unitPostRollPending_ = false;
        // ShowPostRoll hid the continue button for the reveal. If no panel can be shown the button
        // comes back, since otherwise the player would have no way to collect.
        if (!self->ShowUnitPostRoll()) SetActive(self->continueButton, true);
      }
    };
  }
}

// Derives the visible controls from the step alone, so whoever changes the step need not hide the
// previous step's buttons. The continue and double buttons are left out: they depend on the prize
// and are switched by the post-roll code.
void P_RouletteScreen::SetStep(Step step) {
  const Step before = step_;
  step_ = step;
  SetActive(startButton, step == Step::SlowSpin);
  SetActive(stopButton, step == Step::Cruising);
  // The only control here shared by several steps: skipping is allowed from the start tap until
  // the wheel lands.
  SetActive(skipButton, step == Step::Spinning || step == Step::Cruising || step == Step::Stopping);
  SetActive(postRoll, step == Step::PostRoll);
  SetActive(nextCardPanel, step == Step::Refilling);
  SetActive(finalButtons, step == Step::Final);
  // Each stage of the spin is a picture of its own (--screenshots) and a name scripts wait for.
  if (step != before) {
    // The old name is taken down before the new one is put up. Going from SlowSpin to Spinning
    // hides RouletteSlowSpin and announces nothing, because Spinning has no name.
    if (const char* name = StepName(before)) UIManager::OnScreenChanged(name, false);
    if (const char* name = StepName(step)) UIManager::OnScreenChanged(name, true);
  }
}

// Checks the wheel, loads templates, builds the slots and the engine, and then enters the step
// that matches the server's state. The order matters: the slots need the templates, and aiming
// needs both the engine and the wheel's data.
void P_RouletteScreen::Show(std::shared_ptr<RouletteScreenPresenterParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  // Starts a new generation. The presenter object is reused, so testing that it still exists is
  // not enough: a callback that captured 3 has to do nothing once this is 4.
  ++showing_;
  screen_ = Params() ? Params()->Screen : nullptr;
  // Puts every step's controls away before the checks below, so an early exit leaves no buttons
  // from the previous showing.
  SetStep(Step::Closed);
  if (!screen_) {
    LoggerUtil::LogError(LoggerTags::Roulette, "The prize wheel was shown without a wheel");
    CloseScreen();
    return;
  }
  info_ = screen_->RouletteGachaInfo;
  // An empty string means the wheel can be shown; any other text is the reason and goes into the
  // log.
  const std::string why = RouletteRules::WhyNotShowable(info_);
  if (!why.empty()) {
    LoggerUtil::LogError(LoggerTags::Roulette, "The prize wheel {0} is not shown: {1}",
                         info_.gachaId, why);
    // Picks out replies whose item count is within limits but which still failed the check; these
    // are reported as fatal, while an empty or oversized list only closes the screen. It is worked
    // out before CloseScreen because a recycle resets info_.
    const bool badStop = !info_.items.empty() &&
                         static_cast<int64_t>(info_.items.size()) <= RouletteRules::kMaxItems;
    CloseScreen();
    if (badStop) {
      EconomyFatalError::Report(
          ZqError(ZqErrorCode::InvalidItemType, "The prize wheel's reply: " + why));
    }
    return;
  }
  // The opening price is only a start value: OnCollected puts the price of the next spin here,
  // which the spin-again label and the payment both read.
  nextCost_ = info_.cost;
  // A wheel with no paid spin yet is priced by its pull until the first collection.
  freshPull_ = info_.paymentCounter == 0;
  askedForAdHocOffer_ = false;
  if (!LoadTemplates()) {
    CloseScreen();
    return;
  }
  Fill();
  if (timelines) timelines->SetUp();
  pivotAdapter_ = std::make_shared<Pivot>(pivot);
  // From yaw 0 a slot's yaw equals its own angle, so each showing starts from the same position
  // whatever the last spin left behind.
  pivotAdapter_->SetYaw(0.f);
  engine_ = std::make_unique<RouletteMovementEngine>(pivotAdapter_);
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // Hands the engine its two ways back: one for the landing, and one for a changed server state,
  // which is copied into info_. Both are tied to this showing.
  engine_->SetUp(
      info_.gachaId, ARouletteMovement::Make(screen_->Library),
      Containers::TryResolve<IUC_StopRoulette>(),
      [self, showing] {
        if (self && self->showing_ == showing) self->OnLanded();
      },
      [self, showing](Server::ERouletteState state) {
        if (self && self->showing_ == showing) self->info_.state = state;
      });
  // Has to follow SetUp and the filling of info_, since it gives the engine the slot to stop at.
  AimAtResult();
  // The wheel takes the whole screen: the bottom bar goes, and so does the music.
  BottomBar(false);
  // Records that the home bars were changed, so that CloseScreen puts them back. The early exits
  // above never reach this, and closing then leaves the bars alone.
  barsMoved_ = true;
  TrackScreen("Ruleta");
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopPlaylist();
  if (screen_->OnShow) screen_->OnShow();
  // Resumes where the server says the wheel is: still to be spun, stopped with its prize not
  // collected, or collected and waiting for a refill.
  switch (info_.state) {
    case Server::ERouletteState::WaitingToStop:
      TopCurrencies(false);
      engine_->StartEngine();
      SetStep(Step::SlowSpin);
      break;
    case Server::ERouletteState::WaitingToCollectItem:
      // Stopped before: land where it stopped, with no second stop call.
      TopCurrencies(false);
      engine_->SkipToWaitingToRefill();
      // Called directly to present the prize, as it would be after a real spin; from here on the
      // flow is the ordinary one.
      OnLanded();
      break;
    case Server::ERouletteState::WaitingToRefill:
      engine_->SkipToWaitingToRefill();
      // Set before the timeline skips ahead, because the skip may raise the refill marker at once.
      // If it does, the marker uses up the flag and the direct call that follows has no effect.
      refillPending_ = true;
      if (timelines) timelines->SkipToWaitingToRefill();
      OnRefillReachedTarget();  // in case the timeline carries no target
      break;
  }
  AnimateOnDataLoaded();
}

// Stops at the first template that fails, and the screen then closes. The templates stay in
// members, so a later showing of the same object finds them and loads nothing.
bool P_RouletteScreen::LoadTemplates() {
  const bool ok = LoadTemplate<P_DynamicEmptyContainer>("ui_shared", "DynamicEmptyContainer",
                                                        containerTemplate_) &&
                  LoadTemplate<P_UnitLayout>(UnitLayoutHelper::kBundle,
                                             UnitLayoutHelper::GetPrefabName(
                                                 ELayoutViewSize::BIG, ELayoutViewType::STANDARD),
                                             unitTemplate_) &&
                  LoadTemplate<P_CurrencyLayout>(P_CurrencyLayout::kBundle, "CURRENCY_BIG_STANDARD",
                                                 currencyTemplate_);
  if (!ok) return false;
  // The pool helpers are made once and kept across showings; only the prefab registration is
  // repeated.
  if (!containers_) containers_ = ObjectPool::Get<PrefabPoolHelper<P_DynamicEmptyContainer>>();
  if (!unitCards_) unitCards_ = ObjectPool::Get<PrefabPoolHelper<P_UnitLayout>>();
  if (!currencyCards_) currencyCards_ = ObjectPool::Get<PrefabPoolHelper<P_CurrencyLayout>>();
  // The helpers get plain pointers, so the shared pointers in the members have to keep the
  // templates alive while the pools are in use.
  containers_->RegisterPrefab(containerTemplate_.get());
  unitCards_->RegisterPrefab(unitTemplate_.get());
  currencyCards_->RegisterPrefab(currencyTemplate_.get());
  return true;
}

// Builds one container per item under the pivot, or under the screen itself when there is no
// pivot. Cards of an earlier wheel go back to their pools first, which also empties slots_.
void P_RouletteScreen::Fill() {
  RecycleCards();
  const auto count = static_cast<int32_t>(info_.items.size());
  for (int32_t i = 0; i < count; ++i) {
    P_DynamicEmptyContainer* container =
        containers_->GetNewInstance(pivot ? &pivot->GetGameObject() : &GetGameObject(), false);
    if (!container) continue;
    auto* item = container->GetComponent<engine::Pivot3DItem>();
    // The angle lives on a component the container template may lack, so it is added when it is
    // not found.
    if (!item) item = container->GetGameObject().AddComponent<engine::Pivot3DItem>();
    item->angle = RouletteRules::SlotAngle(i, count);
    // The container is stored before SetSlot runs, because SetSlot finds it by its index in
    // slots_.
    slots_.emplace_back(container);
    SetSlot(i, info_.items[static_cast<size_t>(i)]);
  }
  // The layout runs once, after all the angles are set, rather than after each item.
  if (pivot) pivot->Layout();
}

// Draws an item into an existing slot. It serves the first fill as well as the changed slot of a
// refill, so it must cope with a slot that already holds a card. An index outside slots_ is
// ignored.
void P_RouletteScreen::SetSlot(int32_t index, const Server::RewardInfo& item) {
  if (index < 0 || static_cast<size_t>(index) >= slots_.size()) return;
  P_DynamicEmptyContainer* container = slots_[static_cast<size_t>(index)].Get();
  if (!container) return;
  // The slot's earlier card goes back first: a next item may be of another kind.
  for (P_UnitLayout* card : container->GetGameObject().GetComponentsInChildren<P_UnitLayout>()) {
    unitCards_->RecycleInstance(card);
  }
  for (P_CurrencyLayout* card :
       container->GetGameObject().GetComponentsInChildren<P_CurrencyLayout>()) {
    currencyCards_->RecycleInstance(card);
  }
  RewardInfoParser parser;
  engine::GameObject* parent = &container->GetGameObject();
  switch (item.type) {
    case Server::ERewardType::CURRENCY:
      parser.ParseRewardCurrency(item, [this, parent](const Server::Currency& currency) {
        if (P_CurrencyLayout* card = currencyCards_->GetNewInstance(parent, false)) {
          card->SetCurrency(currency);
        }
      });
      break;
    case Server::ERewardType::UNIT:
      parser.ParseRewardUnit(item, [this, parent](const std::shared_ptr<Unit>& unit) {
        if (P_UnitLayout* card = unitCards_->GetNewInstance(parent, false)) {
          card->SetUnit(unit, ELayoutViewSize::BIG);
        }
      });
      break;
    // The container stays in place without a card, so the indexes of slots_ still match those of
    // the items.
    default:
      LoggerUtil::LogWarning(LoggerTags::Roulette,
                             "The wheel's item {0} is of type {1}; its slot stays empty", index,
                             static_cast<int32_t>(item.type));
      break;
  }
}

// The pivot's turn plus the slot's own place on the wheel, in degrees and not wrapped. A pivot at
// 350 with a slot at 30 gives 380, so callers that need a distance have to fold it themselves.
float P_RouletteScreen::SlotYaw(int32_t index) const {
  const float yaw = pivotAdapter_ ? pivotAdapter_->Yaw() : 0.f;
  return yaw + RouletteRules::SlotAngle(index, static_cast<int32_t>(info_.items.size()));
}

// Gives the engine a function instead of a fixed angle, since the slot's yaw changes as the pivot
// turns. The index is copied, though, so this has to be called again whenever info_ gets another
// result.
void P_RouletteScreen::AimAtResult() {
  if (!engine_) return;
  engine::Ref<P_RouletteScreen> self(this);
  const int32_t result = info_.resultItemIndex;
  engine_->SetTargetTransform([self, result] { return self ? self->SlotYaw(result) : 0.f; });
}

void P_RouletteScreen::OnStart() {
  if (step_ != Step::SlowSpin || !engine_) return;
  market::Play(Sound::Button);
  TrackInteraction("Ruleta_Iniciar");
  // The step changes before the engine speeds up, since the callback below goes on only if it
  // finds Spinning. It also hides the start button, so a second tap is ignored.
  SetStep(Step::Spinning);
  if (timelines) timelines->PlayStartAccelerating();
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // Reaching full speed brings in the stop button, but only if the wheel is still accelerating.
  // After a skip the step may already be PostRoll, and a late callback must not bring the cruise
  // back.
  engine_->Accelerate([self, showing] {
    if (self && self->showing_ == showing && self->step_ == Step::Spinning) {
      if (self->timelines) self->timelines->ShowStopButton();
      self->SetStep(Step::Cruising);
    }
  });
}

void P_RouletteScreen::OnStop() {
  // Both sides have to agree: the screen is cruising and the engine is ready to be stopped.
  // Otherwise the tap is dropped and the button stays for another try.
  if (step_ != Step::Cruising || !engine_ || !engine_->IsWaitingToStop()) return;
  SetStep(Step::Stopping);
  if (timelines) timelines->PlayStop();
  // The landing is not handled here: it comes back through the callback given to SetUp, which
  // calls OnLanded.
  engine_->StopAtReward();
}

// Leaves step_ as it is. The engine's landing callback moves the screen to the post-roll, just as
// after an ordinary stop.
void P_RouletteScreen::OnSkip() {
  if (!engine_ || (step_ != Step::Spinning && step_ != Step::Cruising && step_ != Step::Stopping)) {
    return;
  }
  if (timelines) timelines->Skip();
  engine_->Skip();
}

// The common entry to the prize, whether the wheel has just landed or had stopped before the
// screen was opened.
void P_RouletteScreen::OnLanded() {
  TrackScreen("Ruleta_RecogerJugador");
  {
    // How far the won item stands from the stop point (0: right on it).
    const float turned = std::fmod(std::fabs(SlotYaw(info_.resultItemIndex)), 360.f);
    // The turn is folded to the shorter way round: a slot at 380 is first reduced to 20 and logged
    // as 20, while one at 350 is logged as 10.
    LoggerUtil::Log(LoggerTags::Roulette,
                    "The wheel {0} landed on slot {1}, {2} degrees from the stop point",
                    info_.gachaId, info_.resultItemIndex, std::min(turned, 360.f - turned));
  }
  if (timelines) {
    timelines->PlayPostRoll(info_.items[static_cast<size_t>(info_.resultItemIndex)].type);
  }
  ShowPostRoll();
}

// Clears what was kept of the last prize, places a holder for the won card, and picks who presents
// it: the currency panel, the unit panel, or the plain buttons of this screen when no panel can be
// shown.
void P_RouletteScreen::ShowPostRoll() {
  SetStep(Step::PostRoll);
  // The continue button is on by default; the branches that hand collecting over to a panel or
  // wait for the reveal turn it off again.
  SetActive(continueButton, true);
  currencyAdded_ = false;
  unitPostRollPending_ = false;
  wonUnit_.reset();
  // An empty Id is the mark for no currency won, and the tests below rely on it. A leftover from
  // the last spin would offer doubling on a unit.
  wonCurrency_ = {};
  RecycleEffects();
  RecycleCard(wonCard_);
  const Server::RewardInfo& won = info_.items[static_cast<size_t>(info_.resultItemIndex)];
  engine::GameObject* parent = wonCardParent ? &wonCardParent->GetGameObject() : &GetGameObject();
  P_DynamicEmptyContainer* holder = containers_->GetNewInstance(parent, false);
  wonCard_ = holder;
  RewardInfoParser parser;
  if (holder && won.type == Server::ERewardType::CURRENCY) {
    parser.ParseRewardCurrency(
        won, [this](const Server::Currency& currency) { wonCurrency_ = currency; });
    // An empty Id here means the prize could not be read. A return of true means the panel has
    // taken over and will continue by itself; otherwise the buttons below are used.
    if (!wonCurrency_.Id.empty() && ShowCurrencyPostRoll()) return;
  } else if (holder && won.type == Server::ERewardType::UNIT) {
    parser.ParseRewardUnit(won, [this, holder](const std::shared_ptr<Unit>& unit) {
      wonUnit_ = unit;
      if (P_UnitLayout* card = unitCards_->GetNewInstance(&holder->GetGameObject())) {
        card->SetUnit(unit, ELayoutViewSize::BIG);
      }
      if (unit) ShowRevealEffects(*unit);
    });
    // The card is revealed with its effects first; the unit post-roll follows the reveal.
    if (wonUnit_ && timelines && timelines->_unitRevealTimeline) {
      // From here the timeline's reveal-finished marker opens the unit panel, through the handler
      // set in Awake. Both buttons are off meanwhile, so the card cannot be collected before it is
      // revealed.
      unitPostRollPending_ = true;
      SetActive(continueButton, false);
      SetActive(doubleButton, false);
      return;
    }
    // With no reveal timeline no marker would come, so the panel is opened at once.
    if (wonUnit_ && ShowUnitPostRoll()) return;
  } else {
    LoggerUtil::LogWarning(LoggerTags::Roulette, "The won item of type {0} has no card",
                           static_cast<int32_t>(won.type));
  }
  // Doubling is offered here only for a currency prize that was read, that the server marks as
  // doubleable, and with the doubling service present. A won unit fails the first test, since
  // wonCurrency_ was cleared.
  const bool canDouble =
      !wonCurrency_.Id.empty() &&
      info_.doublerRewardState.state == Server::EDoublerRewardState::CanBeDoubled &&
      Containers::TryResolve<IUC_DoubleReward>() != nullptr;
  SetActive(doubleButton, canDouble);
}

// The cards inside go back to their own pools before the container does; otherwise the container
// would be handed out again with an old card in it. The caller's reference is cleared too, so a
// second call does nothing.
void P_RouletteScreen::RecycleCard(engine::Ref<P_DynamicEmptyContainer>& card) {
  if (!card) return;
  for (P_UnitLayout* unit : card->GetGameObject().GetComponentsInChildren<P_UnitLayout>()) {
    unitCards_->RecycleInstance(unit);
  }
  for (P_CurrencyLayout* currency :
       card->GetGameObject().GetComponentsInChildren<P_CurrencyLayout>()) {
    currencyCards_->RecycleInstance(currency);
  }
  containers_->RecycleInstance(card.Get());
  card = nullptr;
}

void P_RouletteScreen::ShowNextCard() {
  RecycleCard(nextCard_);
  const Server::RewardInfo& next = info_.nextItem;
  // Only the picture is skipped for such a type: the refill itself goes on, and
  // OnRefillReachedTarget makes the same distinction for the slot.
  if (next.type != Server::ERewardType::UNIT && next.type != Server::ERewardType::CURRENCY) {
    LoggerUtil::LogWarning(LoggerTags::Roulette, "The next item of type {0} has no card",
                           static_cast<int32_t>(next.type));
    return;
  }
  engine::GameObject* parent = nextCardParent ? &nextCardParent->GetGameObject() : nullptr;
  P_DynamicEmptyContainer* holder = parent ? containers_->GetNewInstance(parent, false) : nullptr;
  if (!holder) return;
  nextCard_ = holder;
  // The parser callbacks test this reference before they add a card, so a container that is gone
  // gets none.
  engine::Ref<P_DynamicEmptyContainer> held(holder);
  RewardInfoParser parser;
  if (next.type == Server::ERewardType::CURRENCY) {
    parser.ParseRewardCurrency(next, [this, held](const Server::Currency& currency) {
      if (!held) return;
      if (P_CurrencyLayout* card = currencyCards_->GetNewInstance(&held->GetGameObject())) {
        card->SetCurrency(currency);
      }
    });
  } else {
    parser.ParseRewardUnit(next, [this, held](const std::shared_ptr<Unit>& unit) {
      if (!held) return;
      if (P_UnitLayout* card = unitCards_->GetNewInstance(&held->GetGameObject())) {
        card->SetUnit(unit, ELayoutViewSize::BIG);
      }
    });
  }
}

// Returns false without touching a button when there is no UI, so that ShowPostRoll can go on with
// its own controls.
bool P_RouletteScreen::ShowCurrencyPostRoll() {
  UIManager* ui = market::Ui();
  if (!ui) return false;
  // The currency post-roll shows the prize with its doubling; its continue adds the amount shown
  // and collects.
  SetActive(continueButton, false);
  SetActive(doubleButton, false);
  // The header shows the balance the won amount flies to.
  TopCurrencies(true);
  auto params = ObjectPool::Get<CurrenciesPostrollPanelParams>();
  params->Currency = wonCurrency_;
  params->DoublerRewardState = info_.doublerRewardState;
  params->GachaId = info_.gachaId;
  params->GachaConfiguration = info_.gachaConfiguration;
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // Keeps this screen's copy in step with a doubling made in the panel. The new amount replaces
  // the old one rather than being added: 50 doubled arrives as 100, not as 50 more.
  params->OnCurrencyDoubledCallback = [self, showing](const Server::DoublerRewardState& state,
                                                      const Server::RewardInfo&) {
    if (!self || self->showing_ != showing) return;
    self->info_.doublerRewardState = state;
    self->wonCurrency_.Amount = state.newAmount;
  };
  params->OnClose = [self, showing] {
    if (!self || self->showing_ != showing) return;
    // Set before OnContinue, since OnCollected reads it to decide whether to book the prize. If
    // the panel added 100, the collection finds the flag and does not add another 100.
    self->currencyAdded_ = true;
    self->OnContinue();
  };
  ui->Show(params);
  return true;
}

// Opens the panel for a won unit, with the same result rule as the currency one: false means
// nothing was changed and the caller has to offer the continue button.
bool P_RouletteScreen::ShowUnitPostRoll() {
  UIManager* ui = market::Ui();
  if (!ui) return false;
  // The unit post-roll presents the new card; its continue collects it.
  SetActive(continueButton, false);
  SetActive(doubleButton, false);
  auto params = ObjectPool::Get<ImprovePostRollPanelParams>();
  // The same unit stands on both sides of the comparison, because a won card is presented and not
  // improved.
  params->UnitBefore = wonUnit_;
  params->UnitAfter = wonUnit_;
  params->EnableHeaderButtonsOnClose = false;
  params->AnimateComponents = false;
  params->ShowResultCard = true;
  params->ContinueButtonTextKey = "postroll_unit_button_ok";
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // Closing the panel counts as the continue tap. It works because the step stays PostRoll while
  // the panel is open, which OnContinue demands.
  params->OnCloseCallback = [self, showing] {
    if (self && self->showing_ == showing) self->OnContinue();
  };
  ui->Show(params);
  return true;
}

// Plays two effects chosen by the unit's metal, one for the card's reveal and one for the main
// card. A metal without effects leaves the reveal bare, and the prize flow goes on.
void P_RouletteScreen::ShowRevealEffects(const Unit& unit) {
  RecycleEffects();
  const std::optional<RevealEffectNames> names = RouletteRules::RevealEffects(unit.metal);
  if (!names) {
    LoggerUtil::LogWarning(LoggerTags::Roulette, "A won card of metal {0} has no reveal effects",
                           static_cast<int32_t>(unit.metal));
    return;
  }
  const auto show = [this](const std::string& name, const engine::Ref<engine::RectTransform>& at) {
    // Templates are kept by effect name, so a second win of the same metal reuses the ones already
    // loaded.
    std::shared_ptr<P_FxPoolable>& keep = fxTemplates_[name];
    // A missing effect is only a picture less: the reveal goes on without it.
    if (!LoadTemplate<P_FxPoolable>(RevealEffectNames::kBundle, name, keep)) return;
    engine::GameObject* parent = at ? &at->GetGameObject() : &GetGameObject();
    if (P_FxPoolable* fx = ObjectPool::Get(*keep, parent)) {
      // The name is kept next to the instance because ShownEffects reports names, not objects.
      fxShown_.emplace_back(name, engine::Ref<P_FxPoolable>(fx));
    }
  };
  show(names->cardReveal, cardRevealFxParent);
  show(names->mainCard, mainCardFxParent);
}

// An effect that no longer exists is passed over, and the list is emptied in any case, so calling
// this twice is harmless.
void P_RouletteScreen::RecycleEffects() {
  for (auto& [name, fx] : fxShown_) {
    if (fx) ObjectPool::Recycle(fx.Get());
  }
  fxShown_.clear();
}

std::vector<std::string> P_RouletteScreen::ShownEffects() const {
  std::vector<std::string> names;
  for (const auto& [name, fx] : fxShown_) {
    if (fx) names.push_back(name);
  }
  return names;
}

// Doubles from this screen's own button, used when the currency panel is not shown. Unlike the
// panel it leaves currencyAdded_ false, so the amount is booked from the collection's reply.
void P_RouletteScreen::OnDouble() {
  if (step_ != Step::PostRoll) return;
  auto doubling = Containers::TryResolve<IUC_DoubleReward>();
  if (!doubling) return;
  Waiting(true);
  Server::GachaRequest request;
  request.gachaId = info_.gachaId;
  request.gachaConfiguration = info_.gachaConfiguration;
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // The two callbacks at the end only lift the waiting screen and skip the showing_ test, so the
  // cover goes away even if this wheel has closed meanwhile.
  doubling->DoubleReward(
      info_.doublerRewardState.placementId, request,
      [self, showing](const Server::DoublerRewardState& state, const Server::RewardInfo&) {
        if (!self || self->showing_ != showing) return;
        self->info_.doublerRewardState = state;
        self->wonCurrency_.Amount = state.newAmount;
        if (self->wonCard_) {
          // The card already on show gets the new amount in place; no second card is taken from
          // the pool.
          if (auto* card =
                  self->wonCard_->GetGameObject().GetComponentInChildren<P_CurrencyLayout>())
            card->SetCurrency(self->wonCurrency_);
        }
        SetActive(self->doubleButton, false);
      },
      [] { Waiting(false); }, [] { Waiting(false); });
}

// Reached from the continue button and from the closing of either post-roll panel. The step stays
// PostRoll until the collection's answer arrives.
void P_RouletteScreen::OnContinue() {
  if (step_ != Step::PostRoll || !engine_) return;
  // Hidden before the request goes out, so one prize is not collected by two taps.
  SetActive(continueButton, false);
  Waiting(true);
  // The collection follows the stop on the server, whatever the order the answers come in.
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  engine_->WhenStopAnswered([self, showing] {
    if (self && self->showing_ == showing) self->Collect();
  });
}

void P_RouletteScreen::Collect() {
  auto collect = Containers::TryResolve<IUC_CollectGachaItem>();
  if (!collect) {
    Waiting(false);
    LoggerUtil::LogError(LoggerTags::Roulette, "No collection to call for the prize wheel");
    return;
  }
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // The reply, not the item shown on the wheel, decides what is booked: OnCollected reads the
  // prize from it.
  collect->Collect(info_.gachaId, [self, showing](const Server::CollectGachaItemResponse& reply) {
    if (self && self->showing_ == showing) self->OnCollected(reply);
  });
}

// Takes over the server's answer: claims, state and next price first, then the booking of the
// prize, then either the refill or the end of the wheel. State and canRefill come first because
// the steps after them read both from info_.
void P_RouletteScreen::OnCollected(const Server::CollectGachaItemResponse& reply) {
  SetActive(continueButton, true);
  if (auto claims = Containers::TryResolve<IAddClaimManager>()) {
    if (!reply.pendingClaims.claims.empty()) claims->AddClaims(reply.pendingClaims.claims);
  }
  info_.state = reply.rouletteState;
  info_.canRefill = reply.canRefill;
  // Only the amount is certain to change. A reply of 50 without a currency id turns a price of 1
  // into 50 of the same currency; with an id, the currency changes as well.
  nextCost_.Amount = reply.nextCost;
  // The wheel a pull opened carries that pull's price (what the client debited), whose currency
  // may not be the next spin's: a free card's wheel respins for gems. The collection names it.
  if (!reply.nextCostId.empty()) {
    nextCost_.Id = reply.nextCostId;
  } else if (freshPull_) {
    // Warned about only for the first collection of a newly pulled wheel, where the price kept so
    // far is that of the pull and its currency may be the wrong one for a spin.
    LoggerUtil::LogWarning(LoggerTags::Roulette,
                           "The collection of {0} names no currency for the next spin; kept {1}",
                           info_.gachaId, nextCost_.Id);
  }
  freshPull_ = false;
  const Server::RewardInfo& prize = reply.rewardInfo;
  // A currency's post-roll showed the header already.
  if (prize.type != Server::ERewardType::CURRENCY) TopCurrencies(true);
  if (prize.type == Server::ERewardType::CURRENCY) {
    // Added already when the player continued on the currency post-roll.
    Server::Currency paid;
    // The flag is tested first, so a prize already added is not even read. Otherwise the amount
    // comes from the server's reply, and one that cannot be read adds nothing.
    if (!currencyAdded_ && RewardInfoParser::ReadCurrency(prize, paid).IsSuccess()) {
      ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency(paid, true);
    }
    currencyAdded_ = false;
  } else if (prize.type == Server::ERewardType::UNIT) {
    Server::Unit record;
    if (RewardInfoParser::ReadUnit(prize, record).IsSuccess()) {
      // The catalog takes lists, so the single won record is wrapped in one. It turns the record
      // into a full unit before the player's units are updated.
      const std::vector<Server::Unit> records{record};
      ObjectPool::Get<R_Catalog>()
          ->GetUnits(records)
          .OnSuccess([](const std::vector<std::shared_ptr<Unit>>& units) {
            ObjectPool::Get<UC_SetPlayerUnit>()->SetUnits(units);
          })
          .OnFail(EconomyFatalError::Report);
    }
  } else {
    LoggerUtil::LogWarning(LoggerTags::Roulette, "Collected an item of type {0}; nothing booked",
                           static_cast<int32_t>(prize.type));
  }
  if (reply.canRefill) {
    Waiting(false);
    // The refill timeline brings the next item to the won card's place, then the buttons. The
    // post-roll goes (its continue must not collect twice) and the next item's card shows.
    ShowNextCard();
    SetStep(Step::Refilling);
    // Raised before the timeline plays, so that a marker coming during the call is not lost.
    refillPending_ = true;
    if (timelines) timelines->PlayRefill();
    // With no refill timeline no marker will ever arrive, so the next item is placed at once and
    // the final buttons follow.
    if (!timelines || !timelines->_refillTimeline) OnRefillReachedTarget();
  } else {
    if (timelines) timelines->PlaySummaryAfterPostRoll();
    // The step is still PostRoll here, and OnFinish accepts it for this very case: a wheel that
    // cannot be refilled skips the final buttons.
    OnFinish();
  }
}

// Ends the refill just once, whoever gets here first: the timeline's marker, a resumed wheel in
// Show, or OnCollected without a timeline. Later calls find the flag down and return.
void P_RouletteScreen::OnRefillReachedTarget() {
  if (!refillPending_) return;
  refillPending_ = false;
  RecycleCard(nextCard_);
  // The next item takes the won item's place (a kind the wheel does not draw: an empty slot).
  const int32_t won = info_.resultItemIndex;
  // The slot is redrawn only if a refill is possible, the wheel waits for it and the next item can
  // be drawn. In other cases the slot keeps its card, and the final buttons come up all the same.
  if (info_.canRefill && won >= 0 && static_cast<size_t>(won) < slots_.size() &&
      info_.state == Server::ERouletteState::WaitingToRefill &&
      (info_.nextItem.type == Server::ERewardType::UNIT ||
       info_.nextItem.type == Server::ERewardType::CURRENCY)) {
    SetSlot(won, info_.nextItem);
    if (pivot) pivot->Layout();
  }
  ShowFinal();
}

void P_RouletteScreen::ShowFinal() {
  SetStep(Step::Final);
  // Finishing is always possible in this step; spinning again depends on the server's last word.
  SetActive(spinAgainButton, info_.canRefill);
  if (spinAgainLabel) {
    // The label is built from the number of payments made, their maximum and the next price, so it
    // has to be set after OnCollected has updated nextCost_.
    spinAgainLabel->SetText(RouletteRules::SpinAgainText(
        info_.paymentCounter, info_.maxPayments, Text("roulette_button_spinAgain"), nextCost_));
  }
}

// Completes the wheel on the server and then shows the summary. It is entered from the finish
// button in Final, or from OnCollected in PostRoll when there is no refill.
void P_RouletteScreen::OnFinish() {
  if (step_ != Step::Final && step_ != Step::PostRoll) return;
  market::Play(Sound::CancelExit);
  auto complete = Containers::TryResolve<IUC_CompleteGacha>();
  if (!complete) {
    Waiting(false);
    // With no service to complete the wheel there are no rewards to list, so the summary is left
    // out and the screen closes.
    CloseScreen();
    return;
  }
  // Leaving the step before the request takes both final buttons away, so neither a second finish
  // nor another spin can start while the answer is pending.
  SetStep(Step::Closed);
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  complete->Complete(info_.gachaId, [self, showing](const std::vector<Server::RewardInfo>& items) {
    if (self && self->showing_ == showing) self->ShowSummary(items);
  });
}

// Settles how the next spin is paid, by a video or from the balance, before Refill is called.
// Nothing is debited in this handler; the balance is only read.
void P_RouletteScreen::OnSpinAgain() {
  if (step_ != Step::Final || !info_.canRefill) return;
  TrackInteraction("Ruleta_JugarOtraVez");
  // Copied, so that the balance check works with the price the player tapped on even if nextCost_
  // changes before the answer.
  const Server::Currency cost = nextCost_;
  if (cost.Id == "ADS") {
    auto ads = Containers::TryResolve<IAdvertisementManager>();
    if (!ads) return;
    Waiting(true);
    engine::Ref<P_RouletteScreen> self(this);
    const uint64_t showing = showing_;
    ads->ShowVideo(
        info_.placementIdForAdsPayment, [] { Waiting(false); },
        [self, showing](AdvertisementResult result) {
          Waiting(false);
          if (!self || self->showing_ != showing) return;
          switch (result) {
            case AdvertisementResult::Finished:
              // Of the video's results only a finished one leads straight to the refill.
              self->Refill();
              break;
            // With no video to be had the player is told so, and closing the popup refills the
            // wheel anyway. A failed video gets a message but no spin.
            case AdvertisementResult::AdNotFound:
              self->ShowPopup("error_popup_video_no_available_title",
                              "error_popup_video_no_available_description",
                              "error_popup_video_no_available_button", [self, showing] {
                                if (self && self->showing_ == showing) self->Refill();
                              });
              break;
            case AdvertisementResult::Failed:
              self->ShowPopup("error_popup_title", "error_popup_videoFailed_description",
                              "common_button_ok", nullptr);
              break;
            default:
              break;  // skipped: the buttons stay
          }
        });
    return;
  }
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(cost.Id)
      .OnSuccess([self, showing, cost](const std::shared_ptr<PlayerDataCurrency>& currency) {
        if (!self || self->showing_ != showing) return;
        // A currency the player has no record of counts as a balance of 0 and is judged like any
        // other.
        switch (RouletteRules::DecideRespinPayment(cost, currency ? currency->amount : 0)) {
          case RespinPayment::Refill:
          case RespinPayment::Video:
            self->Refill();
            break;
          case RespinPayment::NotEnoughTokens:
            self->ShowPopup("currency_not_enough_tokens_title",
                            "currency_not_enough_tokens_description", "roulette_summary_button",
                            nullptr);
            break;
          case RespinPayment::AdHocOffer:
            // Short of gems: the store's packs in place, when the scene offers them.
            if (auto offer = Containers::TryResolve<IShowAdHocOffer>()) {
              // The flag belongs to one payment: it is lowered in Show and again in OnRefilled, so
              // each new spin starts without it.
              offer->Show(self->askedForAdHocOffer_, cost.Amount, StorePlacement::AdHocPremium);
              break;
            }
            [[fallthrough]];
          case RespinPayment::NotEnoughCurrency:
            self->ShowPopup("currency_not_enough_hard_currency_title",
                            "currency_not_enough_hard_currency_description",
                            "roulette_summary_button", nullptr);
            break;
        }
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Roulette, "The spin's price was not checked: {0}",
                             error.ToString());
      });
}

// Asks the server for the next spin. Without the service it returns before changing the step, so
// the final buttons stay usable.
void P_RouletteScreen::Refill() {
  auto refill = Containers::TryResolve<IUC_RefillGacha>();
  if (!refill) return;
  market::Play(Sound::IncreaseExtraSpins);
  // Both final buttons go before the request, so one decision to spin sends one refill.
  SetStep(Step::Closed);
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  refill->Refill(info_.gachaId, [self, showing](const Server::RouletteGachaInfo& info) {
    if (self && self->showing_ == showing) self->OnRefilled(info);
  });
}

// Swaps in the refilled wheel without rebuilding it: the containers and their angles stay, one
// slot is redrawn, and the engine is aimed anew and set turning.
void P_RouletteScreen::OnRefilled(const Server::RouletteGachaInfo& info) {
  // Read before info_ is replaced, since the new reply names another result. If slot 3 was won and
  // the new result is 7, slot 3 gets the new card and the wheel stops at 7.
  const int32_t won = info_.resultItemIndex;
  const std::string why = RouletteRules::WhyNotShowable(info);
  // The number of items has to stay the same, because the slots and their angles were laid out for
  // the old count. A wheel of 8 answered with 10 items is reported and closed.
  if (!why.empty() || info.items.size() != info_.items.size()) {
    EconomyFatalError::Report(ZqError(
        ZqErrorCode::InvalidItemType,
        "The prize wheel's refill: " + (why.empty() ? std::string("its size changed") : why)));
    CloseScreen();
    return;
  }
  const Server::Currency paid = info.cost;
  askedForAdHocOffer_ = false;  // the next spin is another payment
  // The next video-paid spin finds a video ready.
  if (auto ads = Containers::TryResolve<IAdvertisementManager>()) ads->LoadAdOnCache();
  info_ = info;
  nextCost_ = paid;  // the next spin is priced by the next collection's answer
  // The won slot shows what the server put there.
  SetSlot(won, info_.items[static_cast<size_t>(won)]);
  if (pivot) pivot->Layout();
  // Comes after info_ is replaced, since the index is copied at this moment; called earlier, it
  // would send the wheel to the slot won last time.
  AimAtResult();
  TopCurrencies(false);
  engine_->SpinSlowly();
  SetStep(Step::SlowSpin);
}

// The home music starts again here, with the summary, as Show had stopped the playlist for the
// wheel.
void P_RouletteScreen::ShowSummary(const std::vector<Server::RewardInfo>& rewards) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->ChangePlayList(PlayList::MainMusic);
  auto params = ObjectPool::Get<RouletteSummaryScreenParams>();
  params->Rewards = rewards;
  engine::Ref<P_RouletteScreen> self(this);
  const uint64_t showing = showing_;
  // The wheel stays open beneath the summary, and closing the summary closes it as well. That is
  // how the caller's OnClose is reached.
  params->OnClose = [self, showing] {
    if (self && self->showing_ == showing) self->CloseScreen();
  };
  if (UIManager* ui = market::Ui()) {
    ui->Show(params);
  } else {
    CloseScreen();
  }
}

// Title, message and button are localization keys, not finished texts. The same callback serves
// the button and the close control, so either way of leaving the popup has the same effect; null
// means nothing follows.
void P_RouletteScreen::ShowPopup(const std::string& title, const std::string& message,
                                 const std::string& button, std::function<void()> onClose) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = Text(title);
  params->Message = Text(message);
  params->ButtonText = Text(button);
  params->ButtonCallback = onClose;
  params->ButtonCloseCallback = onClose;
  if (UIManager* ui = market::Ui()) ui->Show(params);
}

// The single way out, for refused wheels and failed loads as well as finished ones, so it has to
// cope with an engine, bars or params that were never set up.
void P_RouletteScreen::CloseScreen() {
  Waiting(false);
  // Back to Home as it was (also when the wheel closes early): its bars and the buy buttons.
  if (barsMoved_) {
    // Lowered first, so that closing again does not touch bars that another screen may have set
    // since.
    barsMoved_ = false;
    BottomBar(true);
    if (HasBars()) {
      TopCurrenciesPanelHelper().ShowTopCurrenciesBar();
      TopCurrenciesPanelHelper().EnableTopCurrenciesBarBuyButtons();
    }
  }
  // Copied before Close, because a recycle drops screen_ and the callback with it.
  std::function<void()> onClose = screen_ ? screen_->OnClose : nullptr;
  if (engine_) engine_->StopEngine();
  if (timelines) timelines->Recycle();
  // With both pending flags down, a marker that still comes from a timeline neither redraws a slot
  // nor opens a panel.
  refillPending_ = false;
  unitPostRollPending_ = false;
  SetStep(Step::Closed);
  Close();
  // Called last, when the bars, the engine and the screen are already put away, so the caller can
  // open something else from here.
  if (onClose) onClose();
}

// Cards go back before the containers they sit in. The helpers are tested because they do not
// exist until templates have been loaded once.
void P_RouletteScreen::RecycleCards() {
  RecycleEffects();
  if (unitCards_) unitCards_->RecycleAllInstances();
  if (currencyCards_) currencyCards_->RecycleAllInstances();
  if (containers_) containers_->RecycleAllInstances();
  // The references are dropped together with the instances, since the pool may hand those
  // containers out again.
  slots_.clear();
  wonCard_ = nullptr;
  nextCard_ = nullptr;
}

void P_RouletteScreen::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Raised here as well as in Show, so that answers still under way are dropped while the object
  // lies in the pool, not only after its next showing.
  ++showing_;
  engine_.reset();
  pivotAdapter_.reset();
  RecycleCards();
  screen_.reset();
  info_ = {};
  wonUnit_.reset();
  // Set directly and not through SetStep, so that a recycle neither switches buttons nor announces
  // a screen change.
  step_ = Step::Closed;
  barsMoved_ = false;
}

}  // namespace zq
