// TutorialModule: one step of a chapter. Play shows the module's overlays (the dialog's input
// block is lifted once the last is in place, at once when there are none) and runs Execute; a
// kind ends by calling OnModuleCompletedHandler, which destroys the overlays and raises
// OnCompleted. Cancel destroys the overlays and drops the kind's own subscriptions, so that a
// chapter cancelled by a restart leaves nothing listening.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "tutorial/i_tutorial_dialog.h"
#include "tutorial/tutorial_environment.h"

namespace zq {

// A localised text of a module: its key and its tag-value parameters.
struct LocalizationParameters {
  std::string _tag;
  std::string _value;
  const std::string& Tag() const { return _tag; }
  const std::string& Value() const { return _value; }
};

struct LocalizationText {
  std::string _localizationTextKey;
  std::vector<LocalizationParameters> _localizationParameters;
  const std::string& LocalizationTextKey() const { return _localizationTextKey; }
  bool HasLocalizationParameters() const { return !_localizationParameters.empty(); }
  std::vector<std::pair<std::string, std::string>> GetLocalizationParameter() const;
};

class TutorialModule {
 public:
  virtual ~TutorialModule() = default;

  base::Event<void()> OnCompleted;

  const std::string& Id() const { return _id; }
  // The kind's name as the configuration writes it ("TutorialTextModule", ...).
  virtual const char* Kind() const = 0;

  void SetEnvironment(std::shared_ptr<ITutorialEnvironment> environment) {
    environment_ = std::move(environment);
  }
  void Play(ITutorialDialog& tutorialDialog);
  // Destroys the overlays and drops the kind's subscriptions; OnCompleted is not raised.
  void Cancel();

  std::string _id;
  std::vector<std::string> _prefabNames;

 protected:
  virtual void Execute(ITutorialDialog& tutorialDialog) = 0;
  // Drops what the kind subscribed to (called by Cancel and before completing).
  virtual void Unsubscribe() {}
  void OnModuleCompletedHandler();
  ITutorialEnvironment& Environment() { return *environment_; }
  ITutorialDialog* Dialog() { return _tutorialDialog; }

 private:
  void ShowOverlays();
  void InstantiateOverlay(size_t position, uint64_t run);
  void DestroyOverlays();

  std::shared_ptr<ITutorialEnvironment> environment_;
  ITutorialDialog* _tutorialDialog = nullptr;
  std::vector<std::shared_ptr<ITutorialOverlay>> _prefabInstance;
  // Counts the plays, so an overlay that arrives after a cancel is destroyed at once.
  uint64_t run_ = 0;
};

}  // namespace zq
