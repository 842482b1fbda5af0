// The module kinds over a fake environment: each wait completes on its signal and not before (a
// signal of another value is ignored), the actions complete at once, the tag kinds act on every
// tagged object, the swap lets only its slots move until the line-up changes, a text module of
// three entries completes after the third, and a module cancelled listens to nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/gacha/boxed_gacha_signals.h"
#include "economy/lineup/line_up_updated_signal.h"
#include "economy/match/match_ended_signal.h"
#include "match/scene/match_signals.h"
#include "match/scene/p_match_rewards_panel.h"
#include "screens/home/home_signals.h"
#include "tests/tutorial/tutorial_fakes.h"
#include "tutorial/tutorial_module_kinds.h"

namespace zq {
namespace {

using testing::FakeDialog;
using testing::FakeEnvironment;
using testing::Journal;

// Drives tutorial modules through fakes and checks the order of recorded calls, the number of
// completions and the state left on the fakes. A test fills a module's fields, hands it the
// environment, hooks OnCompleted and only then plays it. After that the test stands in for the
// game: it fires signals on a bus or calls the callbacks the module left in the environment. The
// journal, dialog and environment are shared by the modules within one test, so a test that plays
// several must reset the journal and the count or carry on from the earlier totals.
class ModuleKindsTest : public ::testing::Test {
 protected:
  // Declares the signals before a module can subscribe, since a wait on an undeclared signal logs
  // an error and completes at once. Subscribers are optional because the tests also fire signals
  // nobody listens to, such as the repeat after a wait has finished.
  void SetUp() override {
    auto& scene = *environment_->sceneBus;
    scene.DeclareSignal<OnTabSelectedSignal>().OptionalSubscriber();
    scene.DeclareSignal<MatchPlayFinishedSignal>().OptionalSubscriber();
    scene.DeclareSignal<PauseMatchSignal>().OptionalSubscriber();
    scene.DeclareSignal<ResumeMatchSignal>().OptionalSubscriber();
    scene.DeclareSignal<UnitPanelOpenedSignal>().OptionalSubscriber();
    scene.DeclareSignal<UnitPanelClosedSignal>().OptionalSubscriber();
    scene.DeclareSignal<BoxGachaShuffleAnimationEndedSignal>().OptionalSubscriber();
    scene.DeclareSignal<HalfTimeStatsAnimationCompletedSignal>().OptionalSubscriber();
    scene.DeclareSignal<MatchTimeEndedSignal>().OptionalSubscriber();
    scene.DeclareSignal<MatchEndedSignal>().OptionalSubscriber();
    scene.DeclareSignal<LineUpUpdatedSignal>().OptionalSubscriber();
    // Declared on the project bus alone, so the rewards wait can complete only if it subscribes
    // there and not on the scene bus.
    environment_->projectBus->DeclareSignal<MatchRewardsClosedSignal>().OptionalSubscriber();
    // Pause and resume go into the same journal as the dialog calls, which lets a test compare
    // their order with hides and completions.
    scene.Subscribe<PauseMatchSignal>(
        [this](const PauseMatchSignal&) { journal_.push_back("pause"); });
    scene.Subscribe<ResumeMatchSignal>(
        [this](const ResumeMatchSignal&) { journal_.push_back("resume"); });
  }
  // Plays `module` with the dialog shown (as after a text) and counts its completions.
  void Play(TutorialModule& module) {
    // Leaves "show before" in the journal and the dialog up, so a later hide can be seen. Tests
    // that compare a journal without that entry, or need a hidden dialog, play the module by hand.
    dialog_.ShowText("before", {});
    module.SetEnvironment(environment_);
    // Hooked before Play because the action kinds complete inside that call; a later hook would
    // miss it.
    module.OnCompleted.Add([this] { ++completed_; });
    module.Play(dialog_);
  }
  di::SignalBus& Scene() { return *environment_->sceneBus; }

  // Declared ahead of the dialog and the environment because both are built with a reference to
  // it. Members are destroyed in reverse order, so it also outlives the dialog.
  Journal journal_;
  FakeDialog dialog_{journal_};
  std::shared_ptr<FakeEnvironment> environment_ = std::make_shared<FakeEnvironment>(journal_);
  int completed_ = 0;
};

TEST_F(ModuleKindsTest, EachWaitCompletesOnItsSignalOnly) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<TutorialModule>()> make;
    // Signals that must not complete it, then the one that does.
    std::function<void(FakeEnvironment&)> ignored;
    std::function<void(FakeEnvironment&)> matching;
  };
  // Turns a signal value into a step for the table. The signal is captured by copy, so the step
  // stays valid after the temporary passed in is gone.
  auto fire = [](auto signal) {
    return [signal](FakeEnvironment& e) { e.sceneBus->Fire(signal); };
  };
  // In the counting cases the ignored step also brings the module one short of its goal, so the
  // matching step is the last signal needed and not just one of the right type.
  const std::vector<Case> cases = {
      {"tab",
       [] {
         auto m = std::make_shared<WaitToTabSelected>();
         m->_navBarTab = NavBarTaps::Squad;
         return m;
       },
       fire(OnTabSelectedSignal{NavBarTaps::Market}), fire(OnTabSelectedSignal{NavBarTaps::Squad})},
      {"plays",
       [] {
         // With 3 as the goal, plays 1 and 2 pass by and play 3 completes. The value carried by
         // the signal is what counts.
         auto m = std::make_shared<WaitMatchPlaysModule>();
         m->_numberOfPlaysToWaitFromStart = 3;
         return m;
       },
       [](FakeEnvironment& e) {
         e.sceneBus->Fire(MatchPlayFinishedSignal{1});
         e.sceneBus->Fire(MatchPlayFinishedSignal{2});
       },
       fire(MatchPlayFinishedSignal{3})},
      {"unit panel opened",
       [] {
         auto m = std::make_shared<WaitToUnitPanelOpened>();
         // The first opened panel makes one of two, so the ignored signal here has the right type
         // but comes too early.
         m->_numberOfUnitsToWait = 2;
         return m;
       },
       fire(UnitPanelOpenedSignal{}), fire(UnitPanelOpenedSignal{})},
      {"unit panel closed",
       [] {
         auto m = std::make_shared<WaitToUnitPanelClosed>();
         // One opening and one closing come first. If openings counted, they would already make
         // two and the wait would complete too soon; only the second closing may end it.
         m->_numberOfUnitsToWait = 2;
         return m;
       },
       [](FakeEnvironment& e) {
         e.sceneBus->Fire(UnitPanelOpenedSignal{});
         e.sceneBus->Fire(UnitPanelClosedSignal{});
       },
       fire(UnitPanelClosedSignal{})},
      {"shuffle", [] { return std::make_shared<WaitToEndBoxGachaAnimationModule>(); },
       fire(MatchEndedSignal{}), fire(BoxGachaShuffleAnimationEndedSignal{})},
      {"half time", [] { return std::make_shared<WaitToEndHalfTimeStatsAnimation>(); },
       fire(MatchTimeEndedSignal{}), fire(HalfTimeStatsAnimationCompletedSignal{})},
      {"match time", [] { return std::make_shared<WaitToEndOfMatchTimeModule>(); },
       fire(HalfTimeStatsAnimationCompletedSignal{}), fire(MatchTimeEndedSignal{})},
      {"match end", [] { return std::make_shared<WaitToMatchEnded>(); },
       fire(MatchTimeEndedSignal{}), fire(MatchEndedSignal{})},
      {"rewards closed on the project bus",
       [] { return std::make_shared<WaitToCloseRewardsModule>(); },
       // The scene bus does not carry it.
       [](FakeEnvironment& e) { e.sceneBus->Fire(MatchEndedSignal{}); },
       [](FakeEnvironment& e) { e.projectBus->Fire(MatchRewardsClosedSignal{}); }},
  };
  // The cases share one environment, so a module that stayed subscribed after completing could
  // raise the count of a later case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    completed_ = 0;
    auto module = c.make();
    Play(*module);
    // Play showed the dialog just before, so a hidden dialog here is the module's own doing.
    EXPECT_FALSE(dialog_.visible) << "a wait hides the dialog";
    c.ignored(*environment_);
    EXPECT_EQ(completed_, 0);
    c.matching(*environment_);
    EXPECT_EQ(completed_, 1);
    // Unsubscribed: the signal again does nothing.
    c.matching(*environment_);
    EXPECT_EQ(completed_, 1);
  }
}

// Whoever reacts to the completion must find the match already paused. Completion is therefore
// written to the journal instead of being counted, and the dialog is never shown, so no show or
// hide entry gets between the two.
TEST_F(ModuleKindsTest, ThePlaysWaitPausesTheMatchBeforeCompleting) {
  WaitMatchPlaysModule module;
  module._numberOfPlaysToWaitFromStart = 0;
  module.OnCompleted.Add([this] { journal_.push_back("completed"); });
  module.SetEnvironment(environment_);
  module.Play(dialog_);
  Scene().Fire(MatchPlayFinishedSignal{0});
  EXPECT_EQ(journal_, (Journal{"pause", "completed"}));
}

TEST_F(ModuleKindsTest, ActionsCompleteAtOnce) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<TutorialModule>()> make;
    // The whole expected journal, beginning with the "show before" that the Play helper adds. An
    // extra hide or a second navigation would fail the comparison.
    Journal journal;
    bool dialogStaysVisible;
  };
  const std::vector<Case> cases = {
      {"go to screen",
       [] {
         auto m = std::make_shared<GoToScreen>();
         // The screen is journalled as a number, 4 for LineUp, so renumbering NavBarTaps breaks
         // the expected text.
         m->_screen = NavBarTaps::LineUp;
         return m;
       },
       {"show before", "navigate 4"},
       true},
      {"boxed gacha",
       [] { return std::make_shared<GoToBoxGachaModule>(); },
       {"show before", "boxed gacha"},
       true},
      {"resume match",
       [] { return std::make_shared<ResumeMatchPlaysModule>(); },
       {"show before", "hide", "resume"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    completed_ = 0;
    // Set directly rather than through a hide, which keeps the journal of the new case empty until
    // Play.
    dialog_.visible = false;
    auto module = c.make();
    Play(*module);
    // Neither a signal nor a frame has passed since Play, so the completion came from within it.
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(journal_, c.journal);
    EXPECT_EQ(dialog_.visible, c.dialogStaysVisible);
  }
}

TEST_F(ModuleKindsTest, SetNameWaitsForTheNextDisplayNameUpdate) {
  TutorialSetNameModule module;
  Play(module);
  EXPECT_FALSE(dialog_.visible);
  EXPECT_EQ(completed_, 0);
  // The module leaves its callback in nameWatch. The assert ends the test before an empty callback
  // is called, and calling it plays the part of the name update.
  ASSERT_TRUE(environment_->nameWatch);
  environment_->nameWatch();
  EXPECT_EQ(completed_, 1);
}

TEST_F(ModuleKindsTest, StartMatchWaitsForTheDialogToLeaveAndForTheGameplayScene) {
  StartMatchModule module;
  Play(module);
  EXPECT_EQ(journal_.back(), "hide");
  // Raised by hand: the hide request alone has not started the match, as the journal still ended
  // in "hide". The start hangs on this event, and completion on the later matchLoaded callback.
  dialog_.OnTextHided.Raise();
  EXPECT_EQ(journal_.back(), "start match");
  EXPECT_EQ(completed_, 0);
  environment_->matchLoaded();
  EXPECT_EQ(completed_, 1);

  // With the dialog already hidden (nothing reports a hide) it starts at once.
  StartMatchModule hidden;
  hidden.SetEnvironment(environment_);
  hidden.OnCompleted.Add([this] { ++completed_; });
  // Nothing will raise OnTextHided for a dialog that is already down, so a module that waited for
  // it would never start the match. The journal must then hold the start and no hide.
  dialog_.visible = false;
  journal_.clear();
  hidden.Play(dialog_);
  EXPECT_EQ(journal_, Journal{"start match"});
}

TEST_F(ModuleKindsTest, SaveChapterCompletesWhenTheServerAnswers) {
  SaveChapterCompleteModule module;
  Play(module);
  EXPECT_EQ(journal_.back(), "save chapter quietly");
  // Sending the save is not enough; the module stays open until the saved callback runs.
  EXPECT_EQ(completed_, 0);
  environment_->saved();
  EXPECT_EQ(completed_, 1);
}

TEST_F(ModuleKindsTest, TagKindsActOnEveryTaggedObjectAndGoOnWhenThereIsNone) {
  auto a = std::make_shared<testing::FakeTagged>("A");
  auto b = std::make_shared<testing::FakeTagged>("B");
  // Both objects are offered for the lookup, so a module that stopped at the first match would
  // leave B unchanged.
  environment_->tagged = {a, b};
  UpdateCommonButtonInteractableState interactable;
  interactable._enabled = false;
  Play(interactable);
  EXPECT_FALSE(a->interactable);
  EXPECT_FALSE(b->interactable);
  UpdateEnableStateModule enableState;
  enableState._enabled = false;
  Play(enableState);
  EXPECT_FALSE(a->enabled);
  EXPECT_FALSE(b->enabled);
  // Completion is counted per module and not per object: two modules acting on two objects each
  // give 2, not 4.
  EXPECT_EQ(completed_, 2);
  EXPECT_TRUE(dialog_.visible) << "the tag switches leave the dialog up";

  // With nothing tagged, a switch has no target and a button wait could never be clicked. Each
  // logs one error and completes, so the tutorial does not get stuck.
  environment_->tagged.clear();
  completed_ = 0;
  UpdateEnableStateModule none;
  Play(none);
  WaitToMaskedUiInteraction noButton;
  Play(noButton);
  EXPECT_EQ(completed_, 2);
  // The list was not cleared earlier, so a total of 2 also shows that the runs with tagged objects
  // logged nothing.
  EXPECT_EQ(environment_->errors.size(), 2u);
}

TEST_F(ModuleKindsTest, ButtonWaitsCompleteOnTheTaggedButtonsClick) {
  auto button = std::make_shared<testing::FakeTagged>("Play");
  environment_->tagged = {button};

  // This kind hides the dialog and listens within Play, with no frame in between.
  WaitToMaskedUiInteraction masked;
  Play(masked);
  EXPECT_FALSE(dialog_.visible);
  ASSERT_TRUE(button->Listening());
  button->Click();
  EXPECT_EQ(completed_, 1);
  EXPECT_FALSE(button->Listening());

  // The button event waits a frame first (the button may come with the screen).
  WaitToButtonEventModule event;
  Play(event);
  // Until the frame passes, the dialog stays up and the click is not yet heard; both change
  // together in Frame.
  EXPECT_TRUE(dialog_.visible);
  EXPECT_FALSE(button->Listening());
  environment_->Frame();
  EXPECT_FALSE(dialog_.visible);
  button->Click();
  // The count carries on from the masked wait, so 2 means one completion from each.
  EXPECT_EQ(completed_, 2);

  // Cancelled before its frame: it never listens.
  WaitToButtonEventModule cancelled;
  Play(cancelled);
  cancelled.Cancel();
  // Runs the frame the module was waiting for. Cancel must have dropped the pending step, or the
  // module would subscribe now.
  environment_->Frame();
  EXPECT_FALSE(button->Listening());
}

TEST_F(ModuleKindsTest, SwapSubstitutionAllowsOnlyItsSlotsUntilTheLineUpChanges) {
  SwapSubstitution module;
  module._allowedSlots = {5, 9};
  Play(module);
  // The list is a restriction only while it has entries: 5 and 9 may move now, and an empty list
  // later means no limit.
  EXPECT_EQ(environment_->allowedSlots, (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(completed_, 0);
  Scene().Fire(LineUpUpdatedSignal{});
  EXPECT_TRUE(environment_->allowedSlots.empty()) << "every slot moves again";
  EXPECT_EQ(completed_, 1);
  // The sound comes last in the journal. The expected text is built from the enum, so renumbering
  // Sound does not break it.
  EXPECT_EQ(journal_.back(), "sound " + std::to_string(static_cast<int>(Sound::ImproveUnit)));

  // Cancelled by a restart: the slots are freed too.
  SwapSubstitution cancelled;
  cancelled._allowedSlots = {5, 9};
  Play(cancelled);
  // No line-up signal will come to end this one, so Cancel has to clear the list itself or the
  // player would be left with two movable slots.
  cancelled.Cancel();
  EXPECT_TRUE(environment_->allowedSlots.empty());
}

TEST_F(ModuleKindsTest, ATextModuleOfThreeEntriesCompletesAfterTheThird) {
  TutorialTextModule module;
  // The second entry carries an argument, which has to reach the dialog with its own text: only
  // "t_two" is journalled with name=Ana.
  module._localizationText = {{"t_one", {}}, {"t_two", {{"name", "Ana"}}}, {"t_three", {}}};
  module.SetEnvironment(environment_);
  module.OnCompleted.Add([this] { ++completed_; });
  module.Play(dialog_);
  EXPECT_EQ(journal_, Journal{"show t_one"});
  // The module sets no position, so this pins the default y.
  EXPECT_EQ(dialog_.lastPosition.y, -612);
  dialog_.Continue();
  // Two continues after the first text bring up the second and the third. The last text is now on
  // screen but not yet read past, so the count is still 0.
  dialog_.Continue();
  EXPECT_EQ(completed_, 0);
  EXPECT_EQ(journal_, (Journal{"show t_one", "show t_two name=Ana", "show t_three"}));
  dialog_.Continue();
  EXPECT_EQ(completed_, 1);
  EXPECT_TRUE(dialog_.visible) << "a text leaves the dialog up for the next module";
  // Its listener went with it.
  dialog_.Continue();
  EXPECT_EQ(completed_, 1);
}

TEST_F(ModuleKindsTest, AWaitOnASignalNoBusDeclaresLogsAndGoesOn) {
  // A fresh bus replaces the one filled in SetUp, so it has no declarations. It must be in place
  // before Play, because the module subscribes there.
  environment_->sceneBus = std::make_shared<di::SignalBus>();
  WaitToMatchEnded module;
  Play(module);
  // The failed subscription ends the wait inside Play instead of leaving it open for a signal that
  // cannot arrive.
  EXPECT_EQ(completed_, 1);
  ASSERT_EQ(environment_->errors.size(), 1u);
}

}  // namespace
}  // namespace zq
