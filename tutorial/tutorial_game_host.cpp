/*
 * Connects the tutorial to the running game by looking services up when they are needed. A
 * chapter's path runs from the loaded configuration and dialog template, through the panel that
 * TakeDialog shows and ReturnDialogs parks, to CompleteChapter, which reports to the server. The
 * asynchronous chains hold the host weakly and mostly end quietly once it is gone, while the
 * display-name subscription is bound to the raw object and so must be undone before destruction.
 * Scene handles, the name watch and the panel are the state kept between calls.
 */
#include "tutorial/tutorial_game_host.h"

#include "tutorial/tutorial_module_kinds.h"

#include "backend/assets/uc_load_asset.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/content/ds_cache_content.h"
#include "backend/match/ds_cache_match.h"
#include "backend/offers/ds_cache_offers.h"
#include "backend/user/r_user_data.h"
#include "economy/gacha/uc_resume_boxed_gacha.h"
#include "economy/lineup/uc_get_line_up.h"
#include "economy/match/uc_get_opponents.h"
#include "economy/match/uc_start_match.h"
#include "economy/navigation/uc_home_navigate_to_screen.h"
#include "economy/user/uc_user_display_name_subscription.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/sibling_order.h"
#include "platform/engine/template.h"
#include "platform/routines/scheduler.h"
#include "records/tutorial_records.h"
#include "screens/home/p_line_up_field.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/manager/ui_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/widgets/update_enable_state_component.h"

namespace zq {

namespace {

// Registers the layers manager's builder on first need, so the tutorial can ask for its layer
// before other code has set one up. The result is null when there is no manager, and callers then
// work with a null parent.
engine::GameObject* TutorialLayer() {
  if (!UniqueInstanceLocator::HasBuilder<IUiLayersManager>()) UiLayersManager::RegisterBuilder();
  std::shared_ptr<IUiLayersManager> layers =
      UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>();
  return layers ? layers->GetLayerTransform(ELayers::TUTORIAL) : nullptr;
}

// Turns a failed lookup, which is reported by an exception, into null, so callers need only a
// pointer test.
std::shared_ptr<ISceneLoader> Loader() {
  try {
    return UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Wraps one scene object for a module. The button is looked up again on each use, so an object
// without one makes the calls do nothing or return false. The click listener belongs to this
// wrapper, so it must be removed through the same wrapper that added it.
class TaggedObject final : public ITutorialTaggedObject {
 public:
  explicit TaggedObject(engine::GameObject* object) : object_(object) {}
  std::string Name() const override { return object_ ? object_->Name() : std::string(); }
  bool AddClickListener(std::function<void()> onClick) override {
    CommonButton* button = Button();
    // Returns before anything is stored, so false means that no callback is held and there is
    // nothing to remove later.
    if (button == nullptr) return false;
    onClick_ = std::move(onClick);
    button->AddListener(base::Callback<void()>::Bind(this, &TaggedObject::OnClick));
    listening_ = true;
    return true;
  }
  void RemoveClickListener() override {
    if (!listening_) return;
    // Cleared before the button is looked up, so a repeated removal returns early and the state is
    // reset even when the button has gone.
    listening_ = false;
    if (CommonButton* button = Button()) {
      // The listener is identified by the same object and method that AddClickListener bound, not
      // by a stored handle.
      button->RemoveListener(base::Callback<void()>::Bind(this, &TaggedObject::OnClick));
    }
    onClick_ = nullptr;
  }
  void SetIsInteractable(bool interactable) override {
    if (CommonButton* button = Button()) button->SetIsInteractable(interactable);
  }
  bool UpdateEnableState(bool enabled) override {
    auto* component = object_ ? object_->GetComponent<UpdateEnableStateComponent>() : nullptr;
    if (component == nullptr) return false;
    component->UpdateEnableState(enabled);
    return true;
  }

 private:
  CommonButton* Button() const { return object_ ? object_->GetComponent<CommonButton>() : nullptr; }
  void OnClick() {
    // The listener goes in the handler; keep this object alive through it.
    auto click = onClick_;
    if (click) click();
  }
  engine::Ref<engine::GameObject> object_;
  std::function<void()> onClick_;
  bool listening_ = false;
};

// Owns the right to destroy one overlay copy. The reference is cleared after the first Destroy, so
// a second call does nothing, as does a call on an overlay built from null.
class Overlay final : public ITutorialOverlay {
 public:
  explicit Overlay(engine::GameObject* object) : object_(object) {}
  void Destroy() override {
    if (object_) engine::Destroy(object_.Get());
    object_ = nullptr;
  }

 private:
  engine::Ref<engine::GameObject> object_;
};

}  // namespace

// The name subscription holds a raw pointer to this host, so leaving it in place would let a later
// update call into a destroyed object. Both calls return early when nothing is subscribed.
TutorialGameHost::~TutorialGameHost() {
  UnsubscribeSceneEvents();
  CancelDisplayNameWatch();
}

void TutorialGameHost::LoadConfig(std::function<void(std::shared_ptr<TutorialConfig>)> onLoaded) {
  std::weak_ptr<TutorialGameHost> weak = weak_from_this();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<TutorialConfig>(kBundle, kConfigAsset, LoadingAssetType::Synchronous)
      .OnSuccess([weak, onLoaded](const std::shared_ptr<TutorialConfig>& config) {
        auto self = weak.lock();
        if (!self) return;
        // Stored before onLoaded runs, so a dialog taken from that callback on already gets this
        // library. A null configuration leaves the previous library in place and is still passed
        // to the caller.
        if (config) self->library_ = config->Library();
        onLoaded(config);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void TutorialGameHost::LoadDialogTemplate(std::function<void()> onLoaded) {
  std::weak_ptr<TutorialGameHost> weak = weak_from_this();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<TutorialDialogPanel>(kBundle, kDialogTemplate, LoadingAssetType::Synchronous)
      .OnSuccess([weak, onLoaded](const std::shared_ptr<TutorialDialogPanel>& panel) {
        auto self = weak.lock();
        if (!self) return;
        // Holding the shared pointer keeps the template available for TakeDialog, which makes its
        // copy later and not here.
        self->dialogTemplate_ = panel;
        onLoaded();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Makes the panel on the first call and reuses it afterwards, so repeated calls are harmless and
// serve to bring a parked panel back. The returned reference points at the panel kept in dialog_,
// which the caller does not own.
ITutorialDialog& TutorialGameHost::TakeDialog() {
  engine::GameObject* layer = TutorialLayer();
  if (!dialog_ && dialogTemplate_) {
    engine::GameObject* copy = engine::Instantiate(dialogTemplate_->GetGameObject(), layer);
    dialog_ = copy ? copy->GetComponent<TutorialDialogPanel>() : nullptr;
  }
  if (!dialog_) {
    // Without its template the chapter still runs, on a panel of its own with nothing to show.
    engine::GameObject* bare = engine::Engine::Current()->CreateGameObject(kDialogTemplate, layer);
    dialog_ = bare->AddComponent<TutorialDialogPanel>();
    LogError("Tutorial: the dialog template is missing; the dialog shows nothing");
  }
  // Set on each call and not just at creation, so a reused panel picks up the library of a
  // configuration loaded since.
  dialog_->SetLibrary(library_);
  engine::GameObject& object = dialog_->GetGameObject();
  // A parked panel has no parent, and the layer may differ from the one it was last on, so it is
  // moved to the current layer before it is shown. With no layer it stays where it is.
  if (layer != nullptr && object.Parent() != layer) object.SetParent(layer);
  object.SetActive(true);
  return *dialog_;
}

void TutorialGameHost::ReturnDialogs() {
  if (!dialog_) return;
  // Parked in the persistent scene with its fields, to come out again on the next scene.
  engine::GameObject& object = dialog_->GetGameObject();
  object.SetActive(false);
  // Detached first, so the panel no longer hangs from a layer that may go away with its scene.
  object.SetParent(nullptr);
  engine::DontDestroyOnLoad(&object);
}

void TutorialGameHost::SubscribeSceneEvents(std::function<void(EScene)> onLoading,
                                            std::function<void(EScene)> onLoaded) {
  // Drops earlier handles first, so subscribing twice does not deliver each scene event twice.
  // With no loader the list stays empty and no event arrives.
  UnsubscribeSceneEvents();
  std::shared_ptr<ISceneLoader> loader = Loader();
  if (!loader) return;
  sceneHandles_.push_back(loader->AddOnLoadingScene(ISceneLoader::SceneHandler(onLoading)));
  sceneHandles_.push_back(loader->AddOnSceneLoaded(ISceneLoader::SceneHandler(onLoaded)));
}

void TutorialGameHost::UnsubscribeSceneEvents() {
  if (sceneHandles_.empty()) return;
  if (std::shared_ptr<ISceneLoader> loader = Loader()) {
    for (base::EventHandle handle : sceneHandles_) loader->RemoveSubscription(handle);
  }
  // The handles are forgotten even when the loader can no longer be found, which makes a later
  // call return at once.
  sceneHandles_.clear();
}

void TutorialGameHost::DisableUiInput() {
  // Acts on the UI manager of the present scene, if there is one. EnableUiInput looks it up
  // afresh, so the two calls may reach different managers when a scene change lies between them.
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->DisableInput();
}

void TutorialGameHost::EnableUiInput() {
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->EnableInput();
}

void TutorialGameHost::UpdateEnableSwipeNavigation(bool enable) {
  // A missing service raises an exception. It is logged and swallowed here so that a chapter can
  // still start or finish without swipe navigation.
  try {
    UniqueInstanceLocator::GetRegisteredClass<IUC_UpdateSwipeNavigation>()
        ->UpdateEnableSwipeNavigation(enable);
  } catch (const std::exception& e) {
    LogError(std::string("Tutorial: no swipe navigation: ") + e.what());
  }
}

// Copies the ids in the repository's order, which decides the chapter played first. A missing list
// gives an empty result, the same as a list with nothing pending.
std::vector<std::string> TutorialGameHost::PendingChapterIds() {
  std::vector<std::string> ids;
  if (auto pending = ObjectPool::Get<R_Tutorials>()->PendingTutorials()) {
    for (const Server::ITutorial& t : pending->tutorials) ids.push_back(t.id);
  }
  return ids;
}

// Works in three steps: the local pending list is shortened, the server is told, and the player's
// initialised flag is stored from the answer. onSuccess runs after the last step and may be empty.
void TutorialGameHost::CompleteChapter(const std::string& chapterId,
                                       TutorialCompletionScreen screen,
                                       std::function<void()> onSuccess) {
  auto repository = ObjectPool::Get<R_Tutorials>();
  auto pending = std::make_shared<Server::Tutorials>();
  // Edits a copy and then replaces the list, so a holder of the current list does not see it
  // change. With A and B pending, completing A stores a list of just B.
  if (auto current = repository->PendingTutorials()) *pending = *current;
  auto& list = pending->tutorials;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const Server::ITutorial& t) { return t.id == chapterId; });
  if (found != list.end()) list.erase(found);
  // Stored before the request goes out, so a read of the pending chapters while the call is under
  // way no longer returns this one. An id that was not in the list is still sent to the server.
  repository->SetPendingTutorials(pending);

  auto request = std::make_shared<Server::CompleteTutorialChapterRequest>();
  request->chapterId = chapterId;
  const CallOptions option = screen == TutorialCompletionScreen::ShowWaitingServerScreen
                                 ? CallOptions::ShowWaitingServerScreen
                                 : CallOptions::NoWaitingServerScreen;
  ObjectPool::Get<COM_CallMethodOnServer<Server::CompleteTutorialChapterResponse>>()
      ->Call(ServerMethods::CompleteTutorialChapter, request, option)
      .OnSuccess([onSuccess](const Server::CompleteTutorialChapterResponse& response) {
        // The next step waits for this write too, so onSuccess finds the player's record already
        // updated.
        ObjectPool::Get<R_UserData>()
            ->SetPlayerInitialized(response.playerInitialized)
            .OnSuccess([onSuccess] {
              if (onSuccess) onSuccess();
            })
            .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

std::shared_ptr<ITelemetryDispatcher> TutorialGameHost::Telemetry() {
  return Containers::TryResolve<ITelemetryDispatcher>();
}

std::shared_ptr<ITutorialEnvironment> TutorialGameHost::Environment() {
  return shared_from_this();
}

void TutorialGameHost::Log(const std::string& line) {
  LoggerUtil::Log(LoggerTags::Default, line);
}

void TutorialGameHost::LogError(const std::string& line) {
  LoggerUtil::LogError(LoggerTags::Default, line);
}

std::shared_ptr<di::SignalBus> TutorialGameHost::SceneBus() {
  di::Container* scene = Containers::Scene();
  return scene ? scene->TryResolve<di::SignalBus>() : nullptr;
}

std::shared_ptr<di::SignalBus> TutorialGameHost::ProjectBus() {
  di::Container* project = Containers::Project();
  return project ? project->TryResolve<di::SignalBus>() : nullptr;
}

// Makes new wrappers on each call, leaving out objects that are inactive themselves or under an
// inactive parent. Two calls therefore give separate wrappers for the same object, with separate
// listeners.
std::vector<std::shared_ptr<ITutorialTaggedObject>> TutorialGameHost::FindTaggedObjects() {
  std::vector<std::shared_ptr<ITutorialTaggedObject>> found;
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return found;
  for (engine::GameObject* object : engine->FindObjectsWithTag(ByTagModule::TutorialButtonTag)) {
    if (object->ActiveInHierarchy()) found.push_back(std::make_shared<TaggedObject>(object));
  }
  return found;
}

void TutorialGameHost::InstantiateOverlay(
    const std::string& name, std::function<void(std::shared_ptr<ITutorialOverlay>)> onInstance) {
  std::weak_ptr<TutorialGameHost> weak = weak_from_this();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::Template>(kBundle, name, LoadingAssetType::Synchronous)
      .OnSuccess([weak, onInstance](const std::shared_ptr<engine::Template>& overlay) {
        engine::GameObject* copy =
            overlay ? engine::Instantiate(*overlay, TutorialLayer()) : nullptr;
        // The dialog stays above the overlays.
        auto self = weak.lock();
        if (self && self->dialog_) engine::SetAsLastSibling(self->dialog_->GetGameObject());
        // Called even when the template was null or the host has gone. The caller then gets an
        // overlay, never a null pointer, though it may hold no object.
        onInstance(std::make_shared<Overlay>(copy));
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

namespace {
// The callback is taken by value so that it lives in the coroutine's frame across the suspension.
// A reference could dangle by the time the next frame comes.
routines::Routine CallNextFrame(std::function<void()> callback) {
  co_await routines::NextFrame();
  callback();
}
}  // namespace

void TutorialGameHost::NextFrame(std::function<void()> callback) {
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  // With no scheduler the callback runs at once, inside this call, so callers must not count on
  // the delay.
  if (scheduler == nullptr) {
    callback();
    return;
  }
  scheduler->Start(CallNextFrame(std::move(callback)));
}

void TutorialGameHost::NavigateToScreen(NavBarTaps screen) {
  ObjectPool::Get<UC_HomeNavigateToScreen>()->NavigateTo(static_cast<int32_t>(screen), 0, true);
}

// Needs both a last reward and the service that reopens it. If either is missing it logs and
// returns without telling the caller.
void TutorialGameHost::ResumeBoxedGacha() {
  std::shared_ptr<Server::RewardInfo> reward = ObjectPool::Get<R_RewardInfo>()->GetLastReward();
  auto resume = Containers::TryResolve<IUC_ResumeBoxedGacha>();
  if (!reward || !resume) {
    LogError("Tutorial: no boxed gacha to open");
    return;
  }
  resume->ResumeBoxedGacha(*reward);
}

// Keeps one callback at a time. A second call before the name changes replaces the first callback
// and reuses the subscription, so a single update does not fire twice.
void TutorialGameHost::WatchNextDisplayNameUpdate(std::function<void()> onUpdated) {
  nameWatch_ = std::move(onUpdated);
  if (nameSubscribed_) return;
  ObjectPool::Get<UC_UserDisplayNameSubscription>()->Subscribe(
      UC_UserDisplayNameSubscription::Handler::Bind(this, &TutorialGameHost::OnDisplayNameUpdated));
  nameSubscribed_ = true;
}

void TutorialGameHost::OnDisplayNameUpdated(const std::string&) {
  // Taken out before the cancel, which empties nameWatch_. Calling it last, with the subscription
  // already gone, lets the callback start a new watch that is not cancelled straight away.
  auto watch = std::move(nameWatch_);
  CancelDisplayNameWatch();
  if (watch) watch();
}

// May be called at any time, since the flag skips the unsubscribe when there is no subscription.
void TutorialGameHost::CancelDisplayNameWatch() {
  nameWatch_ = nullptr;
  if (!nameSubscribed_) return;
  nameSubscribed_ = false;
  ObjectPool::Get<UC_UserDisplayNameSubscription>()->Unsubscribe(
      UC_UserDisplayNameSubscription::Handler::Bind(this, &TutorialGameHost::OnDisplayNameUpdated));
}

// Starts a chain in which each request waits for the one before: line-up index, opponents, match,
// scene. The waiting screen goes up first and stays until StartMatchAgainstFirstOpponent gets its
// answer.
void TutorialGameHost::StartTutorialMatch(std::function<void()> onSceneLoaded) {
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowWaitingToServerScreen();
  }
  // The server starts a match only against an opponent it offered: the exhibition's opponents
  // first (for the active line-up), then the first of them.
  std::weak_ptr<TutorialGameHost> weak = weak_from_this();
  ObjectPool::Get<UC_GetLineUp>()
      ->GetActiveLineUpIndex()
      .OnSuccess([weak, onSceneLoaded](const int& index) {
        ObjectPool::Get<UC_GetOpponents>()
            ->Get(index, false, Server::EMatchType::EXIBITION, "")
            .OnSuccess(
                [weak, onSceneLoaded](const std::shared_ptr<Server::GetMatchOpponentsResponse>&) {
                  if (auto self = weak.lock()) self->StartMatchAgainstFirstOpponent(onSceneLoaded);
                })
            .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void TutorialGameHost::StartMatchAgainstFirstOpponent(std::function<void()> onSceneLoaded) {
  std::weak_ptr<TutorialGameHost> weak = weak_from_this();
  ObjectPool::Get<UC_StartMatch>()
      ->StartMatch(Server::EMatchType::EXIBITION, "", 0)
      .OnSuccess([weak, onSceneLoaded](const std::shared_ptr<MatchGameplayInfo>& info) {
        auto self = weak.lock();
        if (!self) return;
        if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
          ui->HideWaitingToServerScreen();
          ui->ShowLoadingScreen();
        }
        if (auto audio = Containers::TryResolve<IAudio>()) audio->StopPlaylist();
        // Clears the cached match before the new one loads. The new match's data travels with the
        // LoadScene call instead.
        UniqueInstanceLocator::GetClass<DS_Cache_Match>()->matchInfo = nullptr;
        std::shared_ptr<ISceneLoader> loader = Loader();
        if (!loader) return;
        std::weak_ptr<TutorialGameHost> inner = self;
        // Subscribed before LoadScene is called, so the event cannot be missed. The handler does
        // not look at which scene was loaded: the first one to finish triggers it.
        self->matchSceneHandle_ =
            loader->AddOnSceneLoaded(ISceneLoader::SceneHandler([inner, onSceneLoaded](EScene) {
              auto me = inner.lock();
              if (!me) return;
              // Removes itself before calling out, so onSceneLoaded runs once and not again on
              // later scenes.
              if (auto l = Loader()) l->RemoveSubscription(me->matchSceneHandle_);
              me->matchSceneHandle_ = {};
              if (onSceneLoaded) onSceneLoaded();
            }));
        loader->LoadScene(EScene::Gameplay, info);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Takes the first pending id as the current chapter. With nothing pending there is nothing to
// send, and onSuccess runs at once so that the caller can go on.
void TutorialGameHost::CompleteCurrentChapter(TutorialCompletionScreen screen,
                                              std::function<void()> onSuccess) {
  std::vector<std::string> pending = PendingChapterIds();
  if (pending.empty()) {
    if (onSuccess) onSuccess();
    return;
  }
  CompleteChapter(pending.front(), screen, std::move(onSuccess));
}

void TutorialGameHost::AllowOnlySlotsToSwap(const std::vector<int32_t>& slots) {
  engine::Engine* engine = engine::Engine::Current();
  if (auto* field = engine ? engine->FindObjectOfType<P_LineUpField>() : nullptr) {
    field->SlotsAllowedToSwapSubstitution(std::vector<int>(slots.begin(), slots.end()));
  } else {
    LogError("Tutorial: no line-up field to hold to its slots");
  }
}

// Unlike AllowOnlySlotsToSwap, stays silent when there is no field, since then there is no
// restriction to lift.
void TutorialGameHost::AllowAllSlotsToSwap() {
  engine::Engine* engine = engine::Engine::Current();
  if (auto* field = engine ? engine->FindObjectOfType<P_LineUpField>() : nullptr) {
    field->AllowAllSlotsToSwapSubstitution();
  }
}

void TutorialGameHost::PlaySound(Sound sound) {
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(sound);
}

std::string TutorialGameHost::Localize(
    const std::string& key, const std::vector<std::pair<std::string, std::string>>& parameters) {
  auto localization = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  // Texts without parameters use the plain lookup. Otherwise the pairs are passed on in the order
  // given.
  if (parameters.empty()) return localization->GetText(key);
  std::vector<TagValuePair> vars;
  for (const auto& [tag, value] : parameters) vars.push_back({tag, value});
  return localization->GetText(key, vars);
}

}  // namespace zq
