// ITutorialEnvironment: what the module kinds reach of the running game, one door so that the
// modules stay small and a test drives them with a fake. The client's implementation
// (TutorialGameEnvironment) goes to the scene's and the project's signal buses, the objects tagged
// "TutorialButton", the navigation command, the match start and the server.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/navigation/nav_bar_taps.h"
#include "frame/audio/sound.h"
#include "platform/di/signal_bus.h"

namespace zq {

// One object tagged "TutorialButton" as the tag kinds use it: its common button (click listener,
// interactable state) and its enable-state component.
class ITutorialTaggedObject {
 public:
  virtual ~ITutorialTaggedObject() = default;
  virtual std::string Name() const = 0;
  // False when the object has no common button; the click callback is then never called.
  virtual bool AddClickListener(std::function<void()> onClick) = 0;
  virtual void RemoveClickListener() = 0;
  virtual void SetIsInteractable(bool interactable) = 0;
  // False when the object has no enable-state component.
  virtual bool UpdateEnableState(bool enabled) = 0;
};

// One overlay template instantiated on the tutorial layer while a module runs.
class ITutorialOverlay {
 public:
  virtual ~ITutorialOverlay() = default;
  virtual void Destroy() = 0;
};

// How a chapter completion call shows itself (the cloud-script caller's options).
enum class TutorialCompletionScreen { ShowWaitingServerScreen = 0, NoWaitingServerScreen = 1 };

class ITutorialEnvironment {
 public:
  virtual ~ITutorialEnvironment() = default;
  // The current scene's signal bus and the project's (null when there is none).
  virtual std::shared_ptr<di::SignalBus> SceneBus() = 0;
  virtual std::shared_ptr<di::SignalBus> ProjectBus() = 0;
  // Every active object tagged "TutorialButton", in scene order.
  virtual std::vector<std::shared_ptr<ITutorialTaggedObject>> FindTaggedObjects() = 0;
  // Loads the overlay template `name` of the "tutorial" bundle and instantiates it on the
  // tutorial layer; `onInstance` gets the instance. A failed load goes to the fatal error handler
  // (the callback is then never called).
  virtual void InstantiateOverlay(
      const std::string& name,
      std::function<void(std::shared_ptr<ITutorialOverlay>)> onInstance) = 0;
  // Calls `callback` on the next frame.
  virtual void NextFrame(std::function<void()> callback) = 0;
  virtual void NavigateToScreen(NavBarTaps screen) = 0;
  // Opens the boxed gacha on the player's last reward.
  virtual void ResumeBoxedGacha() = 0;
  // Calls `onUpdated` once, on the next change of the player's display name.
  virtual void WatchNextDisplayNameUpdate(std::function<void()> onUpdated) = 0;
  virtual void CancelDisplayNameWatch() = 0;
  // Starts the tutorial's exhibition match and loads the Gameplay scene; `onSceneLoaded` once
  // that scene has loaded. A failed start goes to the fatal error handler.
  virtual void StartTutorialMatch(std::function<void()> onSceneLoaded) = 0;
  // Completes the first pending chapter on the server; `onSuccess` once it answered.
  virtual void CompleteCurrentChapter(TutorialCompletionScreen screen,
                                      std::function<void()> onSuccess) = 0;
  // The line-up field's drag and drop: only on `slots`, or on every slot again.
  virtual void AllowOnlySlotsToSwap(const std::vector<int32_t>& slots) = 0;
  virtual void AllowAllSlotsToSwap() = 0;
  virtual void PlaySound(Sound sound) = 0;
  // The localised text of `key`, with `{tag}` pairs replaced in order.
  virtual std::string Localize(
      const std::string& key,
      const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
  // A line in the tutorial's log (errors in content that the game goes on past).
  virtual void LogError(const std::string& line) = 0;
};

}  // namespace zq
