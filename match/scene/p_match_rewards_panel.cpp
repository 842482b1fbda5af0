/*
 * Walks a player through match rewards in steps, each started by a callback of the one before.
 * Showing the panel loads three templates, and every load that completes calls TryPopulateRewards,
 * which fills in whatever its templates allow. The end of the experience fill turns next on; a
 * press then flies the currencies, and the last flight to end chooses between a page of extras and
 * closing. The flags _populated, _unitsPopulated, _showsExtras and _hasExtra hold the position in
 * that sequence, so they must be reset before loading starts. Containers and cards come from the
 * object pool and go back to it on a page change or on recycling.
 */
#include "match/scene/p_match_rewards_panel.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/currencies/uc_update_currency_with_animation.h"
#include "economy/progression/uc_set_user_progression.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/p_home_scene.h"
#include "ui/cards/unit_layout_helper.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// Starts the sound, or stops it when play is false. Without a registered audio service the call
// does nothing, so callers need no check of their own.
void PlaySound(Sound sound, bool play = true) {
  auto audio = Containers::TryResolve<IAudio>();
  if (!audio) return;
  if (play) {
    audio->PlaySound(sound);
  } else {
    audio->StopSound(sound);
  }
}

// Ids other than the two tested share the item icon, so a new currency still gets a picture. The
// pointers are to string literals and stay valid.
const char* CurrencyIcon(const std::string& id) {
  if (id == "CR") return "ui/RewardCoin.svg";
  if (id == "HC") return "ui/RewardGem.svg";
  return "ui/RewardItem.svg";
}

}  // namespace

// --- the containers

void P_MatchRewardCurrencyContainer::Show(const Server::Currency& currency) {
  // The base is told not to start particles on recycling: the panel starts the flight itself
  // through ShowParticles, and a page change recycles these containers too.
  AP_RewardCurrencyContainer::Show(currency, /*instantiateCurrencyCard=*/false,
                                   /*showParticlesOnRecycle=*/false, CurrenciesPrefabsLibrary{});
  if (icon) icon->SetSprite({.name = CurrencyIcon(currency.Id), .size = {160, 160}});
  if (amountText) amountText->SetText("+" + std::to_string(currency.Amount));
}

// Fills the slot in two steps: the name at once, the card when its template is there. The unit is
// stored first because OnUnitLayoutLoaded reads it from _unitInfo, not from an argument.
void P_MatchRewardUnitContainer::Show(const std::shared_ptr<Unit>& unit) {
  _unitInfo = unit;
  if (description && unit) description->SetText(unit->name + " " + unit->surname);
  PlaySound(Sound::ItemEntering);
  // The template outlives recycling, so a reused container places its card here without another
  // load.
  if (_cardTemplate) {
    OnUnitLayoutLoaded(_cardTemplate);
    return;
  }
  engine::Ref<P_MatchRewardUnitContainer> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_UnitLayout>(
          UnitLayoutHelper::kBundle,
          UnitLayoutHelper::GetPrefabName(ELayoutViewSize::MEDIUM, ELayoutViewType::STANDARD),
          LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<P_UnitLayout>& layout) {
        // The load can finish after the component is gone, hence the test of the reference before
        // its members are touched.
        if (!self) return;
        self->_cardTemplate = layout;
        self->OnUnitLayoutLoaded(layout);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_MatchRewardUnitContainer::OnUnitLayoutLoaded(const std::shared_ptr<P_UnitLayout>& layout) {
  // Recycled, or shown again, before the template came: nothing to place for that showing.
  if (!_unitInfo || !layout || _card != nullptr) return;
  engine::GameObject* parent = container ? container.Get() : &GetGameObject();
  _card = ObjectPool::Get<P_UnitLayout>(*layout, parent);
  if (_card == nullptr) return;
  _card->SetUnit(_unitInfo, ELayoutViewSize::MEDIUM);
  // The card keeps its proportions inside the slot the template gives it.
  auto* slot = parent->GetComponent<engine::RectTransform>();
  auto* card = _card->GetGameObject().GetComponent<engine::RectTransform>();
  if (slot != nullptr && card != nullptr) {
    const engine::Vector2 room = slot->SizeDelta();
    const engine::Vector2 size = card->SizeDelta();
    if (size.x > 0 && size.y > 0 && room.x > 0 && room.y > 0) {
      // The smaller ratio makes the card fit in both directions. A slot of 300 x 400 and a card of
      // 200 x 400 give 1.5 and 1.0, so k is 1.0; taking 1.5 would make the card 600 high. The size
      // test above keeps a zero size out of the division.
      const float k = std::min(room.x / size.x, room.y / size.y);
      card->SetLocalScale({k, k, 1});
    }
    card->SetAnchoredPosition({0, 0});
  }
}

// The card is a pooled object of its own and goes back separately. Clearing _card and _unitInfo
// lets the next Show place a new card and makes a late template load do nothing.
void P_MatchRewardUnitContainer::OnRecycled() {
  if (_card != nullptr) ObjectPool::Recycle(_card);
  _card = nullptr;
  _unitInfo.reset();
}

// --- the panel

void P_MatchRewardsPanel::Awake() {
  AUiPresenter::Awake();
  // Listeners are added once per instance, so another Awake does not make one press run its action
  // twice.
  if (_listening) return;
  _listening = true;
  engine::Ref<P_MatchRewardsPanel> self(this);
  if (nextButton) {
    nextButton->AddListener(base::Callback<void()>([self] {
      if (self) self->OnNextPressed();
    }));
  }
  if (skipButton) {
    skipButton->AddListener(base::Callback<void()>([self] {
      if (self) self->SkipXpIncrease();
    }));
  }
}

bool P_MatchRewardsPanel::HasExtraRewards(const MatchRewardsPanelParams& params) {
  return !params.ExtraCurrencies.empty() || params.ExtraXp > 0 || !params.ExtraUnits.empty();
}

void P_MatchRewardsPanel::Show(std::shared_ptr<P_MatchRewardsPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr) return;
  // This flag is static and so outlives the panel; OnRecycled sets it back to true, not Close.
  DS_Cache_PlayerCurrencies::CanSync = false;
  SetupButtons();
  ResetVariables();
  _hasExtra = HasExtraRewards(params->Data);
  // Both flags must be cleared before LoadAssets: on a reused panel the templates are already
  // held, and the rewards are filled in during that very call.
  _populated = false;
  _unitsPopulated = false;
  // The league block takes its data before the rewards arrive: the templates may load at once,
  // and the fans bar starts with them.
  SetLeagueMatchData();
  LoadAssets();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(
        params->Data.LeagueRewardViewData.IsVisible ? "ResumenPartido" : "Recompensa_Partido", "");
  }
  if (gachaCoinsBar) {
    gachaCoinsBar->Setup(nullptr);
    gachaCoinsBar->Show(/*pInstant=*/true, nullptr);
  }
}

void P_MatchRewardsPanel::SetLeagueMatchData() {
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr || !_leagueView) return;
  _leagueView->SetData(params->Data.LeagueRewardViewData);
}

// The fans bar fills once the rewards are on screen, with the bar sound while it runs.
void P_MatchRewardsPanel::AnimateLeagueProgressBar() {
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr || !_leagueView) return;
  const LeagueMatchRewardViewData& league = params->Data.LeagueRewardViewData;
  // Without a gain no animation is started, so the sound must not start either: only the
  // animation's callback stops it here.
  if (!league.IsVisible || league.FansGain <= 0.f) return;
  PlaySound(Sound::IncreaseBarLevel);
  _leagueView->UpdateGainsAndStartProgressBarAnimation(
      [] { PlaySound(Sound::IncreaseBarLevel, false); });
}

void P_MatchRewardsPanel::SetHeaderButtonsInteractable(bool interactable) {
  if (auto* home = UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>()) {
    home->SetHeaderButtonsInteractable(interactable);
  }
}

// Keeps the state in _nextInteractable as well as in the button, so OnNextPressed can refuse a
// press by itself and the state exists even without a button.
void P_MatchRewardsPanel::SetNextInteractable(bool interactable) {
  _nextInteractable = interactable;
  if (nextButton) nextButton->SetIsInteractable(interactable);
}

void P_MatchRewardsPanel::SetupButtons() {
  SetHeaderButtonsInteractable(false);
  if (skipButton) skipButton->SetEnabled(true);
  SetNextInteractable(false);
}

// Resets the counters and the title for a new showing. The lists of all containers are left alone,
// because their entries must be recycled, not just forgotten; ClearRewardContainers does that.
void P_MatchRewardsPanel::ResetVariables() {
  _activeCurrencyContainers.clear();
  _extraRewardShownCount = 0;
  _numOfActiveCurrencyParticles = 0;
  _showsExtras = false;
  if (titleCanvasGroup) titleCanvasGroup->SetAlpha(0.0f);
}

// Loads one template into the member that slot points to, so one routine serves three types. A
// filled slot returns at once without calling TryPopulateRewards; LoadAssets makes up for that
// with its own call at the end.
template <class T>
void P_MatchRewardsPanel::LoadTemplate(const char* bundle, const char* asset,
                                       std::shared_ptr<T> P_MatchRewardsPanel::*slot) {
  if (this->*slot) return;
  engine::Ref<P_MatchRewardsPanel> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<T>(bundle, asset, LoadingAssetType::Synchronous)
      .OnSuccess([self, slot](const std::shared_ptr<T>& loaded) {
        if (!self) return;
        (self.Get()->*slot) = loaded;
        self->TryPopulateRewards();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_MatchRewardsPanel::LoadAssets() {
  LoadTemplate<P_MatchRewardUnitContainer>("units", "MatchRewardUnitContainer",
                                           &P_MatchRewardsPanel::_unitTemplate);
  LoadTemplate<P_MatchRewardCurrencyContainer>("ui", "MatchRewardCurrencyContainer",
                                               &P_MatchRewardsPanel::_currencyTemplate);
  LoadTemplate<P_PlayerProfileXp>("ui", "PlayerProfileXp", &P_MatchRewardsPanel::_profileTemplate);
  // Needed when all three slots were filled by an earlier showing: no load runs then, and nothing
  // else would fill the panel.
  TryPopulateRewards();
}

// May be called any number of times; each block runs once per showing. If the currency and
// experience templates come first, the first block runs and a later call adds only the units. A
// load that ends while the panel is not shown changes nothing.
void P_MatchRewardsPanel::TryPopulateRewards() {
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr || !IsShown()) return;
  // The currencies and the experience block come with the panel's own bundle; the unit cards'
  // bundle may arrive later.
  if (!_populated && _currencyTemplate && _profileTemplate) {
    // Set before the work, so that a nested call cannot fill the panel twice.
    _populated = true;
    PopulateCurrencyRewards(params->Data.Currencies);
    PopulateXpReward();
    AnimateOnDataLoaded();
    AnimateLeagueProgressBar();
  }
  // Once extras are on screen, a late unit template must not put the match's ordinary units among
  // them.
  if (_populated && !_unitsPopulated && _unitTemplate && !_showsExtras) {
    _unitsPopulated = true;
    PopulateUnitRewards(params->Data.Units);
  }
}

// Serves both the first rewards and the pages of extras. It reads _currencyTemplate unchecked, so
// callers must come after it has loaded. A container the pool cannot give is skipped and is not
// counted as a flight later.
void P_MatchRewardsPanel::PopulateCurrencyRewards(const std::vector<Server::Currency>& currencies) {
  engine::GameObject* parent = rewardContainer ? rewardContainer.Get() : &GetGameObject();
  for (const Server::Currency& currency : currencies) {
    auto* container = ObjectPool::Get<P_MatchRewardCurrencyContainer>(*_currencyTemplate, parent);
    if (container == nullptr) continue;
    container->Show(currency);
    // The first list drives the next flight and is emptied after it; the second keeps the
    // container until it is recycled.
    _activeCurrencyContainers.push_back(container);
    _currencyContainers.push_back(container);
  }
}

void P_MatchRewardsPanel::PopulateUnitRewards(const std::vector<std::shared_ptr<Unit>>& units) {
  engine::GameObject* parent = rewardContainer ? rewardContainer.Get() : &GetGameObject();
  for (const std::shared_ptr<Unit>& unit : units) {
    auto* container = ObjectPool::Get<P_MatchRewardUnitContainer>(*_unitTemplate, parent);
    if (container == nullptr) continue;
    container->Show(unit);
    _unitContainers.push_back(container);
  }
}

// Ordinary and extra experience are filled in one run: 120 and 30 give a single gain of 150. Next
// is enabled from the callback passed here.
void P_MatchRewardsPanel::PopulateXpReward() {
  P_MatchRewardsPanelParams* params = Params();
  engine::GameObject* parent = xpContainer ? xpContainer.Get() : &GetGameObject();
  _playerProfileXp = ObjectPool::Get<P_PlayerProfileXp>(*_profileTemplate, parent);
  if (_playerProfileXp == nullptr) return;
  engine::Ref<P_MatchRewardsPanel> self(this);
  _playerProfileXp->SetInfo(
      static_cast<float>(params->Data.Xp + params->Data.ExtraXp),
      [self] {
        if (self) self->OnPlayerProfileDone();
      },
      params->Data.LevelupRewards);
}

// Stores the new progression and hands control from skip to next. The buttons do not wait for the
// storing, and a failure is only logged, so the player can go on either way.
void P_MatchRewardsPanel::OnPlayerProfileDone() {
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr) return;
  ObjectPool::Get<UC_SetUserProgression>()
      ->SetUserProgression(params->Data.UserProgression)
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "The progression cannot be stored: {0}",
                             error.ToString());
      });
  if (skipButton) skipButton->SetEnabled(false);
  SetNextInteractable(true);
}

// Next is not enabled here; that stays with OnPlayerProfileDone, so the progression is stored
// before the player moves on.
void P_MatchRewardsPanel::SkipXpIncrease() {
  PlaySound(Sound::IncreaseBarLevel, false);
  if (skipButton) skipButton->SetEnabled(false);
  if (_playerProfileXp) _playerProfileXp->SkipAnimation();
}

void P_MatchRewardsPanel::OnNextPressed() {
  if (!_nextInteractable) return;
  PlaySound(Sound::Button);
  // Stays off during the flights, since a second press would start them again and reset their
  // count. ShowExtra turns it on for the next page.
  SetNextInteractable(false);
  ShowCurrencyParticles();
}

void P_MatchRewardsPanel::ShowCurrencyParticles() {
  // The full count is set before any flight starts. With three containers it goes 3, 2, 1, 0 and
  // AfterCurrencies runs once, even if the first flight ends inside the loop; counting up while
  // starting could reach zero too early.
  _numOfActiveCurrencyParticles = static_cast<int32_t>(_activeCurrencyContainers.size());
  // With nothing to fly no callback would come, so the sequence goes on directly.
  if (_numOfActiveCurrencyParticles == 0) {
    AfterCurrencies();
    return;
  }
  // The flights may end at once: the list is copied before the first starts.
  std::vector<P_MatchRewardCurrencyContainer*> flying = _activeCurrencyContainers;
  PlaySound(Sound::ExplodeItem);
  engine::Ref<P_MatchRewardsPanel> self(this);
  for (P_MatchRewardCurrencyContainer* container : flying) {
    container->ShowParticles([self] {
      if (self) self->ParticleEnded();
    });
  }
}

void P_MatchRewardsPanel::ParticleEnded() {
  // An end reported after the count has reached zero is ignored, so the sequence cannot advance
  // twice.
  if (_numOfActiveCurrencyParticles <= 0) return;
  if (--_numOfActiveCurrencyParticles == 0) AfterCurrencies();
}

void P_MatchRewardsPanel::AfterCurrencies() {
  // These containers have flown; the next page enters its own, and a page of units alone then has
  // no flight.
  _activeCurrencyContainers.clear();
  if (_hasExtra) {
    ShowExtra();
  } else {
    TryClose();
  }
}

void P_MatchRewardsPanel::ClearRewardContainers() {
  for (P_MatchRewardUnitContainer* unit : _unitContainers) ObjectPool::Recycle(unit);
  _unitContainers.clear();
  for (P_MatchRewardCurrencyContainer* currency : _currencyContainers) {
    ObjectPool::Recycle(currency);
  }
  _currencyContainers.clear();
  // Cleared without recycling: its entries are also in _currencyContainers and have just gone back
  // to the pool.
  _activeCurrencyContainers.clear();
}

// Shows the next page over one combined index, units first and then currencies. With 3 units, 5
// currencies and 6 per page, the first page takes indexes 0 to 5, which are all units and
// currencies 0 to 2; the second takes 6 and 7, which are currencies 3 and 4. Then end equals
// total, _hasExtra turns false, and the following next leads to TryClose.
void P_MatchRewardsPanel::ShowExtra() {
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr) return;
  _showsExtras = true;
  _unitsPopulated = true;
  if (titleCanvasGroup) titleCanvasGroup->SetAlpha(1.0f);
  ClearRewardContainers();
  const auto& units = params->Data.ExtraUnits;
  const auto& currencies = params->Data.ExtraCurrencies;
  const int32_t total = static_cast<int32_t>(units.size() + currencies.size());
  // At least one per page: with zero, end would never move forward and the total would never be
  // reached.
  const int32_t perPage = std::max(1, maxRewardsToShowAtOnce);
  const int32_t end = std::min(total, _extraRewardShownCount + perPage);
  std::vector<std::shared_ptr<Unit>> pageUnits;
  std::vector<Server::Currency> pageCurrencies;
  for (int32_t i = _extraRewardShownCount; i < end; ++i) {
    if (i < static_cast<int32_t>(units.size())) {
      pageUnits.push_back(units[static_cast<size_t>(i)]);
    } else {
      pageCurrencies.push_back(currencies[static_cast<size_t>(i) - units.size()]);
    }
  }
  if (_unitTemplate) {
    PopulateUnitRewards(pageUnits);
  } else if (!pageUnits.empty()) {
    // The units of this page are left out but still count as shown, so paging goes on to the end.
    LoggerUtil::LogError(LoggerTags::Default, "Unit rewards without their template");
  }
  PopulateCurrencyRewards(pageCurrencies);
  _extraRewardShownCount = end;
  // Every page ends with next enabled: on the last one it leads to the closing step.
  if (end >= total) _hasExtra = false;
  SetNextInteractable(true);
}

// The panel stays open behind the milestone popup and closes from its callback. If the popup
// service is not registered, it closes directly, so the player is not held here.
void P_MatchRewardsPanel::TryClose() {
  P_MatchRewardsPanelParams* params = Params();
  if (params == nullptr) return;
  const LeagueMatchRewardViewData& league = params->Data.LeagueRewardViewData;
  if (league.IsVisible && !league.MilestoneCompleted.rewards.empty()) {
    if (auto popup = Containers::TryResolve<IShowListRewardsPopup>()) {
      ListRewardsPopupOutputData data;
      data.RewardsType = RewardsType::LeagueMilestone;
      data.TitleKey = "league_popup_milestone_rewards_title";
      data.DescriptionData = LeagueDescriptionData{league.MilestoneCompleted.accumulatedFansNeeded};
      engine::Ref<P_MatchRewardsPanel> self(this);
      popup->ShowRewards(data, league.MilestoneCompleted.rewards, [self] {
        if (self) self->Close();
      });
      return;
    }
  }
  Close();
}

void P_MatchRewardsPanel::Close() {
  // A second call, for example from a late popup callback, must not fire the signal or run OnClose
  // again.
  if (!IsShown()) return;
  LoggerUtil::Log(LoggerTags::Navigation, "Match rewards panel closed");
  if (di::Container* project = Containers::Project()) {
    if (auto bus = project->TryResolve<di::SignalBus>()) bus->TryFire(MatchRewardsClosedSignal{});
  }
  if (gachaCoinsBar) gachaCoinsBar->Clear();
  SetHeaderButtonsInteractable(true);
  P_MatchRewardsPanelParams* params = Params();
  // Copied into a local, so the function being run does not depend on the params staying unchanged
  // during the call.
  std::function<void()> onClose = params != nullptr ? params->Data.OnClose : nullptr;
  if (onClose) onClose();
  if (_leagueView) _leagueView->Close();
  AUiPresenter::Close();
}

// Returns what the panel borrowed from the pool. The three templates are kept, so the next showing
// can fill in its rewards without loading them again.
void P_MatchRewardsPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  ClearRewardContainers();
  if (_playerProfileXp) ObjectPool::Recycle(_playerProfileXp);
  _playerProfileXp = nullptr;
  DS_Cache_PlayerCurrencies::CanSync = true;
  _hasExtra = false;
  _showsExtras = false;
}

// --- the opener

void MatchRewardsPanelOpener::Show(std::shared_ptr<MatchRewardsPanelParams> params) {
  auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (ui == nullptr || !params) {
    LoggerUtil::LogError(LoggerTags::Navigation, "The match rewards panel cannot open here");
    // The caller's flow continues from OnClose, so it is run even though no panel opens.
    if (params && params->OnClose) params->OnClose();
    return;
  }
  auto panel = ObjectPool::Get<P_MatchRewardsPanelParams>();
  // The panel works on its own copy, so resetting the pooled params later leaves the caller's
  // object as it was.
  panel->Data = *params;
  LoggerUtil::Log(LoggerTags::Navigation, "Match rewards panel: {0} currencies, {1} xp",
                  static_cast<int32_t>(params->Currencies.size()), params->Xp + params->ExtraXp);
  ui->Show(panel);
}

}  // namespace zq
