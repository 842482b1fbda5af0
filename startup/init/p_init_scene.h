// P_InitScene: the Init scene's script. When initialised it hides the update button, shows the
// version, then starts the start-up flow: the steps its scene's builder handed it, run in order
// by an InitFlow (login, versions, initial data, version check, asset bundles, localization,
// services, the consent platform and the legal texts, Home). With the developer options wanted
// (development builds only) the flow waits for their Continue. It calls its completion callback
// once the flow has been started, so the loading screen goes while the login is under way and
// the scene's own feedback takes over: the status text, the download progress bar, the version
// and the player's id.
//
// A failed step ends the flow in the init error handling: the scene's one-button popup with the
// restart button, the status "init_error", the error logged and reported; the failure handler,
// if one was given, is told too. Steps reach the scene's feedback through Current().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/localization/i_localization_manager.h"
#include "frame/scenes/a_scene_script.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "startup/init/init_flow.h"
#include "ui/progress/p_progress_bar.h"

namespace zq {

class CommonButton;
class P_Init1ButtonPopUp;
class P_Init2ButtonPopUp;
class P_InitSceneDevOptions;
class P_InitLegalPanel;

class P_InitScene : public ASceneScript {
 public:
  using FailureHandler = std::function<void(const std::string& step, const ZqError& error)>;

  // The live Init scene's script, or null.
  static P_InitScene* Current();

  // The scene's objects under `root`: feedback texts, progress bar, update button, the two
  // popups, the developer options and the legal panel.
  static P_InitScene* Create(engine::GameObject* root);

  void Initialize(std::function<void()> pOnComplete) override;

  // The steps the flow runs, set by the scene's builder before the scene is initialised, and who
  // is told when one fails.
  void SetSteps(std::vector<std::unique_ptr<IInitStep>> steps, FailureHandler onFailed = {});

  bool IsInitialized() const { return initialized_; }
  // The flow, from its start until the scene goes; null otherwise.
  const InitFlow* Flow() const { return flow_.get(); }

  // --- feedback, for the steps
  // Shows the text of a localization key as the status ("" clears it).
  void SetStatus(const std::string& key);
  const std::string& StatusKey() const { return statusKey_; }
  void SetPlayerId(const std::string& playFabId);
  // Shows the progress bar from `minimum` to `maximum` at `value`.
  void ShowProgress(int64_t minimum, int64_t maximum, int64_t value);
  void HideProgress();
  bool IsProgressShown() const;
  // The part of the bar filled (0 to 1).
  float ProgressShown() const;
  // Shows the update button with `labelKey`'s text; `onPressed` runs on each press.
  void ShowUpdateButton(const std::string& labelKey, std::function<void()> onPressed);
  bool IsUpdateButtonShown() const;
  // The text of a key in the current language (the key itself without a localization).
  std::string Localized(const std::string& key) const;
  std::string Localized(const std::string& key, const std::vector<TagValuePair>& vars) const;
  // The init error handling: the restart popup, the status, the log line and the report.
  void ShowInitError(const ZqError& error);

  // --- the download decision of this pass
  int64_t TotalBundlesSize() const { return _totalBundlesSize; }
  void SetTotalBundlesSize(int64_t bytes) { _totalBundlesSize = bytes; }
  bool BundlesDownloaded() const { return bundlesDownloaded_; }
  void SetBundlesDownloaded(bool downloaded) { bundlesDownloaded_ = downloaded; }
  // Whether the bundle list had any entry (none: no bundle load and no localization bundle).
  bool BundlesListed() const { return bundlesListed_; }
  void SetBundlesListed(bool listed) { bundlesListed_ = listed; }

  // Editor data (the scene's builder): the developer options are opened before the login.
  bool forceDevOptions = false;

  engine::Ref<CommonButton> updateAppButton;
  engine::Ref<engine::CanvasGroup> updateAppButtonCanvasGroup;
  engine::Ref<engine::Label> updateAppButtonText;
  engine::Ref<engine::Label> versionText;
  engine::Ref<engine::Label> _playerIdText;
  engine::Ref<engine::CanvasGroup> loadingFeedbackCanvasGroup;
  engine::Ref<P_Init1ButtonPopUp> _init1ButtonPopUp;
  engine::Ref<P_Init2ButtonPopUp> _init2ButtonPopUp;
  engine::Ref<P_InitSceneDevOptions> devOptions;
  engine::Ref<engine::Label> textFeedbackField;
  engine::Ref<engine::GameObject> progressBar;
  engine::Ref<engine::Image> progressBarFill;
  // The bar's presenter over its bytes view (caption "<done> / <total>" in readable units).
  engine::Ref<P_ProgressBar> progressBarPresenter;
  engine::Ref<P_InitLegalPanel> legalPanel;

 protected:
  void OnDestroy() override;

 private:
  void StartFlow();
  void OnInitError(const IInitStep& step, const ZqError& error);

  std::vector<std::unique_ptr<IInitStep>> steps_;
  FailureHandler onFailed_;
  std::shared_ptr<InitFlow> flow_;
  std::shared_ptr<ILocalizationManager> _localizationManager;
  std::function<void()> onUpdatePressed_;
  std::string statusKey_;
  int64_t _totalBundlesSize = 0;
  bool bundlesDownloaded_ = false;
  bool bundlesListed_ = false;
  bool initialized_ = false;
};

}  // namespace zq
