// TutorialGameHost: the tutorial's doors to the running game. As ITutorialHost it loads the
// "tutorial" bundle's configuration and dialog template, hands the dialog out on the scene's
// tutorial layer from its pool, follows the scene loader, blocks the UI manager's input and the
// swipe navigation, reads the pending chapters and completes them on the server
// ("CompleteTutorialChapter", then the player's initialised record). As ITutorialEnvironment it
// gives the module kinds the scene's and the project's signal buses, the active objects tagged
// "TutorialButton", the overlays, the navigation, the boxed gacha, the display name, the
// tutorial's exhibition match, the line-up field's slots, the sounds and the texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "tutorial/tutorial_dialog_panel.h"
#include "tutorial/tutorial_manager.h"

namespace zq {

class TutorialGameHost final : public ITutorialHost,
                               public ITutorialEnvironment,
                               public std::enable_shared_from_this<TutorialGameHost> {
 public:
  static constexpr const char* kBundle = "tutorial";
  static constexpr const char* kConfigAsset = "TutorialConfig";
  static constexpr const char* kDialogTemplate = "TutorialDialogPanel";

  ~TutorialGameHost() override;

  // ITutorialHost
  void LoadConfig(std::function<void(std::shared_ptr<TutorialConfig>)> onLoaded) override;
  void LoadDialogTemplate(std::function<void()> onLoaded) override;
  ITutorialDialog& TakeDialog() override;
  void ReturnDialogs() override;
  void SubscribeSceneEvents(std::function<void(EScene)> onLoading,
                            std::function<void(EScene)> onLoaded) override;
  void UnsubscribeSceneEvents() override;
  void DisableUiInput() override;
  void EnableUiInput() override;
  void UpdateEnableSwipeNavigation(bool enable) override;
  std::vector<std::string> PendingChapterIds() override;
  void CompleteChapter(const std::string& chapterId, TutorialCompletionScreen screen,
                       std::function<void()> onSuccess) override;
  std::shared_ptr<ITelemetryDispatcher> Telemetry() override;
  std::shared_ptr<ITutorialEnvironment> Environment() override;
  void Log(const std::string& line) override;

  // ITutorialEnvironment
  std::shared_ptr<di::SignalBus> SceneBus() override;
  std::shared_ptr<di::SignalBus> ProjectBus() override;
  std::vector<std::shared_ptr<ITutorialTaggedObject>> FindTaggedObjects() override;
  void InstantiateOverlay(
      const std::string& name,
      std::function<void(std::shared_ptr<ITutorialOverlay>)> onInstance) override;
  void NextFrame(std::function<void()> callback) override;
  void NavigateToScreen(NavBarTaps screen) override;
  void ResumeBoxedGacha() override;
  void WatchNextDisplayNameUpdate(std::function<void()> onUpdated) override;
  void CancelDisplayNameWatch() override;
  void StartTutorialMatch(std::function<void()> onSceneLoaded) override;
  void CompleteCurrentChapter(TutorialCompletionScreen screen,
                              std::function<void()> onSuccess) override;
  void AllowOnlySlotsToSwap(const std::vector<int32_t>& slots) override;
  void AllowAllSlotsToSwap() override;
  void PlaySound(Sound sound) override;
  std::string Localize(const std::string& key,
                       const std::vector<std::pair<std::string, std::string>>& parameters) override;
  void LogError(const std::string& line) override;

 private:
  void OnDisplayNameUpdated(const std::string& name);
  void StartMatchAgainstFirstOpponent(std::function<void()> onSceneLoaded);

  // The dialog template's component (its template kept alive) and the panel handed out.
  std::shared_ptr<TutorialDialogPanel> dialogTemplate_;
  engine::Ref<TutorialDialogPanel> dialog_;
  TutorialLibrary library_;
  std::vector<base::EventHandle> sceneHandles_;
  base::EventHandle matchSceneHandle_;
  std::function<void()> nameWatch_;
  bool nameSubscribed_ = false;
};

}  // namespace zq
