/*
 * Runs one tutorial step: Play stores the dialog, starts creating overlays one after another, then
 * calls Execute. Play, Cancel and completion each raise run_, so an overlay callback holding an
 * older number destroys its instance instead of storing it. Subscriptions go before overlays, and
 * OnCompleted is raised last.
 */
#include "tutorial/tutorial_module.h"

namespace zq {

std::vector<std::pair<std::string, std::string>> LocalizationText::GetLocalizationParameter()
    const {
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(_localizationParameters.size());
  for (const LocalizationParameters& p : _localizationParameters)
    pairs.emplace_back(p._tag, p._value);
  return pairs;
}

void TutorialModule::Play(ITutorialDialog& tutorialDialog) {
  _tutorialDialog = &tutorialDialog;
  ShowOverlays();
  Execute(tutorialDialog);
}

void TutorialModule::Cancel() {
  ++run_;
  Unsubscribe();
  DestroyOverlays();
}

void TutorialModule::OnModuleCompletedHandler() {
  ++run_;
  Unsubscribe();
  DestroyOverlays();
  OnCompleted.Raise();
}

void TutorialModule::ShowOverlays() {
  DestroyOverlays();
  _prefabInstance.assign(_prefabNames.size(), nullptr);
  InstantiateOverlay(0, ++run_);
}

void TutorialModule::InstantiateOverlay(size_t position, uint64_t run) {
  if (position >= _prefabNames.size()) {
    if (_tutorialDialog != nullptr) _tutorialDialog->BlockUserInput(false);
    return;
  }
  Environment().InstantiateOverlay(
      _prefabNames[position], [this, position, run](std::shared_ptr<ITutorialOverlay> instance) {
        // The check also protects the index below, since DestroyOverlays empties the vector.
        if (run != run_) {
          // The module ended or was cancelled meanwhile.
          if (instance) instance->Destroy();
          return;
        }
        _prefabInstance[position] = std::move(instance);
        // Chaining keeps list order: with two names, positions 0 and 1 are filled and position 2
        // lifts the input block.
        InstantiateOverlay(position + 1, run);
      });
}

void TutorialModule::DestroyOverlays() {
  for (std::shared_ptr<ITutorialOverlay>& instance : _prefabInstance) {
    if (instance) instance->Destroy();
    instance = nullptr;
  }
  _prefabInstance.clear();
}

}  // namespace zq
