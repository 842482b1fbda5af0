/*
 * Runs a boxed gacha from opening to closing. Show checks the box, fills the cards and starts the
 * shuffle, whose callbacks lead to AfterShuffle and the picking phase. Each pick takes the next
 * unit from the front of _unitsToAward, registers the slot through BoxedGachaPicks and flips the
 * card once the post-roll closes. UpdateNavigationButtons then compares the picked, registered and
 * owed counts to offer an extra pick, wait for the server or allow leaving. Asynchronous replies
 * carry the showing_ number they began under and are dropped when it has changed.
 */
#include "screens/gacha/p_boxed_gacha_panel.h"

#include <algorithm>

#include "account/rate/rate_my_app_popup.h"
#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/gacha/boxed_gacha_signals.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "screens/gacha/boxed_gacha_picks.h"
#include "screens/gacha/market_ui.h"
#include "store/ads/uc_check_video_availability.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"
#include "ui/presenters/toolkit_params.h"

namespace zq {

namespace {

// The id under which the player's balance is looked up in the currency cache.
constexpr const char* kHardCurrency = "HC";

void Stop(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->StopSound(sound);
}

// The label is the pick screen's name in every case, as both callers act from that phase.
void Interaction(const std::string& action) {
  if (auto command = Containers::TryResolve<ISendInteractionEventCommand>()) {
    command->Execute("Interacción", action, P_BoxedGachaPanel::kPickScreenName);
  }
}

void ShowWaiting() {
  if (UIManager* ui = market::Ui()) ui->ShowWaitingToServerScreen();
}

void HideWaiting() {
  if (UIManager* ui = market::Ui()) ui->HideWaitingToServerScreen();
}

// `use` runs before this returns, or not at all when no surroundings are registered.
void Surroundings(const std::function<void(IBoxedGachaPanelSurroundings&)>& use) {
  if (auto around = Containers::TryResolve<IBoxedGachaPanelSurroundings>()) use(*around);
}

// The same box shuffles the same way each time it is shown.
uint32_t BoxSeed(const BoxedGachaPanelParams& params) {
  // A 32-bit FNV-1a hash over the instance ids in box order; unsigned arithmetic wraps, so
  // overflow is defined. Units are dereferenced unchecked, so call it only after CheckBox has
  // refused null cards.
  uint32_t hash = 2166136261u;
  for (const auto& unit : params.BoxContent) {
    for (unsigned char c : unit->instanceId) {
      hash ^= c;
      hash *= 16777619u;
    }
  }
  return hash;
}

}  // namespace

void BoxedGachaPanelOutput::ShowBoxedGacha(std::shared_ptr<BoxedGachaPanelParams> params) {
  // The box travels inside pooled presenter parameters; Show and Close reach it again through
  // Params()->Panel.
  auto shown = ObjectPool::Get<BoxedGachaPanelPresenterParams>();
  shown->Panel = std::move(params);
  if (UIManager* ui = market::Ui()) {
    ui->Show(shown);
  } else {
    LoggerUtil::LogError(LoggerTags::Gacha, "No UI to show the boxed gacha on");
  }
}

void P_BoxedGachaPanel::DescribeFields(engine::FieldList<P_BoxedGachaPanel>& f) {
  f.Add("_hoverAnimation", &P_BoxedGachaPanel::_hoverAnimation)
      .Add("_hardCurrencyButton", &P_BoxedGachaPanel::_hardCurrencyButton)
      .Add("_hardCurrencyButtonText", &P_BoxedGachaPanel::_hardCurrencyButtonText)
      .Add("_hardCurrencyCanvasGroup", &P_BoxedGachaPanel::_hardCurrencyCanvasGroup)
      .Add("_freePullButton", &P_BoxedGachaPanel::_freePullButton)
      .Add("_freePullText", &P_BoxedGachaPanel::_freePullText)
      .Add("_freePullCanvasGroup", &P_BoxedGachaPanel::_freePullCanvasGroup)
      .Add("_backButton", &P_BoxedGachaPanel::_backButton)
      .Add("_backCanvasGroup", &P_BoxedGachaPanel::_backCanvasGroup)
      .Add("_continueButton", &P_BoxedGachaPanel::_continueButton)
      .Add("_continueCanvasGroup", &P_BoxedGachaPanel::_continueCanvasGroup)
      .Add("_messageText", &P_BoxedGachaPanel::_messageText)
      .Add("_messageCanvasGroup", &P_BoxedGachaPanel::_messageCanvasGroup)
      .Add("_gachaCards", &P_BoxedGachaPanel::_gachaCards);
}

// Listeners are attached once per panel object and stay across showings, so each handler checks
// for itself whether its button may act now.
void P_BoxedGachaPanel::Awake() {
  AUiPresenter::Awake();
  using Cb = base::Callback<void()>;
  if (_backButton)
    _backButton->AddListener(Cb::Bind(this, &P_BoxedGachaPanel::OnBackButtonClicked));
  if (_hardCurrencyButton) {
    _hardCurrencyButton->AddListener(Cb::Bind(this, &P_BoxedGachaPanel::RequestPayment));
  }
  if (_freePullButton) _freePullButton->AddListener(Cb::Bind(this, &P_BoxedGachaPanel::ShowVideo));
  if (_continueButton) {
    _continueButton->AddListener(Cb::Bind(this, &P_BoxedGachaPanel::OnContinuePressed));
  }
}

void P_BoxedGachaPanel::OnDestroy() {
  // First, because the shuffle's callbacks capture this panel.
  shuffle_.Reset();
  if (_backButton) _backButton->RemoveListeners();
  if (_hardCurrencyButton) _hardCurrencyButton->RemoveListeners();
  if (_freePullButton) _freePullButton->RemoveListeners();
  if (_continueButton) _continueButton->RemoveListeners();
  AUiPresenter::OnDestroy();
}

// Returns the key itself when no localisation is registered. With a tag, the value is filled into
// the text: "amount" and "2" for two picks left.
std::string P_BoxedGachaPanel::Text(const std::string& key, const std::string& tag,
                                    const std::string& value) const {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  auto loc = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  if (tag.empty()) return loc->GetText(key);
  return loc->GetText(key, {{tag, value}});
}

// `reason` is written only when the answer is false. The counts are tested before the null search:
// ten cards for nine slots fail, and so do three awarded cards from a box of two. An empty award
// list passes.
bool P_BoxedGachaPanel::CheckBox(const BoxedGachaPanelParams& params, std::string& reason) const {
  const size_t cards = params.BoxContent.size();
  if (cards == 0) {
    reason = "the box holds no card";
  } else if (cards > _gachaCards.size()) {
    reason = "the box holds " + std::to_string(cards) + " cards for " +
             std::to_string(_gachaCards.size()) + " slots";
  } else if (params.AwardedUnits.size() > cards) {
    reason = std::to_string(params.AwardedUnits.size()) + " awarded cards out of a box of " +
             std::to_string(cards);
  } else if (std::any_of(params.BoxContent.begin(), params.BoxContent.end(),
                         [](const auto& u) { return !u; }) ||
             std::any_of(params.AwardedUnits.begin(), params.AwardedUnits.end(),
                         [](const auto& u) { return !u; })) {
    reason = "a card of the box is unknown";
  } else {
    return true;
  }
  return false;
}

// Loads once per panel object; after a failure the flag stays false, so the next Show tries again
// while _animationParams keeps its values. The load is synchronous because Show hands the
// parameters to the cards right after this call.
void P_BoxedGachaPanel::LoadAnimationParams() {
  if (animationParamsLoaded_) return;
  engine::Ref<P_BoxedGachaPanel> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::TextAsset>(kAnimationParamsBundle, kAnimationParamsAsset,
                                     LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<engine::TextAsset>& text) {
        if (!self || !text) return;
        std::string error;
        if (auto params = BoxedGachaAnimationParams::FromJson(text->Text(), &error)) {
          self->_animationParams = *params;
          self->animationParamsLoaded_ = true;
        } else {
          LoggerUtil::LogError(LoggerTags::Gacha, "{0} unreadable: {1}", kAnimationParamsAsset,
                               error);
        }
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Gacha, "{0} missing, the defaults apply: {1}",
                             kAnimationParamsAsset, error.ToString());
      });
}

void P_BoxedGachaPanel::Show(std::shared_ptr<BoxedGachaPanelPresenterParams> popupParameters) {
  AUiPresenter::Show(std::move(popupParameters));
  // A new number for this showing; a reply still under way from an earlier one no longer matches
  // and is ignored.
  ++showing_;
  refused_ = false;
  ending_ = false;
  waitingShown_ = false;
  _hasAlreadyRequestedAdHocStore = false;
  _selectedPositions.clear();
  _selectedPosition = -1;
  _unitToReveal.reset();
  // Everything starts hidden, and each phase shows its own groups when it is reached.
  for (const auto& group : {_hardCurrencyCanvasGroup, _freePullCanvasGroup, _continueCanvasGroup,
                            _backCanvasGroup, _messageCanvasGroup}) {
    SetGroup(group, false);
  }
  const BoxedGachaPanelParams* params = Params() ? Params()->Panel.get() : nullptr;
  std::string reason = "no box";
  if (!params || !CheckBox(*params, reason)) {
    // Nothing is ended or granted: the box stays on the server for the next start.
    LoggerUtil::LogError(LoggerTags::Gacha, "The boxed gacha cannot be shown: {0}", reason);
    // Set before Close, which then leaves the header buttons alone and skips the rating popup, but
    // still runs OnClose so the caller's flow continues.
    refused_ = true;
    Close();
    return;
  }
  // Undone in Close, for every showing that gets past the check above.
  Surroundings([](IBoxedGachaPanelSurroundings& s) { s.SetHeaderButtonsInteractable(false); });
  LoadAnimationParams();
  // A copy, used up from the front as cards are picked. _unitsToGrant is the total the server must
  // confirm and does not shrink with picks.
  _unitsToAward = params->AwardedUnits;
  _unitsToGrant = static_cast<int32_t>(_unitsToAward.size());
  _extraSpinHcPurchaseCount = params->HardCurrencyPurchaseCount;
  _spinPrice = FormulasManager::GetBoxedGachaHCExtraSpin(_extraSpinHcPurchaseCount);
  _freeGachaPull = params->FreeGachaPull;
  _canWatchVideo = params->CanWatchVideo;
  // Earlier picks count only when they name distinct slots of the box, one per awarded card.
  std::vector<int32_t> earlier;
  for (int32_t slot : params->AwardedUnitsUiIndexes) {
    const bool inBox = slot >= 0 && static_cast<size_t>(slot) < params->BoxContent.size();
    // For a box of five with two awarded cards, the picks 3, 3, 7, 1, 0 become 3, 1: the second 3
    // is a duplicate, 7 is outside the box, and 0 comes when both awards are taken.
    if (!inBox || std::find(earlier.begin(), earlier.end(), slot) != earlier.end() ||
        earlier.size() >= params->AwardedUnits.size()) {
      LoggerUtil::LogError(LoggerTags::Gacha, "The boxed gacha's earlier pick {0} is skipped",
                           slot);
      continue;
    }
    earlier.push_back(slot);
  }
  // Written back only after the loop, which walks this same list. AfterShuffle relies on the
  // cleaned list: it is never longer than the awards.
  Params()->Panel->AwardedUnitsUiIndexes = earlier;
  // Earlier picks count as registered from the start, so the server is not waited on for them
  // again.
  _cardsPicked = _unitsGrantedByServer = static_cast<int32_t>(earlier.size());
  _canPayToWin = earlier.size() < params->BoxContent.size();

  std::vector<engine::Ref<P_BoxedGachaCardContainer>> cards;
  _originalAnchoredPositions.clear();
  for (size_t i = 0; i < _gachaCards.size(); ++i) {
    P_BoxedGachaCardContainer* card = _gachaCards[i].Get();
    if (!card) continue;
    const bool used = i < params->BoxContent.size();
    card->GetGameObject().SetActive(used);
    // Read before the shuffle moves anything, and for unused cards as well; OnRecycled puts the
    // cards back there.
    _originalAnchoredPositions.push_back(card->GetCurrentPosition());
    if (!used) continue;
    // Must come before SetInitialState, which takes the starting scale from these parameters.
    card->SetAnimationParams(_animationParams);
    card->Setup(params->BoxContent[i], static_cast<int32_t>(i),
                [this](int32_t slot) { OnCardSelected(slot); });
    card->SetInitialState();
    cards.emplace_back(card);
  }
  // Asked once per showing. Later code only turns this off, after a video was watched or failed.
  _hasVideoAvailable =
      ObjectPool::Get<UC_CheckVideoAvailability>()->IsAvailable(params->AdPlacementIdToShow);
  ReadHardCurrency();
  if (_freePullText) {
    _freePullText->SetText(Text(_freeGachaPull ? "button_free_pulls" : "button_watch_video"));
  }
  // Gets only the cards in use. The callbacks must be in place before PopIn starts the sequence
  // that calls them.
  shuffle_.Setup(std::move(cards), _animationParams,
                 {.onPoppedIn = [this] { OnPoppedIn(); },
                  .onStarted = [this] { OnShuffleStarted(); },
                  .onSkipped = [this] { OnShuffleSkipped(); },
                  .onShuffleOver = [this] { AfterShuffle(); }},
                 BoxSeed(*params));
  shuffle_.PopIn();
  TrackScreen(kScreenName);
  AnimateOnDataLoaded();
}

void P_BoxedGachaPanel::OnContinuePressed() {
  // The continue button first starts the shuffle, then skips it.
  switch (shuffle_.Phase()) {
    case BoxedGachaShuffle::EPhase::WaitingForStart:
      shuffle_.Start();
      break;
    case BoxedGachaShuffle::EPhase::Flipping:
    case BoxedGachaShuffle::EPhase::MovingOut:
    case BoxedGachaShuffle::EPhase::MovingBack:
      shuffle_.Skip();
      break;
    // While the cards still pop in, and once the shuffle is over, a press does nothing.
    default:
      break;
  }
}

// Leaves the old stage before entering the new one, and reports nothing when the stage stays the
// same; nullptr only leaves. Stages are compared by pointer, not by text, so pass the kStage
// constants.
void P_BoxedGachaPanel::ReportStage(const char* stage) {
  if (stage == stage_) return;
  if (stage_) UIManager::OnScreenChanged(stage_, false);
  stage_ = stage;
  if (stage_) UIManager::OnScreenChanged(stage_, true);
}

void P_BoxedGachaPanel::OnPoppedIn() {
  ReportStage(kStageFaceUp);
  if (_messageText) _messageText->SetText(Text("boxed_gacha_touch_to_start"));
  SetGroup(_continueCanvasGroup, true);
  SetGroup(_messageCanvasGroup, true);
}

// The continue group stays shown, because the next press on it skips the shuffle.
void P_BoxedGachaPanel::OnShuffleStarted() {
  ReportStage(kStageShuffle);
  SetGroup(_messageCanvasGroup, false);
  TrackScreen(kPickScreenName);
  market::Play(Sound::MixUnits);
}

// The mixing sound was started for the full shuffle and would otherwise play on over the picking.
void P_BoxedGachaPanel::OnShuffleSkipped() {
  SetGroup(_continueCanvasGroup, false);
  Stop(Sound::MixUnits);
}

void P_BoxedGachaPanel::AfterShuffle() {
  ReportStage(kStagePicking);
  // Hidden here too, since a shuffle that ran to its end never passed through OnShuffleSkipped.
  SetGroup(_continueCanvasGroup, false);
  if (auto bus = Containers::TryResolve<di::SignalBus>()) {
    bus->TryFire(BoxGachaShuffleAnimationEndedSignal{});
  }
  const BoxedGachaPanelParams& params = *Params()->Panel;
  const std::vector<int32_t>& earlier = params.AwardedUnitsUiIndexes;
  const size_t l = earlier.size();
  const bool picksLeft = l < _unitsToAward.size();
  for (const auto& ref : _gachaCards) {
    P_BoxedGachaCardContainer* card = ref.Get();
    if (!card || !card->GetGameObject().ActiveSelf()) continue;
    // Dropped before RotateShowCard below, whose end would call whatever callback the card still
    // holds.
    card->SetOnAnimationStepComplete(nullptr);
    // When every award was picked in an earlier showing, no card can be pressed until an extra
    // pick is won.
    card->SetButtonEnabled(picksLeft);
    const int32_t slot = card->slotPosition();
    auto at = std::find(earlier.begin(), earlier.end(), slot);
    if (at == earlier.end()) continue;
    // The k-th earlier pick holds the k-th awarded card, where it was first revealed.
    const size_t k = static_cast<size_t>(at - earlier.begin());
    // Replaces the unit that Setup placed in this slot, before the flip brings the face into view.
    card->SetUnitCard(_unitsToAward[k], ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
    card->RotateShowCard();
    card->SetButtonEnabled(false);
    card->SetHoverAnimationActive(false);
    _selectedPositions.insert(slot);
  }
  // With awards A, B, C and earlier picks 4 and 0, slot 4 shows A, slot 0 shows B, and only C
  // remains to be picked.
  _unitsToAward.erase(_unitsToAward.begin(),
                      _unitsToAward.begin() + static_cast<std::ptrdiff_t>(l));
  ShowPicksLeft(UnitsLeft());
  SetGroup(_messageCanvasGroup, true);
  UpdateNavigationButtons();
  if (_hoverAnimation) _hoverAnimation->Play();
}

void P_BoxedGachaPanel::ShowPicksLeft(int32_t left) {
  if (_messageText)
    _messageText->SetText(Text("boxed_gacha_picks_left", "amount", std::to_string(left)));
}

void P_BoxedGachaPanel::OnCardSelected(int32_t slot) {
  // Picks count only after the shuffle, once per slot, while an award is left and the panel is not
  // ending.
  if (_unitsToAward.empty() || ending_ || _selectedPositions.contains(slot) ||
      shuffle_.Phase() != BoxedGachaShuffle::EPhase::Over) {
    return;
  }
  if (slot < 0 || static_cast<size_t>(slot) >= _gachaCards.size()) return;
  P_BoxedGachaCardContainer* card = _gachaCards[static_cast<size_t>(slot)].Get();
  if (!card) return;
  _selectedPosition = slot;
  _selectedPositions.insert(slot);
  // The order of picking decides the unit, not the slot: with A and B left, whichever card is
  // pressed first shows A. The face is changed to match before it is turned up.
  _unitToReveal = _unitsToAward.front();
  _unitsToAward.erase(_unitsToAward.begin());
  ++_cardsPicked;
  ShowPicksLeft(UnitsLeft());
  card->SetUnitCard(_unitToReveal, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  // All cards are locked, so one reveal runs at a time; EnableUnrevealedCards unlocks the rest
  // when the flip ends.
  for (const auto& ref : _gachaCards) {
    if (ref) ref->SetButtonEnabled(false);
  }
  engine::Ref<P_BoxedGachaPanel> self(this);
  const uint64_t showing = showing_;
  // The registration and the post-roll run independently and may finish in either order; the
  // counters in OnRegistered and UpdateNavigationButtons cover both cases.
  BoxedGachaPicks::Resolve()->Register(slot, [self, showing] {
    if (self && self->showing_ == showing) self->OnRegistered();
  });
  auto postRoll = ObjectPool::Get<ImprovePostRollPanelParams>();
  // Before and after are the same unit, as a pick reveals a card and does not improve one.
  postRoll->UnitBefore = _unitToReveal;
  postRoll->UnitAfter = _unitToReveal;
  postRoll->EnableHeaderButtonsOnClose = false;
  postRoll->AnimateComponents = true;
  postRoll->ShowResultCard = true;
  postRoll->OnCloseCallback = [self, showing, slot] {
    if (self && self->showing_ == showing) self->OnPostRollClosed(slot);
  };
  if (UIManager* ui = market::Ui()) {
    ui->Show(postRoll);
  } else {
    // Without a UI there is no post-roll to close, so the card flips straight away and picking can
    // continue.
    OnPostRollClosed(slot);
  }
}

// Counts one confirmation. With three cards to grant, the first two calls only count; the third
// lifts the waiting overlay, if it is up, and shows the back button unless the panel is already
// ending.
void P_BoxedGachaPanel::OnRegistered() {
  ++_unitsGrantedByServer;
  if (_unitsGrantedByServer != _unitsToGrant) return;
  if (waitingShown_) {
    HideWaiting();
    waitingShown_ = false;
  }
  if (!ending_) SetGroup(_backCanvasGroup, true);
}

void P_BoxedGachaPanel::OnPostRollClosed(int32_t slot) {
  // The slot needs no range check here, as OnCardSelected made it before passing it on.
  P_BoxedGachaCardContainer* card = _gachaCards[static_cast<size_t>(slot)].Get();
  if (!card) return;
  engine::Ref<P_BoxedGachaPanel> self(this);
  engine::Ref<P_BoxedGachaCardContainer> flipped(card);
  const uint64_t showing = showing_;
  // Set before the flip starts, since the flip's end is what runs it. It removes itself, so no
  // later step of this card unlocks the others again; StepComplete runs a copy, which makes that
  // possible.
  card->SetOnAnimationStepComplete([self, flipped, showing] {
    if (!self || self->showing_ != showing) return;
    if (flipped) {
      flipped->SetOnAnimationStepComplete(nullptr);
      flipped->SetHoverAnimationActive(false);
    }
    self->EnableUnrevealedCards();
    self->TrackScreen(kPickScreenName);
  });
  card->RotateShowCard();
  UpdateNavigationButtons();
}

void P_BoxedGachaPanel::EnableUnrevealedCards() {
  // Only while picks are left: a card turned now would reveal nothing.
  for (const auto& ref : _gachaCards) {
    P_BoxedGachaCardContainer* card = ref.Get();
    if (!card || !card->GetGameObject().ActiveSelf()) continue;
    card->SetButtonEnabled(!_unitsToAward.empty() &&
                           !_selectedPositions.contains(card->slotPosition()));
  }
}

// Decides from the state alone, without touching the panel. With no units left, all registered,
// cards still in the box and only payment allowed, it shows the paid pick and the back button
// together.
BoxedGachaNavigation BoxedGachaNavigation::Decide(const State& s) {
  BoxedGachaNavigation n;
  const bool noneLeft = s.unitsLeft <= 0;
  // The overlay is for a player who has picked everything while confirmations are still due.
  n.waiting = noneLeft && !s.allRegistered;
  // A video needs both permission and an available ad, whereas a free pull needs neither. Either
  // one takes precedence over the paid pick, so the two offers never show together.
  n.freePull =
      !s.boxEmpty && noneLeft && ((s.canWatchVideo && s.hasVideoAvailable) || s.freeGachaPull);
  n.hardCurrency = !s.boxEmpty && !n.freePull && noneLeft && s.canPayToWin;
  // Leaving requires every card to be registered, even when the box is empty.
  n.back = s.allRegistered && (s.boxEmpty || noneLeft);
  return n;
}

void P_BoxedGachaPanel::UpdateNavigationButtons() {
  if (!Params() || !Params()->Panel) return;
  BoxedGachaNavigation::State state;
  state.unitsLeft = UnitsLeft();
  state.allRegistered = _unitsGrantedByServer == _unitsToGrant;
  // Counted from picks, not from awards: a box of five is empty after the fifth pick, and no extra
  // pick is offered then.
  state.boxEmpty = _cardsPicked >= static_cast<int32_t>(Params()->Panel->BoxContent.size());
  state.canWatchVideo = _canWatchVideo;
  state.hasVideoAvailable = _hasVideoAvailable;
  state.freeGachaPull = _freeGachaPull;
  state.canPayToWin = _canPayToWin;
  const BoxedGachaNavigation shown = BoxedGachaNavigation::Decide(state);
  // The flag keeps the overlay from being raised again on each call and tells OnRegistered that it
  // has one to take down.
  if (shown.waiting && !waitingShown_) {
    ShowWaiting();
    waitingShown_ = true;
  }
  if (_hardCurrencyButtonText) {
    _hardCurrencyButtonText->SetText(
        Text("button_buy_spin_hardcurrency", "cost", std::to_string(_spinPrice)));
  }
  if (_freePullText) {
    _freePullText->SetText(Text(_freeGachaPull ? "button_free_pulls" : "button_watch_video"));
  }
  // Once the panel is ending, late updates must not bring a button back.
  SetGroup(_freePullCanvasGroup, shown.freePull && !ending_);
  SetGroup(_hardCurrencyCanvasGroup, shown.hardCurrency && !ending_);
  // With no extra pick on offer and no units left, neither branch applies and the last reported
  // stage stays.
  if ((shown.freePull || shown.hardCurrency) && !ending_) {
    ReportStage(kStageExtraPicks);
  } else if (UnitsLeft() > 0) {
    ReportStage(kStagePicking);
  }
  SetGroup(_backCanvasGroup, shown.back && !ending_);
}

int32_t P_BoxedGachaPanel::HardCurrency() const {
  // The live cached record: currency bought meanwhile (the ad-hoc offer) counts at once.
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
    // Without a cache, the record last read by ReadHardCurrency is used, or 0 if there was none. A
    // cache that fails to answer also gives 0, so the player is sent to the offer and nothing is
    // charged.
    return _playerHardCurrency ? _playerHardCurrency->amount : 0;
  }
  std::shared_ptr<PlayerDataCurrency> hc;
  auto cache = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  if (!cache->GetCurrency(kHardCurrency, hc).IsSuccess() || !hc) return 0;
  return hc->amount;
}

void P_BoxedGachaPanel::ReadHardCurrency() {
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
  std::shared_ptr<PlayerDataCurrency> hc;
  auto cache = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  // A failed read keeps the earlier record.
  if (cache->GetCurrency(kHardCurrency, hc).IsSuccess()) _playerHardCurrency = hc;
}

void P_BoxedGachaPanel::RequestPayment() {
  if (!HardCurrencyShown() || ending_) return;
  // A balance equal to the price is enough: 50 against a price of 50 pays, 49 opens the offer and
  // nothing is charged.
  if (HardCurrency() < _spinPrice) {
    const int32_t price = _spinPrice;
    Surroundings([this, price](IBoxedGachaPanelSurroundings& s) {
      s.ShowAdHocOffer(_hasAlreadyRequestedAdHocStore, price);
    });
    Interaction("Tienda");
    return;
  }
  // Both buttons stay visible but locked while the payment is under way, so it cannot be sent
  // twice and the panel cannot be left.
  SetGroupInteractable(_hardCurrencyCanvasGroup, false);
  SetGroupInteractable(_backCanvasGroup, false);
  engine::Ref<P_BoxedGachaPanel> self(this);
  const uint64_t showing = showing_;
  BoxedGachaPicks::Resolve()->PayHardCurrency(
      _spinPrice, [self, showing](const ExtraBoxedGachaResult& result) {
        if (!self || self->showing_ != showing) return;
        market::Play(Sound::PayGems);
        self->_hasAlreadyRequestedAdHocStore = false;
        self->SetGroupInteractable(self->_hardCurrencyCanvasGroup, true);
        self->SetGroupInteractable(self->_backCanvasGroup, true);
        // The count goes up before the price is worked out, since the price of the next extra pick
        // depends on how many were bought.
        ++self->_extraSpinHcPurchaseCount;
        self->_spinPrice =
            FormulasManager::GetBoxedGachaHCExtraSpin(self->_extraSpinHcPurchaseCount);
        // From here on the server's answer replaces the value Show derived from the earlier picks.
        self->_canPayToWin = result.CanPayToWin;
        self->_canWatchVideo = result.CanWatchVideo;
        // Must come before the calls below, which work from the new units: EnableUnrevealedCards
        // would find nothing to award and keep the cards locked.
        self->AddExtraUnits(result);
        self->ShowPicksLeft(self->UnitsLeft());
        self->UpdateNavigationButtons();
        self->ReadHardCurrency();
        self->EnableUnrevealedCards();
      });
}

// Each unit raises the owed total as well as the list. After three of three were confirmed, one
// extra makes it three of four, so leaving has to wait for the new pick's confirmation. Null units
// are skipped and not counted.
void P_BoxedGachaPanel::AddExtraUnits(const ExtraBoxedGachaResult& result) {
  for (const auto& unit : result.ExtraUnits) {
    if (!unit) continue;
    _unitsToAward.push_back(unit);
    ++_unitsToGrant;
  }
}

void P_BoxedGachaPanel::ShowVideo() {
  if (!FreePullShown() || ending_) return;
  market::Play(Sound::FreeRouletteButton);
  Interaction("Anuncio");
  SetGroupInteractable(_freePullCanvasGroup, false);
  SetGroupInteractable(_backCanvasGroup, false);
  // This overlay is not recorded in waitingShown_; the two callbacks below take it down
  // themselves.
  ShowWaiting();
  engine::Ref<P_BoxedGachaPanel> self(this);
  const uint64_t showing = showing_;
  BoxedGachaPicks::Resolve()->WatchVideo(
      Params()->Panel->AdPlacementIdToShow,
      [self, showing](const ExtraBoxedGachaResult& result) {
        // Done before the showing check, because the overlay belongs to the whole UI and must go
        // even if this panel has been closed or reused.
        HideWaiting();
        if (!self || self->showing_ != showing) return;
        // Undoes the lock from above; UpdateNavigationButtons at the end then decides whether the
        // back button really stays.
        self->SetGroup(self->_backCanvasGroup, true);
        self->_hasVideoAvailable = false;
        self->_canPayToWin = result.CanPayToWin;
        self->_canWatchVideo = result.CanWatchVideo;
        self->_freeGachaPull = result.FreeGachaPull;
        self->AddExtraUnits(result);
        self->ShowPicksLeft(self->UnitsLeft());
        self->EnableUnrevealedCards();
        self->UpdateNavigationButtons();
      },
      [self, showing](const ZqError& error) {
        HideWaiting();
        if (!self || self->showing_ != showing) return;
        self->SetGroup(self->_backCanvasGroup, true);
        LoggerUtil::LogError(LoggerTags::Server, "The boxed gacha's video pick failed: {0}",
                             error.ToString());
        // After a failure no further video is offered in this showing and the paid pick is allowed
        // instead, so the player can still go on.
        self->_canWatchVideo = false;
        self->_hasVideoAvailable = false;
        self->_canPayToWin = true;
        // Zero is right here: the free pick is offered only when no units are left, and a failed
        // video adds none.
        self->ShowPicksLeft(0);
        auto popup = ObjectPool::Get<Generic1ButtonPopupParams>();
        popup->Title = self->Text("error_popup_title");
        popup->Message = self->Text("error_popup_videoFailed_description");
        popup->ButtonText = self->Text("common_button_ok");
        popup->ButtonCallback = [] {};
        // The buttons are brought up to date when the popup closes; without a UI this happens at
        // once, below.
        popup->ButtonCloseCallback = [self, showing] {
          if (self && self->showing_ == showing) self->UpdateNavigationButtons();
        };
        if (UIManager* ui = market::Ui()) {
          ui->Show(popup);
        } else {
          self->UpdateNavigationButtons();
        }
      });
}

void P_BoxedGachaPanel::OnBackButtonClicked() {
  if (!_unitsToAward.empty() || ending_ || !BackShown()) return;
  // Set before End is called, so a second press is ignored and a late reply cannot show the
  // buttons again.
  ending_ = true;
  market::Play(Sound::Button);
  SetGroup(_backCanvasGroup, false);
  SetGroup(_hardCurrencyCanvasGroup, false);
  SetGroup(_freePullCanvasGroup, false);
  engine::Ref<P_BoxedGachaPanel> self(this);
  const uint64_t showing = showing_;
  // The panel closes only when End calls back, and only if it is still the same showing.
  BoxedGachaPicks::Resolve()->End([self, showing] {
    if (self && self->showing_ == showing) self->Close();
  });
}

void P_BoxedGachaPanel::Close() {
  // Makes a second call harmless: OnClose runs once per showing.
  if (!IsShown()) return;
  ReportStage(nullptr);
  // Copied out, so running it does not depend on the parameters outliving the call.
  std::function<void()> onClose;
  if (Params() && Params()->Panel) onClose = Params()->Panel->OnClose;
  // A refused box returned from Show before the header buttons were disabled, so there is nothing
  // to restore.
  if (!refused_) {
    Surroundings([](IBoxedGachaPanelSurroundings& s) { s.SetHeaderButtonsInteractable(true); });
  }
  if (onClose) onClose();
  if (!refused_) {
    if (UIManager* ui = market::Ui()) {
      ShowRateMyAppIfDue([ui] { ui->Show(ObjectPool::Get<RateMyAppPopUpParams>()); });
    }
  }
  AUiPresenter::Close();
}

void P_BoxedGachaPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  ReportStage(nullptr);
  // Also changed here, so a reply that arrives while the panel waits in the pool finds no matching
  // showing.
  ++showing_;
  // The shuffle stops before the cards are put back, or a running move could pull them away from
  // their resting places.
  shuffle_.Reset();
  if (_hoverAnimation) _hoverAnimation->Stop();
  _unitsToAward.clear();
  _unitToReveal.reset();
  size_t i = 0;
  for (const auto& ref : _gachaCards) {
    P_BoxedGachaCardContainer* card = ref.Get();
    if (card && i < _originalAnchoredPositions.size()) {
      card->Clear();
      card->RemoveUnit();
      card->SetPosition(_originalAnchoredPositions[i]);
    }
    ++i;
  }
}

// A group that is visible but locked by SetGroupInteractable counts as not shown.
bool P_BoxedGachaPanel::IsShownGroup(const engine::Ref<engine::CanvasGroup>& group) const {
  return group && group->Alpha() > 0.f && group->Interactable();
}

void P_BoxedGachaPanel::SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown) {
  if (!group) return;
  group->SetAlpha(shown ? 1.f : 0.f);
  group->SetInteractable(shown);
  group->SetBlocksRaycasts(shown);
}

// Leaves the alpha alone: the button stays in view while a request runs but takes no presses.
void P_BoxedGachaPanel::SetGroupInteractable(const engine::Ref<engine::CanvasGroup>& group,
                                             bool interactable) {
  if (!group) return;
  group->SetInteractable(interactable);
  group->SetBlocksRaycasts(interactable);
}

void P_BoxedGachaPanel::TrackScreen(const std::string& name) {
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute(name, "");
  }
}

std::string P_BoxedGachaPanel::MessageText() const {
  return _messageText ? _messageText->Text() : std::string();
}
std::string P_BoxedGachaPanel::HardCurrencyText() const {
  return _hardCurrencyButtonText ? _hardCurrencyButtonText->Text() : std::string();
}
std::string P_BoxedGachaPanel::FreePullText() const {
  return _freePullText ? _freePullText->Text() : std::string();
}

void RegisterBoxedGachaComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // The panel's name stands for the whole set, so repeated calls register nothing twice.
  if (registry.Find("P_BoxedGachaPanel") != nullptr) return;
  registry.Register<P_BoxedGachaPanel>("P_BoxedGachaPanel");
  registry.Register<P_BoxedGachaCardContainer>("P_BoxedGachaCardContainer");
  // Close may show the rating popup, so its components are registered along with the panel's.
  RegisterRateMyAppComponents();
}

}  // namespace zq
