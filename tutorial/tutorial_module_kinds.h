// The module kinds a chapter is made of. Each talks (texts in the dialog), waits (a signal of the
// scene's or the project's bus, a tagged button, a display-name change) or acts (navigate, open
// the boxed gacha, start the tutorial match, resume the match, save the chapter, switch tagged
// objects), and removes its subscriptions before it completes or when it is cancelled.
//
// A wait on a signal the bus does not declare, and a tag kind that finds no active object tagged
// "TutorialButton", log an error and complete, so that a content mistake never locks the game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/navigation/nav_bar_taps.h"
#include "platform/di/signal_bus.h"
#include "tutorial/tutorial_module.h"

namespace zq {

class TutorialTextModule final : public TutorialModule {
 public:
  static constexpr TutorialVector3 kDefaultTextPosition{0, -612, 90};
  const char* Kind() const override { return "TutorialTextModule"; }
  std::vector<LocalizationText> _localizationText;
  TutorialVector3 _textPosition = kDefaultTextPosition;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void Unsubscribe() override;

 private:
  void ShowCurrentText();
  void OnTextEnded();
  ITutorialDialog* dialog_ = nullptr;
  base::EventHandle listener_;
  size_t _currentTextIndex = 0;
};

class TutorialSetNameModule final : public TutorialModule {
 public:
  const char* Kind() const override { return "TutorialSetNameModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void Unsubscribe() override;

 private:
  bool watching_ = false;
};

class GoToScreen final : public TutorialModule {
 public:
  const char* Kind() const override { return "GoToScreen"; }
  NavBarTaps _screen = NavBarTaps::None;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class GoToBoxGachaModule final : public TutorialModule {
 public:
  const char* Kind() const override { return "GoToBoxGachaModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

// Base of the kinds that hide the dialog and wait for one signal on a bus.
class ASignalWaitModule : public TutorialModule {
 protected:
  enum class Bus { Scene, Project };
  template <class S, class Accept>
  void WaitFor(ITutorialDialog& tutorialDialog, Bus bus, Accept accept);
  void Unsubscribe() override;
  bool IsWaiting() const { return subscription_.IsValid(); }
  // Called on the accepted signal, after the subscription was removed; completes by default.
  virtual void OnAccepted() { OnModuleCompletedHandler(); }

 private:
  std::shared_ptr<di::SignalBus> bus_;
  di::SignalSubscription subscription_;
};

class WaitToTabSelected final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToTabSelected"; }
  NavBarTaps _navBarTab = NavBarTaps::None;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class WaitToEndBoxGachaAnimationModule final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToEndBoxGachaAnimationModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

// Waits for the half's play of index `_numberOfPlaysToWaitFromStart` (0-based, per half), then
// pauses the match.
class WaitMatchPlaysModule final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitMatchPlaysModule"; }
  int32_t _numberOfPlaysToWaitFromStart = 0;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void OnAccepted() override;
};

class WaitToEndHalfTimeStatsAnimation final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToEndHalfTimeStatsAnimation"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class WaitToEndOfMatchTimeModule final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToEndOfMatchTimeModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class WaitToMatchEnded final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToMatchEnded"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

// Waits on the project's bus: the rewards panel closes at Home after the match scene is gone.
class WaitToCloseRewardsModule final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToCloseRewardsModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class WaitToUnitPanelOpened final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToUnitPanelOpened"; }
  int32_t _numberOfUnitsToWait = 1;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;

 private:
  int32_t _currentUnitsCount = 0;
};

class WaitToUnitPanelClosed final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "WaitToUnitPanelClosed"; }
  int32_t _numberOfUnitsToWait = 1;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;

 private:
  int32_t _currentUnitsCount = 0;
};

// Lets the player drag only `_allowedSlots` until the line-up changes.
class SwapSubstitution final : public ASignalWaitModule {
 public:
  const char* Kind() const override { return "SwapSubstitution"; }
  std::vector<int32_t> _allowedSlots;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void Unsubscribe() override;
  void OnAccepted() override;

 private:
  bool restricted_ = false;
};

class StartMatchModule final : public TutorialModule {
 public:
  const char* Kind() const override { return "StartMatchModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void Unsubscribe() override;

 private:
  void OnTextHided();
  void Start();
  ITutorialDialog* dialog_ = nullptr;
  base::EventHandle listener_;
  uint64_t run_ = 0;
};

class ResumeMatchPlaysModule final : public TutorialModule {
 public:
  const char* Kind() const override { return "ResumeMatchPlaysModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class SaveChapterCompleteModule final : public TutorialModule {
 public:
  const char* Kind() const override { return "SaveChapterCompleteModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void Unsubscribe() override { ++run_; }

 private:
  uint64_t run_ = 0;
};

// Base of the kinds driven by the objects tagged "TutorialButton".
class ByTagModule : public TutorialModule {
 public:
  static constexpr const char* TutorialButtonTag = "TutorialButton";

 protected:
  std::vector<std::shared_ptr<ITutorialTaggedObject>> FindObjectsByTag();
  std::shared_ptr<ITutorialTaggedObject> FindObjectByTag();
};

class UpdateCommonButtonInteractableState final : public ByTagModule {
 public:
  const char* Kind() const override { return "UpdateCommonButtonInteractableState"; }
  bool _enabled = true;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

class UpdateEnableStateModule final : public ByTagModule {
 public:
  const char* Kind() const override { return "UpdateEnableStateModule"; }
  bool _enabled = true;

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

// Base of the two kinds that wait for a click on the first tagged object.
class AButtonClickModule : public ByTagModule {
 protected:
  void Listen();
  void Unsubscribe() override;

 private:
  std::shared_ptr<ITutorialTaggedObject> button_;
};

// Waits one frame (the tagged button may appear with the screen), then for its click.
class WaitToButtonEventModule final : public AButtonClickModule {
 public:
  const char* Kind() const override { return "WaitToButtonEventModule"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
  void Unsubscribe() override;

 private:
  uint64_t run_ = 0;
};

class WaitToMaskedUiInteraction final : public AButtonClickModule {
 public:
  const char* Kind() const override { return "WaitToMaskedUiInteraction"; }

 protected:
  void Execute(ITutorialDialog& tutorialDialog) override;
};

}  // namespace zq
