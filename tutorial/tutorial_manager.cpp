/*
 * Runs pending chapters one after another. Setup loads what they need, StartNextPendingTutorial
 * picks one, and its completion event leads through the server's answer back to
 * StartNextPendingTutorial. Late load callbacks and server answers are held off by the weak alive_
 * token, and loads also by the set-up number. isPlaying_ guards against starting a second chapter
 * over a running one.
 */
#include "tutorial/tutorial_manager.h"

#include "frame/telemetry/telemetry_events.h"

namespace zq {

TutorialManager::TutorialManager(std::shared_ptr<ITutorialHost> host) : host_(std::move(host)) {}

// The scene handlers capture this raw pointer, so they must be removed before the manager goes.
TutorialManager::~TutorialManager() {
  *alive_ = false;
  ReleaseChapter();
  if (sceneEvents_) host_->UnsubscribeSceneEvents();
}

void TutorialManager::Setup() {
  // A new number makes the callbacks of an earlier Setup stale, so they cannot count towards this
  // one.
  const uint64_t setup = ++setup_;
  // Nothing pending and nothing playing: a player past the tutorial loads none of it.
  if (!isPlaying_ && host_->PendingChapterIds().empty()) {
    _elementsToInitialize = 0;
    OnSetupCompleted.Raise();
    return;
  }
  // Set before either load starts, because a callback may run inside the call. The count goes from
  // 2 to 1 to 0, and OnSetupCompleted is raised at 0, whichever load ends first.
  _elementsToInitialize = 2;
  std::weak_ptr<bool> alive = alive_;
  host_->LoadConfig([this, alive, setup](std::shared_ptr<TutorialConfig> config) {
    if (alive.expired() || setup != setup_) return;
    // The chapter playing keeps its own configuration until it ends.
    _tutorialConfig = std::move(config);
    if (_tutorialConfig) _tutorialConfig->Setup();
    OnElementInitialized(setup);
  });
  host_->LoadDialogTemplate([this, alive, setup] {
    if (alive.expired() || setup != setup_) return;
    OnElementInitialized(setup);
  });
}

void TutorialManager::OnElementInitialized(uint64_t setup) {
  if (setup != setup_ || _elementsToInitialize <= 0) return;
  if (--_elementsToInitialize == 0) OnSetupCompleted.Raise();
}

void TutorialManager::StartNextPendingTutorial() {
  if (isPlaying_) return;
  auto telemetry = host_->Telemetry();
  // Sent here and not on completion, so the id must survive until this point. With A and B
  // pending, the first call starts A, the second reports A and starts B, and the third reports B
  // and then the whole tutorial.
  if (_hadTutorialOnThisSession && telemetry) {
    telemetry->Dispatch(CompletedTutorialChapterTelemetryEvent(_currentChapterId));
  }
  _currentChapterId.clear();
  std::shared_ptr<TutorialChapter> chapter;
  for (const std::string& id : host_->PendingChapterIds()) {
    chapter = _tutorialConfig ? _tutorialConfig->GetTutorialChapter(id) : nullptr;
    if (chapter) {
      _currentChapterId = id;
      break;
    }
    host_->LogError("Tutorial: the pending chapter " + id +
                    " is not in the tutorial's configuration; it is passed over");
  }
  if (!_currentChapterId.empty()) {
    _hadTutorialOnThisSession = true;
    StartChapter(chapter);
    return;
  }
  if (_hadTutorialOnThisSession && telemetry) {
    telemetry->Dispatch(CompletedMainTutorialTelemetryEvent());
  }
  _hadTutorialOnThisSession = false;
}

void TutorialManager::StartChapter(const std::shared_ptr<TutorialChapter>& chapter) {
  host_->Log("Tutorial: chapter " + chapter->Id() + " starts");
  if (!sceneEvents_) {
    host_->SubscribeSceneEvents([this](EScene s) { OnLoadingScene(s); },
                                [this](EScene s) { OnSceneLoaded(s); });
    sceneEvents_ = true;
  }
  isPlaying_ = true;
  host_->UpdateEnableSwipeNavigation(false);
  host_->DisableUiInput();
  ITutorialDialog& dialog = host_->TakeDialog();
  chapter_ = chapter;
  // The listener and the environment are in place before the chapter starts, so even a chapter
  // that ends at once is noticed.
  chapterListener_ = chapter->OnChapterCompleted.Add(this, &TutorialManager::OnChapterCompleted);
  std::shared_ptr<ITutorialEnvironment> environment = host_->Environment();
  for (const auto& module : chapter->_tutorialModule) module->SetEnvironment(environment);
  // Held weakly so that the chapter's stored callback does not keep the host alive.
  std::weak_ptr<ITutorialHost> host = host_;
  chapter->SetServices(
      [host] {
        if (auto h = host.lock()) h->EnableUiInput();
      },
      host_->Telemetry());
  chapter->StartChapter(dialog);
}

void TutorialManager::OnLoadingScene(EScene scene) {
  if (scene == EScene::CleanUp && chapter_) {
    // A restart: the chapter stops here and is not completed; it stays pending on the server
    // unless it saved itself, and starts again after the next Home set-up.
    host_->Log("Tutorial: chapter " + _currentChapterId + " cancelled by the restart");
    isPlaying_ = false;
    chapter_->Cancel();
    ReleaseChapter();
    host_->UnsubscribeSceneEvents();
    sceneEvents_ = false;
  }
  host_->ReturnDialogs();
}

void TutorialManager::OnSceneLoaded(EScene scene) {
  if (!isPlaying_) return;
  // Called for its effect: the panel parked by OnLoadingScene returns to the new scene's layer.
  // Other scenes leave it parked.
  if (scene == EScene::Home || scene == EScene::Gameplay) host_->TakeDialog();
}

void TutorialManager::OnChapterCompleted(TutorialChapter&) {
  if (sceneEvents_) host_->UnsubscribeSceneEvents();
  sceneEvents_ = false;
  // Must be false before the server answers, or StartNextPendingTutorial would return without
  // starting the next chapter.
  isPlaying_ = false;
  host_->UpdateEnableSwipeNavigation(true);
  ReleaseChapter();
  host_->ReturnDialogs();
  host_->Log("Tutorial: chapter " + _currentChapterId + " completed");
  std::weak_ptr<bool> alive = alive_;
  host_->CompleteChapter(_currentChapterId, TutorialCompletionScreen::ShowWaitingServerScreen,
                         [this, alive] {
                           if (alive.expired()) return;
                           StartNextPendingTutorial();
                         });
}

// Removes the listener before letting go of the chapter, which the configuration may keep alive.
// Does nothing when no chapter is held.
void TutorialManager::ReleaseChapter() {
  if (chapter_ && chapterListener_) chapter_->OnChapterCompleted.Remove(chapterListener_);
  chapterListener_ = {};
  chapter_ = nullptr;
}

}  // namespace zq
