/*
 * Builds the tutorial manager with its game host in the project container, and makes the dialog
 * panel known by name to the component registry.
 */
#include "tutorial/tutorial_installer.h"

#include <memory>

#include "platform/engine/component_registry.h"
#include "tutorial/tutorial_dialog_panel.h"
#include "tutorial/tutorial_game_host.h"
#include "tutorial/tutorial_manager.h"

namespace zq {

void TutorialInstaller::Install(di::Container& project) {
  project.Bind<ITutorialManager, ITutorialPlayingQuery>()
      .To<TutorialManager>()
      .FromMethod([](di::Container&) {
        return std::make_shared<TutorialManager>(std::make_shared<TutorialGameHost>());
      })
      .AsSingle();
}

void RegisterTutorialComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // The registry is global, so this check makes repeated calls harmless by not registering the
  // name twice.
  if (registry.Find("TutorialDialogPanel") != nullptr) return;
  registry.Register<TutorialDialogPanel>("TutorialDialogPanel");
}

}  // namespace zq
