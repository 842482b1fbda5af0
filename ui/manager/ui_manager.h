// UIManager: the one UI service that outlives every scene (a unique scene component, kept
// across scene loads, destroyed by a restart). It holds the current scene's layers, shows
// presenters on them and tracks the open ones (for the back key and ClosePopUps), holds the
// error-popup panel, the loading and waiting overlays and the input blocker, and sets up each
// scene after it loads: it hands the scene's layers over and initialises its script, hiding the
// loading overlay when the script reports that it is ready.
//
//   auto* ui = UniqueInstanceLocator::GetSceneComponent<UIManager>();
//   ui->Show(ObjectPool::Get<Generic1ButtonPopupParams>());
//
// Overlay and blocker calls are not counted: one hide ends however many shows. Hides and
// EnableInput take effect one frame later. Open presenters are held as references that read
// null once their presenter is destroyed (with its scene, say); the back key and ClosePopUps
// skip those.
//
// The overlays and the connection-issue screen start as plain stand-ins made with the manager,
// since the Loading scene comes before any bundle is known; LoadTemplates swaps in their looks
// from bundle "ui" ("LoadingScreen", "WaitingToServerScreen", "ConnectionIssueScreen"), which
// the manager does by itself after the first scene load at which the bundle is known. A swap
// keeps an overlay's state (a shown overlay stays shown, one fading out goes on fading out, a hide
// asked for the next frame reaches the new look) and leaves a connection-issue popup that is
// showing where it is.
//
// The touch package's layers are put in the order of the touch-layer library (asset
// "TouchInputLayersLibrary" of bundle "libraries", loaded once that bundle is known) each time the
// package asks for them to be sorted, by the TouchInputLayersManager on the manager's object.
//
// OnScreenChanged reports each presenter that opens (once its own Show has run) or closes, each
// overlay that becomes visible or ends its fade-out, and the connection-issue screen and popup,
// by name, for whatever follows what the player sees (pictures of it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/cloudscript/i_waiting_screen.h"
#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/e_scene.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "ui/input/device_input_checker.h"
#include "ui/input/touch_input_layers_library.h"
#include "ui/input/touch_input_layers_manager.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/uc_show_ui_presenter.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/overlays/p_loading_screen.h"

namespace zq {

class IUIManager {
 public:
  virtual ~IUIManager() = default;
  virtual void ShowWaitingToServerScreen() = 0;
  virtual void HideWaitingToServerScreen() = 0;
};

// Asks whether a tutorial chapter is playing (the back key is ignored then).
class ITutorialPlayingQuery {
 public:
  virtual ~ITutorialPlayingQuery() = default;
  virtual bool IsPlayingTutorialChapter() = 0;
};

class UIManager : public engine::Component, public IUniqueInstance, public IUIManager {
 public:
  static constexpr const char* kTemplatesBundle = "ui";
  static constexpr int32_t kErrorPopUpSortingOrder = 1100;

  // The objects of a UI manager: blocker, both overlays and the error-popup panel under one
  // persistent root. Returns the manager.
  static UIManager* Create(engine::GameObject* parent = nullptr);
  // The same with the root at the top of `scene`.
  static UIManager* Create(engine::Scene scene);

  template <class M>
  Promise<IAUiPresenter*>& Show(std::shared_ptr<M> pParams) {
    engine::GameObject* container = LayersManager()->GetLayerTransform(pParams->Container());
    auto& promise = ObjectPool::Get<UC_ShowUiPresenter>()->Show<M>(
        pParams, container, &GeneralUtils::DefaultFatalErrorHandler);
    engine::Ref<UIManager> self = this;
    promise.OnSuccess([self](IAUiPresenter* const& presenter) {
      if (self) self->PresenterOppened(presenter);
    });
    return promise;
  }

  template <class M>
  Promise<IAUiPresenter*>& ShowErrorPopUp(std::shared_ptr<M> pParams) {
    return ObjectPool::Get<UC_ShowUiPresenter>()->Show<M>(pParams, _errorPopUpPanel.Get(),
                                                          &GeneralUtils::RestartAfterPopupFailure);
  }

  void ClosePopUps();
  // Loads the overlays' and the connection-issue screen's templates (see above). Once per
  // manager; a template that fails to load keeps its stand-in and logs the error.
  void LoadTemplates();
  bool TemplatesRequested() const { return templatesRequested_; }
  // Loads the templates of what lives beside the manager but above it in the toolkit (the
  // connection-issue screen); LoadTemplates calls it after the overlays'.
  std::function<void(UIManager&)> loadMoreTemplates;

  // A presenter, an overlay or the connection-issue screen opened (true) or closed (false),
  // by its template's name.
  static inline base::Event<void(const std::string& name, bool opened)> OnScreenChanged;
  void ShowLoadingScreen();
  void HideLoadingScreen();
  void ShowWaitingToServerScreen() override;
  void HideWaitingToServerScreen() override;
  void DisableInput();
  void EnableInput();
  bool IsInputDisabled() const;
  bool IsWaitingToServerScreenVisible() const;

  // Finds the scene's script, hands it the scene's layers and initialises it.
  void PrepareScene();
  void Clear() override;

  // The open presenters still alive, oldest first.
  std::vector<IAUiPresenter*> OpenedPopUps() const;
  P_LoadingScreen* LoadingScreen() const { return loadingScreen.Get(); }
  P_LoadingScreen* WaitingToServerScreen() const { return waittingToServerScreen.Get(); }
  engine::GameObject* ErrorPopUpPanel() const { return _errorPopUpPanel.Get(); }
  DeviceInputChecker& InputChecker() { return _deviceInputChecker; }
  TouchInputLayersManager* TouchLayersManager() const { return _touchInputLayersManager.Get(); }
  const TouchInputLayersLibrary* TouchLayersLibrary() const {
    return _touchInputLayersLibrary.get();
  }
  // Loads the touch-layer library (what the manager does once bundle "libraries" is known);
  // one that fails to load leaves the layers as they are and logs the error.
  void LoadTouchInputLayersLibrary();
  // Sets the wanted order of the touch layers and puts the current layers in it.
  void SetTouchInputLayersLibrary(std::shared_ptr<const TouchInputLayersLibrary> library);

  // Routed as the back key: ignored while the waiting overlay shows or a tutorial chapter
  // plays; else the newest open presenter gets it; with none, GoBackHomeSignal is fired.
  void DeviceBackButtonPressed();
  // Counts a shown presenter as open (what Show does once the presenter's own Show has run).
  void PresenterOppened(IAUiPresenter* presenter);

  engine::Ref<engine::GameObject> disableInputObject;
  engine::Ref<P_LoadingScreen> loadingScreen;
  engine::Ref<P_LoadingScreen> waittingToServerScreen;
  engine::Ref<engine::GameObject> _errorPopUpPanel;
  engine::Ref<TouchInputLayersManager> _touchInputLayersManager;

  static constexpr const char* kLibrariesBundle = "libraries";
  static constexpr const char* kTouchLayersLibraryAsset = "TouchInputLayersLibrary";

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static std::shared_ptr<IUiLayersManager> LayersManager();
  static UIManager* Build(engine::GameObject* root);
  void OnPresenterClosed(IAUiPresenter* presenter);
  void OnTouchInputSortLayersHandler();
  void OnBeforeSceneLoad(EScene scene);
  void OnSceneLoaded(EScene scene);
  routines::Routine HideNextFrame(engine::Ref<P_LoadingScreen> UIManager::*slot);
  routines::Routine EnableInputNextFrame();
  void ReplaceOverlay(engine::Ref<P_LoadingScreen>& slot, const P_LoadingScreen& prefab);
  static void ReportOverlay(P_LoadingScreen* overlay, const char* name);
  static std::string PresenterName(IAUiPresenter* presenter);

  std::vector<engine::Ref<IAUiPresenter>> _openedPopUps;
  std::vector<engine::Ref<IAUiPresenter>> _openedPopUpsToClose;
  DeviceInputChecker _deviceInputChecker;
  std::shared_ptr<const TouchInputLayersLibrary> _touchInputLayersLibrary;
  bool touchLibraryRequested_ = false;
  base::EventHandle beforeLoad_;
  base::EventHandle loaded_;
  bool templatesRequested_ = false;
};

}  // namespace zq
