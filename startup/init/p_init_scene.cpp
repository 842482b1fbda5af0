/*
 * Builds the start-up screen's objects in code, runs the start-up steps once, and gives those
 * steps a status text, a progress bar and an update button to report through. The order is Create,
 * SetSteps, Initialize. Initialize prepares the view, then either calls StartFlow itself or leaves
 * that to the developer options' Continue; StartFlow moves the stored steps into the flow. A
 * failing step comes back through the flow's onFailed to OnInitError, which puts up the restart
 * popup before it tells the failure handler.
 */
#include "startup/init/p_init_scene.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/slider.h"
#include "startup/init/init_scene_view.h"
#include "startup/init/p_init1_button_pop_up.h"
#include "startup/init/p_init2_button_pop_up.h"
#include "startup/init/p_init_legal_panel.h"
#include "startup/init/p_init_scene_dev_options.h"
#include "ui/buttons/common_button.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_layers_manager.h"
#include "ui/navigation/uc_update_swipe_navigation.h"
#include "ui/presenters/generic_popup_params.h"
#include "ui/progress/av_progress_bar.h"

namespace zq {

namespace {
// Above the scene's layers, below the error-popup panel of the UI manager.
constexpr int32_t kInitCanvasOrder = 50;
// The UI manager's layers (the legal panel, generic popups) above the scene's own view.
constexpr int32_t kInitUiLayersOrder = 500;
// The highest of the three orders, so the legal panel and both popups cover the view at 50 and the
// UI manager's layers at 500.
constexpr int32_t kInitPopUpsOrder = 1000;
}  // namespace

// Searches by type on each call instead of keeping a static pointer, so nothing has to be cleared
// when the scene goes.
P_InitScene* P_InitScene::Current() {
  return engine::FindObjectOfType<P_InitScene>();
}

// The number pairs are opposite corners as fractions of the parent. The canvas is split into
// vertical bands that do not overlap: version and id 0.02 to 0.06, update button 0.08 to 0.16,
// feedback 0.2 to 0.4, developer options 0.42 to 0.6, title 0.62 to 0.75. Moving one means
// checking its neighbours.
P_InitScene* P_InitScene::Create(engine::GameObject* root) {
  auto* scene = root->AddComponent<P_InitScene>();
  engine::GameObject* canvas = InitSceneView::Canvas("InitCanvas", root, kInitCanvasOrder);
  InitSceneView::Panel("Background", canvas, {0.f, 0.f}, {1.f, 1.f}, {0.05f, 0.2f, 0.12f, 1.f});
  InitSceneView::Text("Title", canvas, {0.05f, 0.62f}, {0.95f, 0.75f}, 96)->SetText("ZQ");
  engine::GameObject* feedback = &InitSceneView::Panel("LoadingFeedback", canvas, {0.05f, 0.2f},
                                                       {0.95f, 0.4f}, {0.f, 0.f, 0.f, 0.f})
                                      ->GetGameObject();
  // One group over the status text and the bar, so both are hidden or shown together without
  // touching the bar's own active flag.
  scene->loadingFeedbackCanvasGroup = feedback->AddComponent<engine::CanvasGroup>();
  scene->textFeedbackField =
      InitSceneView::Text("TextFeedback", feedback, {0.f, 0.55f}, {1.f, 1.f}, 44);
  engine::GameObject* bar = &InitSceneView::Panel("ProgressBar", feedback, {0.1f, 0.3f},
                                                  {0.9f, 0.45f}, {0.2f, 0.2f, 0.2f, 1.f})
                                 ->GetGameObject();
  engine::Image* fill =
      InitSceneView::Panel("Fill", bar, {0.f, 0.f}, {0.f, 1.f}, {0.95f, 0.75f, 0.1f, 1.f});
  // The download in bytes, "1.50MB / 12.00MB", on the bar's slider.
  auto* slider = bar->AddComponent<engine::Slider>();
  // The fill starts with no width (left and right edge both at 0); the slider gets its rect to
  // stretch it as the value grows.
  slider->SetFillRect(fill->GetGameObject().GetComponent<engine::RectTransform>());
  auto* view = bar->AddComponent<V_ProgressBarBytes>();
  view->progressBar = slider;
  view->progressText = InitSceneView::Text("Caption", bar, {0.f, 0.f}, {1.f, 1.f}, 34);
  scene->progressBarPresenter = bar->AddComponent<P_ProgressBar>();
  scene->progressBar = bar;
  scene->progressBarFill = fill;
  bar->SetActive(false);
  scene->versionText = InitSceneView::Text("VersionText", canvas, {0.f, 0.02f}, {0.5f, 0.06f}, 30);
  scene->_playerIdText =
      InitSceneView::Text("PlayerIdText", canvas, {0.5f, 0.02f}, {1.f, 0.06f}, 30);
  scene->updateAppButton =
      InitSceneView::Button("UpdateAppButton", canvas, {0.2f, 0.08f}, {0.8f, 0.16f}, "");
  // Looked up, not added: this relies on InitSceneView::Button having put a group on the button.
  scene->updateAppButtonCanvasGroup =
      scene->updateAppButton->GetGameObject().GetComponent<engine::CanvasGroup>();
  scene->updateAppButtonText = InitSceneView::ButtonLabel(scene->updateAppButton.Get());
  // The listener is added once and reads onUpdatePressed_ at each press, so ShowUpdateButton can
  // swap the action without stacking listeners. The Ref makes a press after the script is gone do
  // nothing.
  scene->updateAppButton->AddListener([scene = engine::Ref<P_InitScene>(scene)] {
    if (scene && scene->onUpdatePressed_) scene->onUpdatePressed_();
  });
  InitSceneView::SetGroupVisible(scene->updateAppButtonCanvasGroup.Get(), false);
  scene->devOptions = P_InitSceneDevOptions::Create(canvas);
  CreateSceneUiLayers(root, kInitUiLayersOrder, {ELayers::PANELS, ELayers::GENERIC_POPUP});
  engine::GameObject* popups = InitSceneView::Canvas("InitPopUps", root, kInitPopUpsOrder);
  scene->legalPanel = P_InitLegalPanel::Create(popups);
  scene->_init2ButtonPopUp = P_Init2ButtonPopUp::Create(popups);
  scene->_init1ButtonPopUp = P_Init1ButtonPopUp::Create(popups);
  return scene;
}

// Steps must arrive before StartFlow, which takes them; later ones would only be stored. The
// failure handler is read when a step fails, so a later one still counts.
void P_InitScene::SetSteps(std::vector<std::unique_ptr<IInitStep>> steps, FailureHandler onFailed) {
  steps_ = std::move(steps);
  onFailed_ = std::move(onFailed);
}

void P_InitScene::Initialize(std::function<void()> pOnComplete) {
  if (initialized_) {
    LoggerUtil::LogWarning(LoggerTags::Default, "Init scene initialised twice: ignored");
    return;
  }
  // Set before the work below, so a call that re-enters from there is ignored too.
  initialized_ = true;
  ASceneScript::Initialize(std::move(pOnComplete));
  LoggerUtil::Log(LoggerTags::Default, "Init scene started");
  InitSceneView::SetGroupVisible(updateAppButtonCanvasGroup.Get(), false);
  if (versionText) versionText->SetText("Version " + engine::Application::Version());
  // No swiping between screens before Home.
  ObjectPool::Get<UC_SetupSwipeNavigation>()->Setup(false);
  // The manager is asked for only if a builder or a live instance exists. Otherwise the pointer
  // stays null and Localized falls back to the keys.
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>() ||
      UniqueInstanceLocator::Peek<ILocalizationManager>()) {
    _localizationManager = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  }
  if (forceDevOptions && devOptions) {
    LoggerUtil::Log(LoggerTags::Default, "Init: waiting on the developer options");
    InitSceneView::SetGroupVisible(loadingFeedbackCanvasGroup.Get(), false);
    // The panel keeps this callback until Continue is pressed, so it holds a Ref that can turn
    // null and not a bare pointer.
    engine::Ref<P_InitScene> self = this;
    devOptions->Initialize([self] {
      if (self) self->StartFlow();
    });
  } else {
    StartFlow();
  }
  // Reached on both paths: with the developer options wanted, completion is signalled while the
  // flow still waits for Continue.
  if (OnInitComplete) OnInitComplete();
}

void P_InitScene::StartFlow() {
  // The developer options' Continue may be pressed again: the flow runs once.
  if (flow_) return;
  InitSceneView::SetGroupVisible(loadingFeedbackCanvasGroup.Get(), true);
  flow_ = InitFlow::Make(std::move(steps_));
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  steps_.clear();
  // The error handling reaches the scene only while the flow lives, and the scene owns the flow.
  flow_->onFailed = [this](const IInitStep& step, const ZqError& error) {
    OnInitError(step, error);
  };
  HideProgress();
  // Start comes last because a step may fail or show progress within this very call: the handler
  // must already be set, and a later HideProgress would hide that step's bar.
  flow_->Start();
}

std::string P_InitScene::Localized(const std::string& key) const {
  return _localizationManager ? _localizationManager->GetText(key) : key;
}

std::string P_InitScene::Localized(const std::string& key,
                                   const std::vector<TagValuePair>& vars) const {
  if (_localizationManager) return _localizationManager->GetText(key, vars);
  // Without texts the values still show.
  std::string text = key;
  // For example, key "init_error" with tag "code" and value "7" gives "init_error code=7".
  for (const TagValuePair& var : vars) text += " " + var.tag + "=" + var.value;
  return text;
}

void P_InitScene::SetStatus(const std::string& key) {
  // The key is kept even without a label, so StatusKey() does not depend on the widget or the
  // language.
  statusKey_ = key;
  if (textFeedbackField) textFeedbackField->SetText(key.empty() ? "" : Localized(key));
}

void P_InitScene::SetPlayerId(const std::string& playFabId) {
  if (_playerIdText) _playerIdText->SetText("ID:" + playFabId);
}

void P_InitScene::ShowProgress(int64_t minimum, int64_t maximum, int64_t value) {
  if (!progressBar) return;
  progressBar->SetActive(true);
  if (!progressBarPresenter) return;
  // The range goes in before the value that is placed within it. A float holds whole numbers
  // exactly only up to 16,777,216, so larger byte counts are rounded slightly.
  progressBarPresenter->SetMinMax(static_cast<float>(minimum), static_cast<float>(maximum));
  progressBarPresenter->SetProgress(static_cast<float>(value));
}

float P_InitScene::ProgressShown() const {
  if (!progressBarPresenter || !progressBarPresenter->View() ||
      !progressBarPresenter->View()->progressBar) {
    return 0.f;
  }
  // Read back from the slider itself: a range of 0 to 200 at 50 gives 0.25. Hiding the bar does
  // not reset it.
  return progressBarPresenter->View()->progressBar->NormalizedValue();
}

void P_InitScene::HideProgress() {
  if (progressBar) progressBar->SetActive(false);
}

bool P_InitScene::IsProgressShown() const {
  // Looks at the bar's own flag only, so it can stay true while the feedback group around it is
  // hidden.
  return progressBar && progressBar->ActiveSelf();
}

void P_InitScene::ShowUpdateButton(const std::string& labelKey, std::function<void()> onPressed) {
  // Replaces the action of an earlier call. The label's text is resolved now, so a later language
  // change needs another call.
  onUpdatePressed_ = std::move(onPressed);
  if (updateAppButtonText) updateAppButtonText->SetText(Localized(labelKey));
  InitSceneView::SetGroupVisible(updateAppButtonCanvasGroup.Get(), true);
}

bool P_InitScene::IsUpdateButtonShown() const {
  // Compared with exactly 1, so a partly faded group counts as not shown.
  return updateAppButtonCanvasGroup && updateAppButtonCanvasGroup->Alpha() == 1.f;
}

void P_InitScene::ShowInitError(const ZqError& error) {
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = Localized("error_popup_title");
  params->Message = Localized("init_error");
  params->ButtonText = Localized("tour_button_restart");
  params->ButtonCallback = &GeneralUtils::RestartApp;
  if (_init1ButtonPopUp) _init1ButtonPopUp->Show(params);
  // Still useful though the label is hidden next: StatusKey() goes on answering "init_error".
  SetStatus("init_error");
  // The popup says it all: the status line and the bar would show through its shade.
  InitSceneView::SetGroupVisible(loadingFeedbackCanvasGroup.Get(), false);
  GeneralUtils::DefaultErrorLogger(error);
}

void P_InitScene::OnInitError(const IInitStep& step, const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, "Start-up stopped: the {0} step failed", step.Name());
  ShowInitError(error);
  // Told last, so the handler finds the popup and the status already in place.
  if (onFailed_) onFailed_(std::string(step.Name()), error);
}

void P_InitScene::OnDestroy() {
  // Answers of steps still under way are dropped with the flow.
  flow_.reset();
}

}  // namespace zq
