/*
 * Brings up the Home scene and takes it down again. Initialize starts the tutorial, header, nav
 * bar and screen navigation, and each reports to OnElementInitialized, which opens Home once the
 * counter runs out. Beside that runs a start chain: match result, pending match, pending reward,
 * deep link, forced announcements, each step calling the next. An unfinished match breaks the
 * chain with a popup that leads to Gameplay. The visit number ties callbacks to one Initialize,
 * and Leave raises it so that late ones are dropped.
 */
#include "screens/home/p_home_scene.h"

#include "account/device/update_screen_sleep_timeout.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "backend/match/ds_cache_match.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/r_user_data.h"
#include "economy/claims/i_claimable_manager.h"
#include "economy/match/uc_set_match_deep_link.h"
#include "economy/match_rewards/uc_handle_match_response.h"
#include "economy/match_rewards/uc_open_league_match_rewards.h"
#include "economy/navigation/ds_cache_navigation.h"
#include "economy/rewards/uc_consume_pending_rewards.h"
#include "frame/audio/i_audio.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/storage/uc_player_prefs.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "platform/engine/game_object.h"
#include "screens/home/announcements.h"
#include "screens/home/banners.h"
#include "screens/home/catalog_power_range_tool.h"
#include "screens/home/home_popups.h"
#include "screens/home/home_ui.h"
#include "store/packs/store_pack_outputs.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/bar_signals.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/presenters/competition_panel_params.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// The builder is looked up first, so the call does nothing where swipe navigation is not
// registered.
void SetSwipe(bool enabled) {
  if (!UniqueInstanceLocator::HasBuilder<IUC_UpdateSwipeNavigation>()) return;
  UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>()
      ->UpdateEnableSwipeNavigation(enabled);
}

}  // namespace

// --- P_HomeScreenBackground

void P_HomeScreenBackground::Awake() {
  // Without a scene loader nothing is attached and registered_ stays as it was, so OnDestroy has
  // nothing to remove.
  if (auto loader = home::SceneLoader()) {
    loader->AddOnBeforeSceneLoad(
        base::Callback<void(EScene)>::Bind(this, &P_HomeScreenBackground::OnBeforeSceneLoad));
    registered_ = true;
  }
}

// Runs the same teardown as destruction, before the next scene loads. registered_ makes the later
// OnDestroy return at once.
void P_HomeScreenBackground::OnBeforeSceneLoad(EScene) {
  OnDestroy();
}

void P_HomeScreenBackground::OnDestroy() {
  if (!registered_) return;
  if (auto loader = home::SceneLoader()) {
    // The callback is bound again with the same object and method as in Awake, which is how the
    // loader is told which entry to remove.
    loader->RemoveOnBeforeSceneLoad(
        base::Callback<void(EScene)>::Bind(this, &P_HomeScreenBackground::OnBeforeSceneLoad));
  }
  registered_ = false;
}

// Sets both layers on each call so that one shows and the other does not: SECOND sends 0 to the
// regular animator and 1 to the second. A value outside the two cases returns before either
// animator is touched. Either animator may be unset.
void P_HomeScreenBackground::SetBackground(EBackground background, bool instant) {
  float regular = 0.f;
  float second = 0.f;
  switch (background) {
    case EBackground::REGULAR:
      regular = 1.f;
      break;
    case EBackground::SECOND:
      second = 1.f;
      break;
    default:
      return;
  }
  if (regularAnimator) regularAnimator->Animate(regular, instant);
  if (secondAnimator) secondAnimator->Animate(second, instant);
}

// --- P_HomeScene

void P_HomeScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  // Callbacks made below capture this number. After the next Initialize or Leave it no longer
  // equals visit_, so a late report from an earlier visit cannot lower the new visit's counter.
  const uint64_t visit = ++visit_;
  ready_ = false;
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(LoadingStepCompletedTelemetryEvent("P_HomeScene"));
  }
  // Back from a match (or at start): the screen sleeps as the device set it at start-up.
  UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue();
  // No match is played at Home: line-up edits are written through to the server again.
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(false);
  // The badges follow the pending claims the start-up or the last match left.
  if (auto claims = Containers::TryResolve<IClaimCompletedManager>()) claims->Setup();
  if (!reached_) LoggerUtil::Log(LoggerTags::Default, "Home reached");
  reached_ = true;
  UniqueInstanceLocator::RegisterSceneComponent<P_HomeScene>(this);
  SetSwipe(false);
  // Must be set before the first element starts, because an element may report from inside its own
  // Setup call.
  elementsToInitialize = kElementsToInitialize;
  // The tutorial loads its chapters and dialog (at once when nothing is pending); its chapter
  // starts once Home is ready.
  StopWaitingForTutorial();
  tutorial_ = Containers::TryResolve<ITutorialManager>();
  if (tutorial_) {
    // Stored before Setup, since the tutorial may complete within that call and the handler reads
    // this number. Nonzero also means that the handler is attached.
    tutorialVisit_ = visit;
    tutorial_->OnSetupCompleted.Add(this, &P_HomeScene::OnTutorialSetupCompleted);
    tutorial_->Setup();
  } else {
    // With no tutorial manager its share of the counter is still paid here; otherwise Home would
    // wait for a report that nobody sends.
    OnElementInitialized(visit);
  }
  ObjectPool::Get<UC_InitializeBanners>()->Initialize();
  // Has to come before the header and nav bar loads, which use the containers it fills in as
  // parents, and before screenNavigation is tested below.
  BuildLayout();
  LoadHeader();
  LoadNavBar();
  if (screenNavigation) {
    engine::Ref<P_HomeScene> self(this);
    // BuildLayout keeps an existing layout, so the same navigation object can be set up more than
    // once. Clearing first leaves one handler, the one carrying the current visit.
    screenNavigation->OnSetupComplete.Clear();
    screenNavigation->OnSetupComplete.Add([self, visit] {
      if (self) self->OnElementInitialized(visit);
    });
    screenNavigation->Setup(initalScreen);
  } else {
    OnElementInitialized(visit);
  }
  // Keeps a second Initialize without a Leave in between from adding the same callback to the
  // loader twice.
  if (!subscribed_) {
    if (auto loader = home::SceneLoader()) {
      loader->AddOnBeforeSceneLoad(
          base::Callback<void(EScene)>::Bind(this, &P_HomeScene::OnBeforeSceneLoad));
      subscribed_ = true;
    }
  }
  if (background_) background_->SetBackground(P_HomeScreenBackground::EBackground::REGULAR, true);

  // Stays empty when the loader carries no match response; RunStartChain then goes straight to the
  // pending match check.
  std::optional<Server::EndMatchResponse> result;
  if (auto loader = home::SceneLoader())
    result = loader->GetSceneParams<Server::EndMatchResponse>();
  RunStartChain(result);

  bus_ = home::SceneBus();
  if (bus_) {
    // The handler holds a bare this, unlike the Ref captures elsewhere, so Leave must unsubscribe
    // it before the scene object goes away.
    navBarSignal_ =
        bus_->Subscribe<bars::BottomNavBarSignal>([this](const bars::BottomNavBarSignal& s) {
          if (s.Animation == bars::BottomNavBarSignal::AnimationType::Show) ShowNavBar();
          if (s.Animation == bars::BottomNavBarSignal::AnimationType::Hide) HideNavBar();
        });
  }
  if (di::Container* scene = Containers::SceneOnly())
    closeApp_ = std::make_unique<CloseAppOnBackKey>(*scene);
  if (auto audio = Containers::TryResolve<IAudio>()) {
    audio->ChangePlayList(PlayList::MainMusic);
    ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
        [audio](const SettingsPreferences& settings) {
          audio->SetMusicMuteState(settings.IsMusicEnabled);
          audio->SetSoundMuteState(settings.IsSfxEnabled);
        });
  }
}

// Instantiates the layout under this object and copies its references into the scene. It returns
// early when navigation and both containers are already set, so a repeated Initialize does not
// build a second layout.
void P_HomeScene::BuildLayout() {
  if (screenNavigation && headerContainer && navBarContainer) return;
  engine::Ref<P_HomeScene> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<HomeSceneLayout>(kBundle, "HomeScene", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<HomeSceneLayout>& prefab) {
        if (!self) return;
        engine::GameObject* made =
            engine::Instantiate(prefab->GetGameObject(), &self->GetGameObject());
        auto* layout = made ? made->GetComponent<HomeSceneLayout>() : nullptr;
        if (!layout) return;
        self->headerContainer = layout->headerContainer;
        self->navBarContainer = layout->navBarContainer;
        self->screenNavigation = layout->screenNavigation;
        self->background_ = layout->background;
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_HomeScene::LoadHeader() {
  const uint64_t visit = visit_;
  engine::Ref<P_HomeScene> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_HomeHeader>(kBundle, "Header", LoadingAssetType::Synchronous)
      .OnSuccess([self, visit](const std::shared_ptr<P_HomeHeader>& prefab) {
        // Two checks: the scene object still exists, and it is still in the visit that asked.
        // Without the second, a late load would put a header into a scene that has already been
        // left.
        if (!self || self->visit_ != visit) return;
        self->header = ObjectPool::Get<P_HomeHeader>(*prefab, self->headerContainer.Get(), false);
        if (!self->header) return;
        self->header->Setup([self, visit] {
          if (self) self->OnElementInitialized(visit);
        });
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_HomeScene::LoadNavBar() {
  const uint64_t visit = visit_;
  engine::Ref<P_HomeScene> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_NavBar>(kBundle, "NavBar", LoadingAssetType::Synchronous)
      .OnSuccess([self, visit](const std::shared_ptr<P_NavBar>& prefab) {
        if (!self || self->visit_ != visit) return;
        self->navBar = ObjectPool::Get<P_NavBar>(*prefab, self->navBarContainer.Get(), false);
        if (!self->navBar) return;
        self->navBar->Setup(
            self->initalScreen,
            [self, visit] {
              if (self) self->OnElementInitialized(visit);
            },
            [self](NavBarTaps tab, int32_t section) {
              if (self) self->GoToScreen(tab, section);
            });
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Counts one finished element. With 2 left, the first report leaves 1 and returns; the second
// reaches 0 and opens Home. Reports from another visit, or after Home is ready, are ignored.
void P_HomeScene::OnElementInitialized(uint64_t visit) {
  if (visit != visit_ || ready_) return;
  if (--elementsToInitialize > 0) return;
  // Set before the calls below, so a report arriving while they run cannot open Home a second
  // time.
  ready_ = true;
  SetSwipe(true);
  if (auto banners = Containers::TryResolve<IUC_UpdateStorePacksOnBanner>()) banners->Update();
  LoggerUtil::Log(LoggerTags::Navigation, "Home ready");
  if (OnInitComplete) OnInitComplete();
  // Comes after OnInitComplete, so whoever waits for Home has been told before a tutorial chapter
  // starts.
  if (tutorial_) tutorial_->StartNextPendingTutorial();
}

void P_HomeScene::OnTutorialSetupCompleted() {
  // Copied first because StopWaitingForTutorial resets the field to 0. Detaching before the report
  // also means that a repeated event is not counted twice.
  const uint64_t visit = tutorialVisit_;
  StopWaitingForTutorial();
  OnElementInitialized(visit);
}

// May be called at any time: with no handler attached it only writes the 0 that marks this state.
void P_HomeScene::StopWaitingForTutorial() {
  if (tutorial_ && tutorialVisit_ != 0) {
    tutorial_->OnSetupCompleted.Remove(this, &P_HomeScene::OnTutorialSetupCompleted);
  }
  tutorialVisit_ = 0;
}

void P_HomeScene::GoToScreen(NavBarTaps screen, int32_t sectionIndex) {
  if (screenNavigation) screenNavigation->NavigateToScreen(screen, sectionIndex);
  if (navBar) navBar->SelectTab(screen);
}

void P_HomeScene::ShowNavBar() {
  if (navBar) navBar->ShowNavBar();
}

void P_HomeScene::HideNavBar() {
  if (navBar) navBar->HideNavBar();
}

void P_HomeScene::SetHeaderButtonsInteractable(bool interactable) {
  if (header) header->SetButtonsInteractable(interactable);
}

void P_HomeScene::Calculate_ServerConfig_FakePlayersConfig() {
#ifdef NDEBUG
  LoggerUtil::LogWarning(LoggerTags::Default,
                         "The unit-power tool runs in development builds only");
#else
  CatalogPowerRangeTool::DoIt();
#endif
}

// --- the start chain

void P_HomeScene::RunStartChain(const std::optional<Server::EndMatchResponse>& result) {
  if (result) {
    HandleMatchResult(*result);
  } else {
    CheckPendingMatch();
  }
}

// Hands the result to the handler for its match type and passes it the continuation to the pending
// match check. A TOUR response looks up the handler registered under "TOUR" in the scene
// container. If none is found, the result is logged and the chain goes on directly.
void P_HomeScene::HandleMatchResult(const Server::EndMatchResponse& response) {
  engine::Ref<P_HomeScene> self(this);
  auto then = [self] {
    if (self) self->CheckPendingMatch();
  };
  switch (response.matchType) {
    case Server::EMatchType::EXIBITION:
    case Server::EMatchType::TOUR: {
      const char* id = response.matchType == Server::EMatchType::TOUR ? "TOUR" : "EXIBITION";
      di::Container* scene = Containers::Scene();
      auto handler = scene ? scene->TryResolveId<IHandleMatchResponse>(id) : nullptr;
      if (handler) {
        handler->Handle(response, then);
      } else {
        LoggerUtil::Log(LoggerTags::Navigation, "Match result shown ({0})", id);
        then();
      }
      return;
    }
    case Server::EMatchType::LEAGUE:
      if (auto rewards = Containers::TryResolve<IUC_OpenLeagueMatchRewards>()) {
        rewards->LoadRewards(response, then);
      } else {
        LoggerUtil::Log(LoggerTags::Navigation, "Match result shown (LEAGUE)");
        then();
      }
      return;
  }
  LoggerUtil::LogError(LoggerTags::Navigation, "A match result of unknown type {0}",
                       static_cast<int32_t>(response.matchType));
}

// A match with status STARTED leads to the resume popup. No match, another status or a failed
// request moves on to the pending reward, so a server error does not hold up the chain.
void P_HomeScene::CheckPendingMatch() {
  engine::Ref<P_HomeScene> self(this);
  ObjectPool::Get<R_MatchInfo>()
      ->GetPendingMatch()
      .OnSuccess([self](const std::shared_ptr<Server::MatchInfo>& info) {
        if (!self) return;
        // Kept in the scene because ResumeMatch runs later, from the popup, and takes no
        // arguments.
        if (info) self->matchInfo = *info;
        if (!info || info->matchStatus != Server::EMatchStatus::STARTED) {
          self->CheckPendingReward();
          return;
        }
        self->ShowResumePopup();
      })
      .OnFail([self](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        if (self) self->CheckPendingReward();
      });
}

// The chain pauses here: rewards, deep links and announcements are not checked while a match is
// waiting to be resumed.
void P_HomeScene::ShowResumePopup() {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = home::Text("resume_match_title");
  params->Message = home::Text("resume_match_description");
  params->ButtonText = home::Text("resume_match_button");
  // Left empty because the resume action hangs on the close callback below.
  params->ButtonCallback = [] {};
  engine::Ref<P_HomeScene> self(this);
  params->ButtonCloseCallback = [self] {
    if (self) self->ResumeMatch();
  };
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
}

void P_HomeScene::ResumeMatch() {
  if (!matchInfo) return;
  // The match's type and extra data are stored before the gameplay info is requested, so they are
  // in place by the time the scene changes.
  if (auto deepLink = Containers::TryResolve<ISetMatchDeepLink>()) {
    deepLink->SetMatchData(matchInfo->matchType, true, matchInfo->matchExtraData);
  }
  ObjectPool::Get<UC_CreateMatchGameplayInfo>()
      ->CreateMatchGamePlayInfo(*matchInfo)
      .OnSuccess([](const std::shared_ptr<MatchGameplayInfo>& info) {
        // The cached match is dropped only once the gameplay info exists; a failed request leaves
        // the cache as it is.
        UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo = nullptr;
        if (auto audio = Containers::TryResolve<IAudio>()) audio->StopPlaylist();
        if (auto loader = home::SceneLoader()) loader->LoadScene(EScene::Gameplay, info);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Starts the reward request and goes on to the deep link without waiting for the answer, so a slow
// or failed request does not delay the rest. A reward is consumed only if the flag is true and the
// pointer is set.
void P_HomeScene::CheckPendingReward() {
  engine::Ref<P_HomeScene> self(this);
  ObjectPool::Get<R_RewardInfo>()
      ->GetPendingReward()
      .OnSuccess([](const bool& has, const std::shared_ptr<Server::RewardInfo>& reward) {
        if (!has || !reward) return;
        if (auto consume = Containers::TryResolve<IUC_ConsumePendingRewards>()) {
          consume->Consume(*reward);
        }
      })
      .OnFail(GeneralUtils::DefaultErrorLogger);
  CheckDeepLink();
}

void P_HomeScene::CheckDeepLink() {
  auto navigation = UniqueInstanceLocator::GetClass<DS_Cache_Navigation>();
  // The rating popup is considered only when a deep link is waiting. Its flag is cleared even if
  // no popup service was found to show it.
  if (navigation && navigation->GotDeepLink()) {
    auto user = ObjectPool::Get<R_UserData>();
    if (user->GetShouldShowRateMyAppPopUp()) {
      if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowRateMyApp();
      user->SetShouldShowRateMyAppPopUp(false);
    }
    DeepLinkInfo link = navigation->GetDeepLink("P_HomeScene");
    if (link.paramType == "TourPanelParams" && link.uiParams) {
      if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowToursPanel();
    } else if (link.paramType == "IShowLeaguesPanel") {
      if (auto popups = Containers::TryResolve<IHomePopups>()) popups->ShowLeaguesPanel();
    }
    // Removed even when paramType matched neither panel, so the same link is not handled again on
    // the next pass.
    navigation->RemoveDeepLink("P_HomeScene");
  }
  // Outside the branch above, so announcements end the chain with or without a deep link.
  ShowForcedAnnouncements();
}

void P_HomeScene::ShowForcedAnnouncements() {
  if (auto forced = Containers::TryResolve<IShowForcedAnnouncements>()) forced->ShowAnnouncements();
}

// --- leaving

void P_HomeScene::OnBeforeSceneLoad(EScene) {
  Leave();
}

// Can run twice, before a scene load and again from OnDestroy. Each step is guarded or leaves its
// field empty, so the second pass finds nothing more to release.
void P_HomeScene::Leave() {
  ++visit_;
  if (subscribed_) {
    if (auto loader = home::SceneLoader()) {
      loader->RemoveOnBeforeSceneLoad(
          base::Callback<void(EScene)>::Bind(this, &P_HomeScene::OnBeforeSceneLoad));
    }
    subscribed_ = false;
  }
  // Removes the registration only if it still points to this object, so a scene registered later
  // under the same type keeps its entry.
  if (UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>() == this) {
    UniqueInstanceLocator::Remove<P_HomeScene>();
  }
  if (screenNavigation) screenNavigation->OnSetupComplete.Clear();
  if (bus_ && navBarSignal_.IsValid()) bus_->TryUnsubscribe(navBarSignal_);
  navBarSignal_ = {};
  bus_.reset();
  closeApp_.reset();
  // Both go back to the pool before the references are cleared; clearing first would lose the only
  // handles used here to recycle them.
  if (header) header->ForceRecycle();
  if (navBar) navBar->ForceRecycle();
  header.Reset();
  navBar.Reset();
}

void P_HomeScene::OnDestroy() {
  // Needs tutorial_ to detach the handler, so it must come before the pointer is cleared.
  StopWaitingForTutorial();
  tutorial_ = nullptr;
  Leave();
}

}  // namespace zq
