// Fakes of what the tutorial reaches of the game: the dialog, the environment of the module kinds
// (signal buses, tagged objects, navigation, the match, the server), the manager's host (asset
// loads, scene events, UI input, swipe counter, pending list, completion) and the telemetry. Each
// writes what it was asked into one shared journal, so a test reads the order of everything.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/telemetry/telemetry_events.h"
#include "platform/di/signal_bus.h"
#include "tutorial/tutorial_manager.h"

namespace zq::testing {

using Journal = std::vector<std::string>;

// Stands in for the game by recording calls and keeping many callbacks for the test to fire. A
// test fills the public fields, starts the code under test, then moves it on with a stored
// callback or with helpers such as Continue, Click, Frame and ChangeScene. FakeHost builds the
// dialog, environment and telemetry on the same Journal reference, so the journal must outlive
// them. Input blocks and the swipe counter are plain fields without journal entries, and errors go
// to separate lists.
class FakeDialog final : public ITutorialDialog {
 public:
  explicit FakeDialog(Journal& journal) : journal_(journal) {}
  void ShowText(const std::string& text, TutorialVector3 position) override {
    journal_.push_back("show " + text);
    lastPosition = position;
    visible = true;
  }
  void Hide() override {
    // A box that is already hidden adds no entry, so each "hide" in the journal stands for a
    // visible box that was closed.
    if (!visible) return;
    visible = false;
    journal_.push_back("hide");
    // The exit animation ends later; a test raises OnTextHided itself.
  }
  void BlockUserInput(bool enable) override { blocked = enable; }
  bool IsVisible() const override { return visible; }
  // Raises the event at once, with no waiting time and no look at visible, so the test must call
  // it only while a text is up.
  void Continue() { OnTextEnded.Raise(); }

  bool visible = false;
  bool blocked = false;
  TutorialVector3 lastPosition;

 private:
  Journal& journal_;
};

// The two flags decide what the object refuses: without a button it takes no click listener, and
// without an enable state UpdateEnableState returns false and changes nothing.
class FakeTagged final : public ITutorialTaggedObject {
 public:
  explicit FakeTagged(std::string name, bool hasButton = true, bool hasEnableState = true)
      : name_(std::move(name)), hasButton_(hasButton), hasEnableState_(hasEnableState) {}
  std::string Name() const override { return name_; }
  bool AddClickListener(std::function<void()> onClick) override {
    if (!hasButton_) return false;
    // There is one slot, so a second listener replaces the first.
    onClick_ = std::move(onClick);
    return true;
  }
  void RemoveClickListener() override { onClick_ = nullptr; }
  void SetIsInteractable(bool value) override { interactable = value; }
  bool UpdateEnableState(bool value) override {
    if (!hasEnableState_) return false;
    enabled = value;
    return true;
  }
  // A tap on the object's button (nothing without a listener).
  void Click() {
    // Calls a copy, because the listener may remove itself while it runs. Clearing onClick_ would
    // otherwise destroy the function being executed.
    if (auto click = onClick_) click();
  }
  bool Listening() const { return static_cast<bool>(onClick_); }

  bool interactable = true;
  bool enabled = true;

 private:
  std::string name_;
  bool hasButton_;
  bool hasEnableState_;
  std::function<void()> onClick_;
};

class FakeOverlay final : public ITutorialOverlay {
 public:
  FakeOverlay(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // Only writes the entry and keeps no state, so destroying an overlay twice shows as two entries.
  void Destroy() override { journal_.push_back("destroy " + name_); }

 private:
  Journal& journal_;
  std::string name_;
};

class FakeEnvironment final : public ITutorialEnvironment {
 public:
  explicit FakeEnvironment(Journal& journal) : journal_(journal) {}
  std::shared_ptr<di::SignalBus> SceneBus() override { return sceneBus; }
  std::shared_ptr<di::SignalBus> ProjectBus() override { return projectBus; }
  std::vector<std::shared_ptr<ITutorialTaggedObject>> FindTaggedObjects() override {
    // Builds a new vector of interface pointers that share the same objects, so later changes to
    // tagged do not reach a list already handed out.
    return {tagged.begin(), tagged.end()};
  }
  void InstantiateOverlay(
      const std::string& name,
      std::function<void(std::shared_ptr<ITutorialOverlay>)> onInstance) override {
    // Written at the request, not at the arrival, so a deferred overlay is in the journal before
    // its callback has run.
    journal_.push_back("overlay " + name);
    auto instance = std::make_shared<FakeOverlay>(journal_, name);
    if (deferOverlays) {
      // The lambda holds the callback and the instance by value, which keeps both alive until the
      // test runs the load. Entries are not removed after running, so at(0) and at(1) keep their
      // meaning.
      overlayLoads.push_back([onInstance, instance] { onInstance(instance); });
    } else {
      onInstance(instance);
    }
  }
  void NextFrame(std::function<void()> callback) override { frames.push_back(std::move(callback)); }
  void NavigateToScreen(NavBarTaps screen) override {
    // Screens are written as their enum number: NavBarTaps::Market gives "navigate 1".
    journal_.push_back("navigate " + std::to_string(static_cast<int>(screen)));
  }
  void ResumeBoxedGacha() override { journal_.push_back("boxed gacha"); }
  void WatchNextDisplayNameUpdate(std::function<void()> onUpdated) override {
    nameWatch = std::move(onUpdated);
  }
  void CancelDisplayNameWatch() override { nameWatch = nullptr; }
  void StartTutorialMatch(std::function<void()> onSceneLoaded) override {
    journal_.push_back("start match");
    matchLoaded = std::move(onSceneLoaded);
  }
  // Keeps the success callback in saved and does not touch the host's pending list, so a test that
  // plays the server's answer must change that list itself.
  void CompleteCurrentChapter(TutorialCompletionScreen screen,
                              std::function<void()> onSuccess) override {
    journal_.push_back(
        std::string("save chapter") +
        (screen == TutorialCompletionScreen::NoWaitingServerScreen ? " quietly" : ""));
    saved = std::move(onSuccess);
  }
  void AllowOnlySlotsToSwap(const std::vector<int32_t>& slots) override { allowedSlots = slots; }
  void AllowAllSlotsToSwap() override { allowedSlots.clear(); }
  void PlaySound(Sound sound) override {
    journal_.push_back("sound " + std::to_string(static_cast<int>(sound)));
  }
  std::string Localize(
      const std::string& key,
      const std::vector<std::pair<std::string, std::string>>& parameters) override {
    // The text is the key followed by its parameters: key "hello" with tag "name" and value "Ann"
    // gives "hello name=Ann". Without parameters it is the bare key.
    std::string text = key;
    for (const auto& [tag, value] : parameters) text += " " + tag + "=" + value;
    return text;
  }
  void LogError(const std::string& line) override { errors.push_back(line); }

  // Runs the callbacks asked for the next frame.
  void Frame() {
    // The list is moved out first, so a callback that asks for another frame lands in the new list
    // and waits for the next Frame call. It also keeps the loop from walking a vector that grows
    // under it.
    auto now = std::move(frames);
    frames.clear();
    for (auto& f : now) f();
  }

  std::shared_ptr<di::SignalBus> sceneBus = std::make_shared<di::SignalBus>();
  std::shared_ptr<di::SignalBus> projectBus = std::make_shared<di::SignalBus>();
  std::vector<std::shared_ptr<FakeTagged>> tagged;
  std::vector<std::function<void()>> frames;
  // Overlay loads held until the test lets them arrive (in order, one by one).
  bool deferOverlays = false;
  std::vector<std::function<void()>> overlayLoads;
  std::function<void()> nameWatch;
  std::function<void()> matchLoaded;
  std::function<void()> saved;
  // Empty: every slot may move.
  std::vector<int32_t> allowedSlots;
  std::vector<std::string> errors;

 private:
  Journal& journal_;
};

class FakeTelemetry final : public ITelemetryDispatcher {
 public:
  explicit FakeTelemetry(Journal& journal) : journal_(journal) {}
  // Each event is told apart by its type, and other types leave no entry. A step event reads like
  // "step event Chapter: one, Index: one_text".
  void Dispatch(const BaseTelemetryEvent& e) override {
    if (dynamic_cast<const CompletedTutorialStepTelemetryEvent*>(&e)) {
      journal_.push_back("step event " + e.ToString());
    } else if (dynamic_cast<const CompletedTutorialChapterTelemetryEvent*>(&e)) {
      journal_.push_back("chapter event " + e.ToString());
    } else if (dynamic_cast<const CompletedMainTutorialTelemetryEvent*>(&e)) {
      journal_.push_back("main tutorial event");
    }
  }

 private:
  Journal& journal_;
};

class FakeHost final : public ITutorialHost {
 public:
  // The fakes take the parameter and not journal_, which is declared last and so is not yet bound
  // when they are built.
  explicit FakeHost(Journal& journal)
      : journal_(journal),
        dialog(journal),
        environment(std::make_shared<FakeEnvironment>(journal)),
        telemetry(std::make_shared<FakeTelemetry>(journal)) {}

  void LoadConfig(std::function<void(std::shared_ptr<TutorialConfig>)> onLoaded) override {
    // Answers inside the call, so whatever waits on the configuration goes on before LoadConfig
    // returns.
    onLoaded(config);
  }
  void LoadDialogTemplate(std::function<void()> onLoaded) override { onLoaded(); }
  // Hands out the same dialog each time; dialogsTaken counts the calls, and dialogOut tells
  // whether it is out now.
  ITutorialDialog& TakeDialog() override {
    ++dialogsTaken;
    dialogOut = true;
    return dialog;
  }
  void ReturnDialogs() override { dialogOut = false; }
  void SubscribeSceneEvents(std::function<void(EScene)> onLoading,
                            std::function<void(EScene)> onLoaded) override {
    loading = std::move(onLoading);
    loaded = std::move(onLoaded);
  }
  void UnsubscribeSceneEvents() override {
    loading = nullptr;
    loaded = nullptr;
  }
  void DisableUiInput() override { uiBlocked = true; }
  void EnableUiInput() override { uiBlocked = false; }
  // A running balance: each disable adds one and each enable takes one away. Zero means the calls
  // are even, and two disables in a row would show as 2.
  void UpdateEnableSwipeNavigation(bool enable) override { swipeDisables += enable ? -1 : 1; }
  std::vector<std::string> PendingChapterIds() override { return pending; }
  void CompleteChapter(const std::string& chapterId, TutorialCompletionScreen screen,
                       std::function<void()> onSuccess) override {
    journal_.push_back(
        "server " + chapterId +
        (screen == TutorialCompletionScreen::ShowWaitingServerScreen ? " waiting" : ""));
    // The id goes before the callback runs, because the callback may ask for the pending list to
    // pick the next chapter and would find the finished one again. It also goes when the answer is
    // held back.
    std::erase(pending, chapterId);
    if (answerAtOnce) {
      onSuccess();
    } else {
      // With answerAtOnce off, the test calls answer when the server should reply.
      answer = std::move(onSuccess);
    }
  }
  std::shared_ptr<ITelemetryDispatcher> Telemetry() override { return telemetry; }
  std::shared_ptr<ITutorialEnvironment> Environment() override { return environment; }
  void Log(const std::string& line) override { journal_.push_back(line); }
  void LogError(const std::string& line) override { errors.push_back(line); }

  // A scene change as the scene loader reports it.
  void ChangeScene(EScene scene) {
    // Each handler is copied before the call, since it may unsubscribe and clear its own field
    // while running. If the loading handler does so, loaded is empty by the next line and is
    // skipped.
    if (auto l = loading) l(scene);
    if (auto l = loaded) l(scene);
  }

  std::shared_ptr<TutorialConfig> config = std::make_shared<TutorialConfig>();
  std::vector<std::string> pending;
  FakeDialog dialog;
  std::shared_ptr<FakeEnvironment> environment;
  std::shared_ptr<FakeTelemetry> telemetry;
  std::function<void(EScene)> loading;
  std::function<void(EScene)> loaded;
  std::function<void()> answer;
  bool answerAtOnce = true;
  bool uiBlocked = false;
  bool dialogOut = false;
  int dialogsTaken = 0;
  int swipeDisables = 0;
  std::vector<std::string> errors;

 private:
  Journal& journal_;
};

}  // namespace zq::testing
