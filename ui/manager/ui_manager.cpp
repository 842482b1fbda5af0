/*
 * Carries the UI across scene changes. The start of a load stops the back key check and shows the
 * loading overlay; its end requests bundle assets not yet asked for, refills the layer lookup and
 * initialises the scene script, whose ready callback asks for the overlay to be hidden. Presenters
 * join the open list once shown and leave it through their close event. Asset and ready callbacks
 * hold a reference to the manager and test it before use, since they may run after it is gone.
 */
#include "ui/manager/ui_manager.h"

#include <algorithm>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/uc_load_asset.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/a_scene_script.h"
#include "frame/scenes/i_scene_loader.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/engine.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/touch_layers.h"
#include "ui/input/go_back_home_signal.h"

namespace zq {

UIManager* UIManager::Create(engine::GameObject* parent) {
  return Build(engine::CreateGameObject("UIManager", parent));
}

UIManager* UIManager::Create(engine::Scene scene) {
  return Build(scene.CreateGameObject("UIManager"));
}

UIManager* UIManager::Build(engine::GameObject* root) {
  if (!root) return nullptr;
  // The children first: the manager's wake-up finds them in place.
  root->SetActive(false);
  // The error popups draw above everything, the overlays included.
  engine::RectTransform* errorRect = engine::CreateUiObject("ErrorPopUpPanel", root);
  errorRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  errorRect->SetSizeDelta({0.f, 0.f});
  engine::GameObject* errorPanel = &errorRect->GetGameObject();
  auto* errorCanvas = errorPanel->AddComponent<engine::Canvas>();
  errorCanvas->SetOverrideSorting(true);
  errorCanvas->SetSortingOrder(kErrorPopUpSortingOrder);
  errorCanvas->SetReferenceResolution({1080.f, 1920.f});
  engine::GameObject* loading = engine::CreateGameObject("LoadingScreen", root);
  engine::GameObject* waiting = engine::CreateGameObject("WaitingToServerScreen", root);
  engine::GameObject* blocker = engine::CreateGameObject("DisableInput", root);
  // The blocker starts inactive, so input is enabled until the first DisableInput.
  blocker->SetActive(false);
  // The root is still inactive here, so the wake-up waits for SetActive(true) below, when the
  // fields are filled.
  auto* manager = root->AddComponent<UIManager>();
  manager->_errorPopUpPanel = errorPanel;
  manager->loadingScreen = loading->AddComponent<P_LoadingScreen>();
  manager->waittingToServerScreen = waiting->AddComponent<P_LoadingScreen>();
  manager->disableInputObject = blocker;
  manager->_touchInputLayersManager = root->AddComponent<TouchInputLayersManager>();
  ReportOverlay(manager->loadingScreen.Get(), "LoadingScreen");
  ReportOverlay(manager->waittingToServerScreen.Get(), "WaitingToServerScreen");
  root->SetActive(true);
  return manager;
}

std::shared_ptr<IUiLayersManager> UIManager::LayersManager() {
  // Registers the default only when there is no builder, so one registered earlier stays in force.
  if (!UniqueInstanceLocator::HasBuilder<IUiLayersManager>()) UiLayersManager::RegisterBuilder();
  return UniqueInstanceLocator::GetRegisteredClass<IUiLayersManager>();
}

void UIManager::Awake() {
  UniqueInstanceLocator::RegisterSceneComponent<UIManager>(this);
  engine::TouchLayers::OnSortLayers.Add(this, &UIManager::OnTouchInputSortLayersHandler);
  _deviceInputChecker.OnBackButtonPressed.Add(this, &UIManager::DeviceBackButtonPressed);
  engine::DontDestroyOnLoad(&GetGameObject());
}

void UIManager::Start() {
  if (UniqueInstanceLocator::HasBuilder<ISceneLoader>()) {
    auto loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
    // Both lambdas capture the bare manager, so OnDestroy must remove them through the handles
    // kept here.
    beforeLoad_ = loader->AddOnBeforeSceneLoad([this](EScene scene) { OnBeforeSceneLoad(scene); });
    loaded_ = loader->AddOnSceneLoaded([this](EScene scene) { OnSceneLoaded(scene); });
  }
  // Runs with or without a scene loader, so the scene current at start is set up without waiting
  // for a load event.
  PrepareScene();
}

void UIManager::OnDestroy() {
  engine::TouchLayers::OnSortLayers.Remove(this, &UIManager::OnTouchInputSortLayersHandler);
  _deviceInputChecker.StopCheckingInput();
  // The loader may be gone by now, and an empty handle means that Start made no subscription.
  if (auto loader = UniqueInstanceLocator::Peek<ISceneLoader>()) {
    if (beforeLoad_) loader->RemoveSubscription(beforeLoad_);
    if (loaded_) loader->RemoveSubscription(loaded_);
  }
  beforeLoad_ = {};
  loaded_ = {};
  // If another manager holds the registration by now, destroying this one must leave it in place.
  if (UniqueInstanceLocator::PeekSceneComponent<UIManager>() == this) {
    UniqueInstanceLocator::Remove<UIManager>();
  }
}

void UIManager::Clear() {
  if (auto layers = UniqueInstanceLocator::Peek<IUiLayersManager>()) layers->Clear();
  engine::TouchLayers::OnSortLayers.Remove(this, &UIManager::OnTouchInputSortLayersHandler);
  _deviceInputChecker.StopCheckingInput();
  engine::Destroy(&GetGameObject());
}

void UIManager::OnBeforeSceneLoad(EScene) {
  _deviceInputChecker.StopCheckingInput();
  ShowLoadingScreen();
}

void UIManager::OnSceneLoaded(EScene scene) {
  auto bundles = UniqueInstanceLocator::Peek<DS_Cache_AssetBundle>();
  // The flag records the request, not its success: each scene load tries again until the bundle is
  // known, but a template that failed to load is not asked for again.
  if (!templatesRequested_ && bundles && bundles->HasBundle(kTemplatesBundle)) LoadTemplates();
  if (!touchLibraryRequested_ && bundles && bundles->HasBundle(kLibrariesBundle)) {
    LoadTouchInputLayersLibrary();
  }
  PrepareScene();
  // In this class only a load of the Home scene starts the check again; after other loads it stays
  // stopped.
  if (scene == EScene::Home) _deviceInputChecker.StartCheckingInput();
}

void UIManager::PrepareScene() {
  auto layers = LayersManager();
  // Clearing comes before the early returns, so without an engine or a scene script the lookup is
  // left empty instead of naming the previous scene's containers.
  layers->Clear();
  engine::Engine* current = engine::Engine::Current();
  if (!current) return;
  ASceneScript* script = current->FindObjectOfType<ASceneScript>();
  if (!script) return;
  // The scene's layers, in scene order (a later setter of a layer wins).
  layers->SetUiLayers(current->FindObjectsOfType<UILayersSetter>());
  // The cast relies on EScene values being equal to the scenes' build indices.
  const std::string name = ESceneName(static_cast<EScene>(current->ActiveScene().BuildIndex()));
  LoggerUtil::Log(LoggerTags::Navigation, "Initializing the {0} scene script", name);
  engine::Ref<UIManager> self = this;
  // The layers are in place by now, so the script can show presenters while it initialises. The
  // callback owns a copy of the name because it may run after this method has returned.
  script->Initialize([self, name] {
    LoggerUtil::Log(LoggerTags::Navigation, "Scene {0} ready", name);
    if (self) self->HideLoadingScreen();
  });
}

void UIManager::LoadTemplates() {
  if (templatesRequested_) return;
  templatesRequested_ = true;
  engine::Ref<UIManager> self = this;
  // Pairs each asset with the address of the member holding its overlay, so one loop serves both.
  for (auto [asset, slot] : {std::pair{"LoadingScreen", &loadingScreen},
                             std::pair{"WaitingToServerScreen", &waittingToServerScreen}}) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<P_LoadingScreen>(kTemplatesBundle, asset, LoadingAssetType::Synchronous)
        .OnSuccess([self, slot](const std::shared_ptr<P_LoadingScreen>& prefab) {
          // The slot points into the manager, so self must be tested before the slot is followed.
          if (self && prefab) self->ReplaceOverlay(*slot, *prefab);
        })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Navigation, "The overlay keeps its plain look: {0}",
                               error.ToString());
        });
  }
  // Runs under the same once-only guard, whether or not the two overlays could be loaded.
  if (loadMoreTemplates) loadMoreTemplates(*this);
}

void UIManager::LoadTouchInputLayersLibrary() {
  // Set for OnSceneLoaded, which tests it; a direct call is not held back and loads the library
  // again.
  touchLibraryRequested_ = true;
  engine::Ref<UIManager> self = this;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<TouchInputLayersLibrary>(kLibrariesBundle, kTouchLayersLibraryAsset,
                                           LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<TouchInputLayersLibrary>& library) {
        if (self && library) self->SetTouchInputLayersLibrary(library);
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Navigation,
                             "The touch layers keep the order they have: {0}", error.ToString());
      });
}

void UIManager::SetTouchInputLayersLibrary(std::shared_ptr<const TouchInputLayersLibrary> library) {
  _touchInputLayersLibrary = std::move(library);
  // Sorts at once instead of waiting for the touch package's next request.
  OnTouchInputSortLayersHandler();
}

void UIManager::OnTouchInputSortLayersHandler() {
  // A sort request can come before the library has loaded; the layers then keep their order.
  if (_touchInputLayersManager && _touchInputLayersLibrary) {
    _touchInputLayersManager->OrderLayers(_touchInputLayersLibrary->LayerNames());
  }
}

void UIManager::ReplaceOverlay(engine::Ref<P_LoadingScreen>& slot, const P_LoadingScreen& prefab) {
  P_LoadingScreen* copy = engine::Instantiate(prefab, &GetGameObject());
  // If no copy could be made, the old overlay stays in its slot.
  if (!copy) return;
  if (slot) {
    // The new look takes over where the old one was: shown stays shown, hidden stays hidden, and
    // a fade under way (a hide's included) goes on under the new look.
    copy->TakeOverFrom(*slot);
    engine::Destroy(&slot->GetGameObject());
  }
  slot = copy;
  // The copy needs its own visibility handler. The slot is one of the two overlay members and now
  // holds the new copy, which the other does not, so the comparison tells which name to report.
  ReportOverlay(copy, slot == loadingScreen ? "LoadingScreen" : "WaitingToServerScreen");
}

void UIManager::ReportOverlay(P_LoadingScreen* overlay, const char* name) {
  if (!overlay) return;
  // The handler owns this copy, so it does not depend on how long the caller's text lives.
  const std::string shown = name;
  overlay->onVisibilityChanged = [shown](bool visible) { OnScreenChanged.Raise(shown, visible); };
}

std::string UIManager::PresenterName(IAUiPresenter* presenter) {
  // Listeners know a presenter by its game object's name; the fixed word is used when the
  // presenter's object is not a component.
  auto* component = dynamic_cast<engine::Component*>(&presenter->PresenterObject());
  if (!component) return "presenter";
  return component->GetGameObject().Name();
}

void UIManager::PresenterOppened(IAUiPresenter* presenter) {
  presenter->AddOnCloseHandler(IAUiPresenter::OnClose::Bind(this, &UIManager::OnPresenterClosed));
  // Appending keeps the list oldest first, which the back key relies on when it takes the last
  // entry.
  _openedPopUps.emplace_back(presenter, presenter->PresenterObject());
  OnScreenChanged.Raise(PresenterName(presenter), true);
}

void UIManager::OnPresenterClosed(IAUiPresenter* presenter) {
  // Binding the same object and method again identifies the handler added in PresenterOppened.
  // Presenters are pooled, so one left attached could report a later close twice.
  presenter->RemoveOnCloseHandler(
      IAUiPresenter::OnClose::Bind(this, &UIManager::OnPresenterClosed));
  auto it = std::find_if(_openedPopUps.begin(), _openedPopUps.end(),
                         [presenter](const auto& ref) { return ref.Get() == presenter; });
  // A presenter no longer in the list is tolerated, and its closing is still reported.
  if (it != _openedPopUps.end()) _openedPopUps.erase(it);
  OnScreenChanged.Raise(PresenterName(presenter), false);
}

std::vector<IAUiPresenter*> UIManager::OpenedPopUps() const {
  std::vector<IAUiPresenter*> out;
  for (const auto& ref : _openedPopUps) {
    if (ref) out.push_back(ref.Get());
  }
  return out;
}

void UIManager::ClosePopUps() {
  // Closing a presenter can lead to OnPresenterClosed, which erases from _openedPopUps and would
  // upset a loop over it. With A, B and C open, the copy still visits all three while the list
  // shrinks. A presenter opened during the loop is not in the copy and stays open.
  _openedPopUpsToClose = _openedPopUps;
  for (const auto& ref : _openedPopUpsToClose) {
    // Tested at its turn, since closing an earlier presenter may have destroyed this one.
    if (ref) ref->Close();
  }
  _openedPopUpsToClose.clear();
  // Entries whose presenter was destroyed never raise their close event.
  std::erase_if(_openedPopUps, [](const auto& ref) { return !ref; });
}

void UIManager::DeviceBackButtonPressed() {
  if (IsWaitingToServerScreenVisible()) return;
  // Without a scene container, or without a query bound in it, no tutorial counts as playing.
  if (di::Container* scene = Containers::Scene()) {
    if (auto tutorial = scene->TryResolve<ITutorialPlayingQuery>()) {
      if (tutorial->IsPlayingTutorialChapter()) return;
    }
  }
  // Dropping dead entries first makes back() a live presenter: with A alive and a newer B
  // destroyed, A gets the key.
  std::erase_if(_openedPopUps, [](const auto& ref) { return !ref; });
  if (!_openedPopUps.empty()) {
    // The presenter decides what the key does; its entry stays until its close event arrives.
    _openedPopUps.back()->OnDeviceBackButtonPressed();
    return;
  }
  if (di::Container* scene = Containers::Scene()) {
    if (auto bus = scene->TryResolve<di::SignalBus>()) bus->TryFire(GoBackHomeSignal{});
  }
}

routines::Routine UIManager::HideNextFrame(engine::Ref<P_LoadingScreen> UIManager::*slot) {
  co_await routines::NextFrame();
  // The overlay in the slot then: a look swapped in meanwhile gets the hide.
  if (this->*slot) (this->*slot)->Hide();
}

routines::Routine UIManager::EnableInputNextFrame() {
  co_await routines::NextFrame();
  if (disableInputObject) disableInputObject->SetActive(false);
}

void UIManager::ShowLoadingScreen() {
  if (loadingScreen) loadingScreen->Show();
}

// A show does not withdraw a pending hide: show, hide and show again within one frame still ends
// in the hide.
void UIManager::HideLoadingScreen() {
  StartRoutine(HideNextFrame(&UIManager::loadingScreen));
}

void UIManager::ShowWaitingToServerScreen() {
  if (waittingToServerScreen) waittingToServerScreen->Show();
}

void UIManager::HideWaitingToServerScreen() {
  StartRoutine(HideNextFrame(&UIManager::waittingToServerScreen));
}

bool UIManager::IsWaitingToServerScreenVisible() const {
  // A hide already asked for does not count until it runs, so the back key stays ignored at least
  // until the next frame.
  return waittingToServerScreen && waittingToServerScreen->IsVisible();
}

void UIManager::DisableInput() {
  if (disableInputObject) disableInputObject->SetActive(true);
}

void UIManager::EnableInput() {
  // A DisableInput made before the next frame is undone when this routine resumes.
  StartRoutine(EnableInputNextFrame());
}

bool UIManager::IsInputDisabled() const {
  // Read from the blocker itself, so it stays true between EnableInput and the frame after.
  return disableInputObject && disableInputObject->ActiveSelf();
}

}  // namespace zq
