// TutorialChapter: one chapter's ordered modules, played one after another through the chapter's
// dialog; TutorialConfig: every chapter by id, with the dialog's timing (TutorialLibrary).
//
// Starting a module blocks the dialog's input (lifted once the module's overlays are in place),
// asks the UI manager to lift its own block and plays the module; each completed module reports
// one CompletedTutorialStepTelemetryEvent, and after the last the chapter raises
// OnChapterCompleted. Cancel stops the running module (overlays and subscriptions).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "frame/telemetry/telemetry_system.h"
#include "tutorial/tutorial_module.h"

namespace zq {

class TutorialChapter {
 public:
  base::Event<void(TutorialChapter&)> OnChapterCompleted;

  const std::string& Id() const { return _id; }
  // `enableUiInput` lifts the UI manager's input block; `telemetry` gets the step events.
  void SetServices(std::function<void()> enableUiInput,
                   std::shared_ptr<ITelemetryDispatcher> telemetry);
  void StartChapter(ITutorialDialog& tutorialDialog);
  void StartModule(size_t moduleIndex);
  void Cancel();
  bool IsRunning() const { return running_; }

  std::string _id;
  std::vector<std::shared_ptr<TutorialModule>> _tutorialModule;

 private:
  void OnModuleCompleted();

  std::function<void()> enableUiInput_;
  std::shared_ptr<ITelemetryDispatcher> telemetry_;
  size_t _currentModule = 0;
  ITutorialDialog* _tutorialDialog = nullptr;
  base::EventHandle moduleListener_;
  bool running_ = false;
};

// How long a text stays before the continue tap is taken, and the dialog's timelines' names.
struct TutorialLibrary {
  float _waitingTimeAfterAllowSkipTime = 1.0f;
  std::string _enterDialogPlayableAsset = "TutorialDialogEnter";
  std::string _exitDialogPlayableAsset = "TutorialDialogExit";
  float WaitingTimeAfterAllowSkipTime() const { return _waitingTimeAfterAllowSkipTime; }
};

class TutorialConfig {
 public:
  TutorialLibrary _library;
  std::vector<std::shared_ptr<TutorialChapter>> _tutorialChapters;

  // Reads the configuration asset (tutorial_config_reader.cpp): the library and the chapters,
  // each module by its "kind" with its settings. A text that does not read, an unknown kind or
  // a setting of the wrong type is refused with the reason in `error`.
  static std::optional<TutorialConfig> FromJson(std::string_view text, std::string* error);

  const TutorialLibrary& Library() const { return _library; }
  // Builds the map of chapters by id (a later chapter of an id already seen is ignored).
  void Setup();
  // The chapter of `chapterId`, null when the configuration has none.
  std::shared_ptr<TutorialChapter> GetTutorialChapter(const std::string& chapterId) const;

 private:
  std::map<std::string, std::shared_ptr<TutorialChapter>> chapters_;
};

}  // namespace zq
