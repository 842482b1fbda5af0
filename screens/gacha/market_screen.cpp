/*
 * Builds the market's cards from pooled templates and reports once when the screen is ready to
 * open. Setup discards the previous pools, loads the templates, requests the gacha list and starts
 * the coins bar and the wheel; each part sets its own flag and calls CheckSetupComplete, which
 * fires the stored callback after the last one. Answers may arrive late, so they carry the setup_
 * count they were started under and are dropped when it has moved on. After that the show and hide
 * events drive the tab selector, the coins bar and the tiered entries.
 */
#include "screens/gacha/market_screen.h"

#include "backend/assets/uc_load_asset.h"
#include "economy/gacha/uc_get_gachas.h"
#include "economy/gacha/uc_show_premium_gacha_info.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "frame/time/i_server_time_system.h"
#include "screens/gacha/gacha_card_premium.h"
#include "screens/gacha/market_ui.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {
// Loads one card template synchronously; a failure goes to the fatal error handler.
template <class T>
std::shared_ptr<T> LoadTemplate(const char* bundle, const char* asset) {
  // A bundle not open yet answers after this call has returned: the answer lands in a slot of
  // its own, never in this frame's stack, and the template is missing for this set-up.
  auto loaded = std::make_shared<std::shared_ptr<T>>();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous)
      .OnSuccess([loaded](const std::shared_ptr<T>& t) { *loaded = t; })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  return *loaded;
}
}  // namespace

bool P_Gacha::HasEnded(const Server::Schedule& window) {
  // Only 0 to 0 means no window; a window with a start and an end of 0 counts as ended.
  if (window.start == 0 && window.end == 0) return false;
  base::TimePoint now = base::UtcNow();
  // Without a registered server clock the local UTC time decides.
  if (UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    now = UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
  }
  // The end itself is already outside: with a window of 1000 to 5000, 4999 is still open and 5000
  // has ended.
  return base::ToUnixMillis(now) >= window.end;
}

const char* P_Gacha::ScreenName(ETabNames tab) {
  switch (tab) {
    case ETabNames::Gacha_Standard:
      return "Mercado_General";
    case ETabNames::Gacha_Tiered:
      return "Mercado_Traspasos";
    case ETabNames::Gacha_RedeemCode:
      return "Mercado_Promos";
    // For other tabs OnTabSelected still dispatches telemetry but sends no screen tracking.
    default:
      return nullptr;
  }
}

// Can run again on the same screen. The flags, entries and pools of the last run are cleared
// before anything new starts, because the parts below may finish inside their own calls. The wheel
// comes last, so even when every part answers at once the callback cannot fire before the rest of
// this method has run.
void P_Gacha::Setup(std::function<void()> pOnSetupCompleteCallback) {
  StopRoutine();
  // Callbacks still pending from an earlier Setup hold the old number and fail their comparison
  // from here on.
  ++setup_;
  _tieredGachaEntries.clear();
  _currencyBarSetupComplete = false;
  _gachasSetupComplete = false;
  _rouletteSetupComplete = false;
  gachasRequested_ = false;
  _onSetupComplete = std::move(pOnSetupCompleteCallback);
  RecyclePools();
  _premiumGachaPoolHelper = ObjectPool::Get<PremiumGachaPoolHelper>();
  _dailyGachaPoolHelper = ObjectPool::Get<PrefabPoolHelper<P_TimedGachaItem>>();
  _timedGachaPoolHelper = ObjectPool::Get<PrefabPoolHelper<P_TimedGachaItem>>();
  _tieredGachaPoolHelper = ObjectPool::Get<PrefabPoolHelper<TieredGachaEntry>>();
  _redeemPoolHelper = ObjectPool::Get<PrefabPoolHelper<P_RedeemCodeItem>>();
  LoadTemplates();
  if (_gachaTypeSelector) {
    engine::Ref<P_Gacha> self(this);
    _gachaTypeSelector->Setup([self](ETabNames tab) {
      if (self) self->OnTabSelected(tab);
    });
  }
  const uint64_t setup = setup_;
  engine::Ref<P_Gacha> self(this);
  auto barDone = [self, setup] {
    if (!self || self->setup_ != setup) return;
    self->_currencyBarSetupComplete = true;
    self->CheckSetupComplete();
  };
  if (_currencyBar) {
    _currencyBar->Setup(barDone);
  } else {
    // With no bar assigned this part counts as done; otherwise its flag would hold back the
    // callback for good.
    barDone();
  }
  PrewarmRoulette();
}

void P_Gacha::LoadTemplates() {
  // Each template is stored in templates_ before its pool gets the raw pointer, since the pool is
  // handed no ownership. The request is tried after each gacha template, and the one that
  // completes the set sends it.
  if (auto premium = LoadTemplate<PremiumGachaView>("ui", "PremiumGachaItem")) {
    templates_.push_back(premium);
    _premiumGachaPoolHelper->RegisterPrefab(premium.get());
    RequestGachasWhenReady();
  }
  if (auto daily = LoadTemplate<P_TimedGachaItem>("ui", "DailyGachaItem")) {
    templates_.push_back(daily);
    _dailyGachaPoolHelper->RegisterPrefab(daily.get());
    RequestGachasWhenReady();
  }
  if (auto timed = LoadTemplate<P_TimedGachaItem>("ui", "TimedGachaItem")) {
    templates_.push_back(timed);
    _timedGachaPoolHelper->RegisterPrefab(timed.get());
    RequestGachasWhenReady();
  }
  if (auto tiered = LoadTemplate<TieredGachaEntry>("ui_tiered_gacha", "TieredEntry")) {
    templates_.push_back(tiered);
    _tieredGachaPoolHelper->RegisterPrefab(tiered.get());
    RequestGachasWhenReady();
  }
  // The redeem item does not depend on the gacha list, so its template is not among those the
  // request waits for, and its single instance is made right here.
  if (auto redeem = LoadTemplate<P_RedeemCodeItem>("ui", "RedeemCodeItem")) {
    templates_.push_back(redeem);
    _redeemPoolHelper->RegisterPrefab(redeem.get());
    redeemItem_ = _redeemPoolHelper->GetNewInstance(_redeemCodeItemsContainer.Get());
  }
}

void P_Gacha::RequestGachasWhenReady() {
  // Cards can be of four kinds in one list, so all four pools need a prefab before the list may
  // arrive. The flag limits this to one request per Setup.
  if (gachasRequested_ || !_premiumGachaPoolHelper->HasPrefab() ||
      !_dailyGachaPoolHelper->HasPrefab() || !_timedGachaPoolHelper->HasPrefab() ||
      !_tieredGachaPoolHelper->HasPrefab()) {
    return;
  }
  // Set before the call, so an answer that arrives inside GetGachas already finds the request
  // marked.
  gachasRequested_ = true;
  const uint64_t setup = setup_;
  engine::Ref<P_Gacha> self(this);
  ObjectPool::Get<UC_GetGachas>()
      ->GetGachas()
      .OnSuccess([self, setup](const std::vector<Server::RewardInfo>& gachas) {
        if (self && self->setup_ == setup) self->BuildCards(gachas);
      })
      .OnFail([self, setup](const ZqError& error) {
        // The error is logged even for an outdated setup; only the state change below is limited
        // to the current one.
        GeneralUtils::DefaultErrorLogger(error);
        if (!self || self->setup_ != setup) return;
        // A failed read still completes this part, so the screen is not kept waiting for cards.
        self->_gachasSetupComplete = true;
        self->CheckSetupComplete();
      });
}

// Takes the list by value because the routine keeps it in pending_ across frames. The first entry
// is built at once and the rest one per update: with three gachas, one is built here and two in
// later BetterUpdate calls.
void P_Gacha::BuildCards(std::vector<Server::RewardInfo> gachas) {
  StopRoutine();
  // Pools without templates build nothing; the list is still walked one entry a frame.
  if (!_premiumGachaPoolHelper) _premiumGachaPoolHelper = ObjectPool::Get<PremiumGachaPoolHelper>();
  if (!_dailyGachaPoolHelper) {
    _dailyGachaPoolHelper = ObjectPool::Get<PrefabPoolHelper<P_TimedGachaItem>>();
  }
  if (!_timedGachaPoolHelper) {
    _timedGachaPoolHelper = ObjectPool::Get<PrefabPoolHelper<P_TimedGachaItem>>();
  }
  if (!_tieredGachaPoolHelper) {
    _tieredGachaPoolHelper = ObjectPool::Get<PrefabPoolHelper<TieredGachaEntry>>();
  }
  pending_ = std::move(gachas);
  next_ = 0;
  StepCards();
  // Setup cleared this flag, so true here means the first step used up the list, as with zero or
  // one entry, and no update trigger is needed.
  if (_gachasSetupComplete) return;
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    // The system is given a plain pointer, not a Ref, so each end of the routine has to go through
    // StopRoutine.
    callbacks->AddUpdateTrigger(this, true);
    routineRunning_ = true;
  } else {
    // No frames to spread them over: the rest at once.
    while (!_gachasSetupComplete) StepCards();
  }
}

void P_Gacha::BetterUpdate() {
  if (routineRunning_) StepCards();
}

void P_Gacha::StepCards() {
  // An entry that BuildCard skips still uses up its step, so bad data cannot stall the routine.
  if (next_ < pending_.size()) BuildCard(pending_[next_++]);
  // The step that builds the last entry also finishes the routine, and an empty list finishes on
  // its first step.
  if (next_ < pending_.size()) return;
  StopRoutine();
  pending_.clear();
  next_ = 0;
  _gachasSetupComplete = true;
  CheckSetupComplete();
}

void P_Gacha::StopRoutine() {
  // Makes the call harmless when no routine runs, as on the first Setup or when a short list ends
  // before a trigger was added.
  if (!routineRunning_) return;
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->RemoveUpdateTrigger(this);
  }
  routineRunning_ = false;
}

// Turns one list entry into a card from the pool of its type. An entry whose data cannot be read
// is logged and left out without affecting the others, and unknown types are ignored.
void P_Gacha::BuildCard(const Server::RewardInfo& gacha) {
  if (!_premiumGachaPoolHelper || !_dailyGachaPoolHelper || !_timedGachaPoolHelper ||
      !_tieredGachaPoolHelper) {
    return;  // not set up: no pools to build the cards from
  }
  auto skip = [&gacha](const auto& error) {
    LoggerUtil::LogError(LoggerTags::Gacha, "Gacha of type " +
                                                std::to_string(static_cast<int32_t>(gacha.type)) +
                                                " skipped: " + error.ToString());
  };
  switch (gacha.type) {
    case Server::ERewardType::PREMIUM_GACHA: {
      auto info = gacha.ReadDataAs<Server::PremiumGachaInfo>();
      if (!info.Ok()) return skip(info.Error());
      // Premium cards are not made here: the use case gets the pool and the container, and without
      // a binding for it the entry produces no card.
      if (auto init = Containers::TryResolve<IUC_InitPremiumGachaInfo>()) {
        init->Init(*info, _premiumGachaPoolHelper, _gachaItemsContainer.Get());
      }
      return;
    }
    case Server::ERewardType::DAILY_GACHA:
    case Server::ERewardType::TIMED_GACHA: {
      auto info = gacha.ReadDataAs<Server::TimedGachaInfo>();
      if (!info.Ok()) return skip(info.Error());
      // Both types share one data format and one container; only the pool, and so the template,
      // differs.
      auto& pool = gacha.type == Server::ERewardType::DAILY_GACHA ? _dailyGachaPoolHelper
                                                                  : _timedGachaPoolHelper;
      if (P_TimedGachaItem* card = pool->GetNewInstance(_gachaItemsContainer.Get())) {
        card->SetInfo(*info);
      }
      return;
    }
    case Server::ERewardType::TIERED_GACHA: {
      auto info = gacha.ReadDataAs<Server::TieredGachaInfo>();
      if (!info.Ok()) return skip(info.Error());
      if (HasEnded(info->time)) {
        // The server refuses an ended window: its contracts could only fail.
        LoggerUtil::Log(LoggerTags::Gacha, "Tiered gacha '" + info->gachaId + "' has ended");
        return;
      }
      TieredGachaEntry* entry = _tieredGachaPoolHelper->GetNewInstance(_tieredGachaContainer.Get());
      if (!entry) return;
      // Kept so that OnBeginHide can close the entry's contracts.
      _tieredGachaEntries.emplace_back(entry);
      entry->SetInfo(*info);
      // A Ref is captured instead of this, so an entry that outlives the screen calls nothing.
      engine::Ref<P_Gacha> self(this);
      entry->OnGachaSelected.Add([self](TieredGachaEntry& selected) {
        if (self) self->OnGachaSelectedHandler(selected);
      });
      return;
    }
    default:
      return;
  }
}

void P_Gacha::PrewarmRoulette() {
  // The wheel is warmed once per screen object, not per Setup; later runs pass straight through.
  if (_isRouletteInitialized) {
    _rouletteSetupComplete = true;
    CheckSetupComplete();
    return;
  }
  const uint64_t setup = setup_;
  engine::Ref<P_Gacha> self(this);
  auto params = std::make_shared<RouletteScreenParams>();
  params->ToSetup = [] {};
  // Not tied to the setup count: a wheel shown for an earlier Setup is just as warm for the next
  // one.
  params->OnShow = [self] {
    if (self) self->_isRouletteInitialized = true;
  };
  // The part is done only when the wheel has closed again, not when it appears.
  params->OnClose = [self, setup] {
    if (!self || self->setup_ != setup) return;
    self->_rouletteSetupComplete = true;
    self->CheckSetupComplete();
  };
  // Checked beforehand because ShowRoulette would only return false and OnClose would never be
  // called.
  if (!Containers::TryResolve<IShowRouletteScreen>()) {
    // Nothing to pre-warm: the first gacha opened loads the wheel itself.
    _rouletteSetupComplete = true;
    CheckSetupComplete();
    return;
  }
  market::ShowRoulette(params);
}

void P_Gacha::CheckSetupComplete() {
  if (!_gachasSetupComplete || !_currencyBarSetupComplete || !_rouletteSetupComplete) return;
  if (!_onSetupComplete) return;
  // The callback is taken out of the member before it runs. It therefore fires once per Setup, and
  // if it calls Setup itself, the new callback stored there is not erased afterwards.
  auto callback = std::move(_onSetupComplete);
  _onSetupComplete = nullptr;
  callback();
}

void P_Gacha::OnGachaSelectedHandler(TieredGachaEntry& entry) {
  // Selecting the same entry again leaves it as it is; only a different, still living one is
  // closed.
  if (_currentGachaSelected && _currentGachaSelected.Get() != &entry) {
    _currentGachaSelected->ForceCloseContracts(false);
  }
  _currentGachaSelected = &entry;
}

void P_Gacha::OnTabSelected(ETabNames tab) {
  // Selections made while the screen is hidden, such as the reset in OnBeginHide, are not player
  // choices and must not reach sound or tracking.
  if (!_isScreenShown) return;
  if (_canTabSoundBePlayed) market::Play(Sound::Button);
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(PlayerMarketSectionsTelemetryEvent(tab));
  }
  if (const char* name = ScreenName(tab)) market::SendScreenTracking(name);
}

void P_Gacha::OnBeginShow(int pSectionIndex) {
  AScreen::OnBeginShow(pSectionIndex);
  // Set before the selector is shown, so the tab it selects again is reported as a section visit.
  _isScreenShown = true;
  if (_gachaTypeSelector) _gachaTypeSelector->Show();
  _currentGachaSelected.Reset();
  // Enabled only after the selector's Show, which keeps that automatic selection silent.
  _canTabSoundBePlayed = true;
  if (_generalGachasScrollRect) _generalGachasScrollRect->SetVerticalNormalizedPosition(1.f);
}

void P_Gacha::OnEndShow() {
  AScreen::OnEndShow();
  if (_currencyBar) _currencyBar->Show(false, nullptr);
}

// Closes everything for the next visit. The two flags are cleared before ResetSelection, since
// forcing the first tab can come back through OnTabSelected and would otherwise count as a visit.
void P_Gacha::OnBeginHide() {
  AScreen::OnBeginHide();
  _isScreenShown = false;
  _canTabSoundBePlayed = false;
  if (_currencyBar) _currencyBar->Hide(false, nullptr);
  for (const auto& entry : _tieredGachaEntries) {
    if (entry) entry->ForceCloseContracts(true);
  }
  if (_gachaTypeSelector) _gachaTypeSelector->ResetSelection();
}

void P_Gacha::OnEndHide() {
  AScreen::OnEndHide();
  // The pages stay up until the hide has ended and only then fade out.
  if (_gachaTypeSelector) _gachaTypeSelector->Hide();
}

// The pools take back their instances first and the templates are released last, because the pools
// hold raw pointers to them. The common base pointer lets one loop handle the different pool
// types; pools not yet created are null and skipped.
void P_Gacha::RecyclePools() {
  for (auto* pool : std::initializer_list<PoolableClass*>{
           _premiumGachaPoolHelper.get(), _dailyGachaPoolHelper.get(), _timedGachaPoolHelper.get(),
           _tieredGachaPoolHelper.get(), _redeemPoolHelper.get()}) {
    if (pool) pool->ForceRecycle();
  }
  _premiumGachaPoolHelper.reset();
  _dailyGachaPoolHelper.reset();
  _timedGachaPoolHelper.reset();
  _tieredGachaPoolHelper.reset();
  _redeemPoolHelper.reset();
  redeemItem_.Reset();
  templates_.clear();
}

void P_Gacha::OnSceneExit() {
  // The routine stops before the pools go, so no further update tries to build a card from them.
  StopRoutine();
  RecyclePools();
  _tieredGachaEntries.clear();
  _currentGachaSelected.Reset();
  if (_currencyBar) _currencyBar->Clear();
  AScreen::OnSceneExit();
}

void P_Gacha::OnDestroy() {
  // Removes the plain pointer held by the update system, which would otherwise dangle after
  // destruction.
  StopRoutine();
}

}  // namespace zq
