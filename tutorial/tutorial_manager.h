// TutorialManager: plays the player's pending chapters, first to last. Setup loads the chapters'
// configuration and the dialog template (OnSetupCompleted once both are in);
// StartNextPendingTutorial starts the first pending chapter the configuration holds, with swipe
// navigation and UI input blocked and the dialog on the tutorial layer; when its last module ends
// the chapter is completed on the server and the next one starts. A pending id the configuration
// does not hold is logged and passed over before anything is blocked. A restart (the CleanUp
// scene) cancels the running chapter, which stays pending unless it saved itself; between scenes
// the dialog goes back to the pool and comes out again, the same panel, on Home or Gameplay.
//
// What it reaches of the game goes through ITutorialHost, so a test drives it with fakes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/scenes/e_scene.h"
#include "frame/telemetry/telemetry_system.h"
#include "tutorial/tutorial_chapter.h"
#include "tutorial/tutorial_environment.h"
#include "ui/manager/i_tutorial_manager.h"

namespace zq {

class ITutorialHost {
 public:
  virtual ~ITutorialHost() = default;
  // The configuration asset "TutorialConfig" of the "tutorial" bundle, and the dialog template;
  // a failed load goes to the fatal error handler (the callback is then never called).
  virtual void LoadConfig(std::function<void(std::shared_ptr<TutorialConfig>)> onLoaded) = 0;
  virtual void LoadDialogTemplate(std::function<void()> onLoaded) = 0;
  // The dialog panel on the current scene's tutorial layer (the pool hands back the same panel
  // while it lives), and every panel back to the pool.
  virtual ITutorialDialog& TakeDialog() = 0;
  virtual void ReturnDialogs() = 0;
  // The scene loader's loading-scene and scene-loaded events.
  virtual void SubscribeSceneEvents(std::function<void(EScene)> onLoading,
                                    std::function<void(EScene)> onLoaded) = 0;
  virtual void UnsubscribeSceneEvents() = 0;
  virtual void DisableUiInput() = 0;
  virtual void EnableUiInput() = 0;
  // Counted: every disable wants its enable.
  virtual void UpdateEnableSwipeNavigation(bool enable) = 0;
  virtual std::vector<std::string> PendingChapterIds() = 0;
  // Takes `chapterId` out of the pending list and completes it on the server; `onSuccess` once
  // the server answered (a failure goes to the fatal error handler).
  virtual void CompleteChapter(const std::string& chapterId, TutorialCompletionScreen screen,
                               std::function<void()> onSuccess) = 0;
  virtual std::shared_ptr<ITelemetryDispatcher> Telemetry() = 0;
  virtual std::shared_ptr<ITutorialEnvironment> Environment() = 0;
  virtual void Log(const std::string& line) = 0;
  virtual void LogError(const std::string& line) = 0;
};

class TutorialManager final : public ITutorialManager {
 public:
  explicit TutorialManager(std::shared_ptr<ITutorialHost> host);
  ~TutorialManager() override;

  bool IsPlayingTutorialChapter() override { return isPlaying_; }
  void Setup() override;
  void StartNextPendingTutorial() override;

  const std::string& CurrentChapterId() const { return _currentChapterId; }

 private:
  void OnElementInitialized(uint64_t setup);
  void StartChapter(const std::shared_ptr<TutorialChapter>& chapter);
  void OnLoadingScene(EScene scene);
  void OnSceneLoaded(EScene scene);
  void OnChapterCompleted(TutorialChapter& chapter);
  void ReleaseChapter();

  std::shared_ptr<ITutorialHost> host_;
  std::shared_ptr<TutorialConfig> _tutorialConfig;
  std::shared_ptr<TutorialChapter> chapter_;
  base::EventHandle chapterListener_;
  std::string _currentChapterId;
  int32_t _elementsToInitialize = 0;
  uint64_t setup_ = 0;
  bool _hadTutorialOnThisSession = false;
  bool isPlaying_ = false;
  bool sceneEvents_ = false;
  // Cleared when the manager goes, so a late load or answer does nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zq
