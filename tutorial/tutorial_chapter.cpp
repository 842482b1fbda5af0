/*
 * Chains the modules by event: StartModule subscribes to one and plays it, and its OnCompleted
 * leads to OnModuleCompleted, which unsubscribes and starts the next index. One listener handle is
 * enough, as a single module is listened to at a time. The dialog is kept as a plain pointer, so
 * it must outlive the run.
 */
#include "tutorial/tutorial_chapter.h"

#include "frame/telemetry/telemetry_events.h"

namespace zq {

void TutorialChapter::SetServices(std::function<void()> enableUiInput,
                                  std::shared_ptr<ITelemetryDispatcher> telemetry) {
  enableUiInput_ = std::move(enableUiInput);
  telemetry_ = std::move(telemetry);
}

void TutorialChapter::StartChapter(ITutorialDialog& tutorialDialog) {
  _tutorialDialog = &tutorialDialog;
  _currentModule = 0;
  running_ = true;
  StartModule(0);
}

void TutorialChapter::StartModule(size_t moduleIndex) {
  // Reached after the last module, or at once in a chapter without modules. running_ drops first,
  // so listeners find the chapter ended.
  if (moduleIndex >= _tutorialModule.size()) {
    running_ = false;
    OnChapterCompleted.Raise(*this);
    return;
  }
  _currentModule = moduleIndex;
  _tutorialDialog->BlockUserInput(true);
  if (enableUiInput_) enableUiInput_();
  TutorialModule& module = *_tutorialModule[moduleIndex];
  // Subscribed before Play, or a module that completes inside Play would go unheard.
  moduleListener_ = module.OnCompleted.Add([this] { OnModuleCompleted(); });
  module.Play(*_tutorialDialog);
}

void TutorialChapter::OnModuleCompleted() {
  TutorialModule& module = *_tutorialModule[_currentModule];
  if (telemetry_) telemetry_->Dispatch(CompletedTutorialStepTelemetryEvent(_id, module.Id()));
  module.OnCompleted.Remove(moduleListener_);
  moduleListener_ = {};
  StartModule(_currentModule + 1);
}

void TutorialChapter::Cancel() {
  if (!running_) return;
  running_ = false;
  if (_currentModule < _tutorialModule.size()) {
    TutorialModule& module = *_tutorialModule[_currentModule];
    // Unsubscribed first, so an OnCompleted raised while cancelling cannot start the next module.
    module.OnCompleted.Remove(moduleListener_);
    module.Cancel();
  }
  moduleListener_ = {};
}

void TutorialConfig::Setup() {
  chapters_.clear();
  for (const auto& chapter : _tutorialChapters) {
    if (chapter) chapters_.emplace(chapter->Id(), chapter);
  }
}

std::shared_ptr<TutorialChapter> TutorialConfig::GetTutorialChapter(
    const std::string& chapterId) const {
  auto found = chapters_.find(chapterId);
  return found == chapters_.end() ? nullptr : found->second;
}

}  // namespace zq
