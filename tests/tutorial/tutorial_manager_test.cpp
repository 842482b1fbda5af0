// The tutorial manager over fakes of its host: the order of a chapter (one step event per module,
// the server completion, the chapter event, the next chapter), the input blocks, a call while a
// chapter plays, the main tutorial's end, a restart mid-chapter, the dialog kept across scene
// loads and a pending id the configuration does not hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/tutorial/tutorial_fakes.h"
#include "tutorial/tutorial_module_kinds.h"

namespace zq {
namespace {

using testing::FakeHost;
using testing::Journal;

class TutorialManagerTest : public ::testing::Test {
 protected:
  // A chapter of a text (one entry), a tap on the tagged button and a navigation.
  std::shared_ptr<TutorialChapter> AddChapter(const std::string& id,
                                              std::vector<std::string> overlays = {}) {
    auto chapter = std::make_shared<TutorialChapter>();
    chapter->_id = id;
    auto text = std::make_shared<TutorialTextModule>();
    text->_id = id + "_text";
    text->_localizationText = {{id + "_hello", {}}};
    text->_prefabNames = std::move(overlays);
    auto tap = std::make_shared<WaitToMaskedUiInteraction>();
    tap->_id = id + "_tap";
    auto go = std::make_shared<GoToScreen>();
    go->_id = id + "_go";
    go->_screen = NavBarTaps::Market;
    chapter->_tutorialModule = {text, tap, go};
    host_->config->_tutorialChapters.push_back(chapter);
    return chapter;
  }
  void Start() {
    manager_ = std::make_unique<TutorialManager>(host_);
    manager_->OnSetupCompleted.Add([this] {
      ++setups_;
      manager_->StartNextPendingTutorial();
    });
    manager_->Setup();
  }
  // Plays the running chapter's three modules as the player does.
  void PlayChapter() {
    host_->dialog.Continue();
    button_->Click();
  }
  size_t Find(const std::string& entry, size_t from = 0) const {
    auto it =
        std::find(journal_.begin() + static_cast<std::ptrdiff_t>(from), journal_.end(), entry);
    return static_cast<size_t>(it - journal_.begin());
  }

  Journal journal_;
  std::shared_ptr<FakeHost> host_ = std::make_shared<FakeHost>(journal_);
  std::shared_ptr<testing::FakeTagged> button_ = std::make_shared<testing::FakeTagged>("Tap");
  std::unique_ptr<TutorialManager> manager_;
  int setups_ = 0;

  void SetUp() override { host_->environment->tagged = {button_}; }
};

TEST_F(TutorialManagerTest, AChapterReportsEachStepThenCompletesOnTheServerThenStartsTheNext) {
  AddChapter("one");
  AddChapter("two");
  host_->pending = {"one", "two"};
  Start();
  ASSERT_EQ(setups_, 1);
  EXPECT_TRUE(manager_->IsPlayingTutorialChapter());
  EXPECT_EQ(host_->swipeDisables, 1);
  EXPECT_TRUE(host_->dialog.visible);

  PlayChapter();
  const std::vector<std::string> order = {"step event Chapter: one, Index: one_text",
                                          "step event Chapter: one, Index: one_tap",
                                          "navigate 1",
                                          "step event Chapter: one, Index: one_go",
                                          "server one waiting",
                                          "chapter event Chapter: one",
                                          "Tutorial: chapter two starts"};
  size_t at = 0;
  for (const std::string& entry : order) {
    const size_t found = Find(entry, at);
    ASSERT_LT(found, journal_.size()) << entry << " missing or out of order";
    at = found + 1;
  }
  EXPECT_EQ(std::count_if(journal_.begin(), journal_.end(),
                          [](const std::string& e) { return e.rfind("step event", 0) == 0; }),
            3);
  // The swipe was enabled once at the chapter's end and disabled again for the next one.
  EXPECT_EQ(host_->swipeDisables, 1);
  EXPECT_EQ(manager_->CurrentChapterId(), "two");

  PlayChapter();
  EXPECT_FALSE(manager_->IsPlayingTutorialChapter());
  EXPECT_EQ(host_->swipeDisables, 0);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "main tutorial event"), 1);
  EXPECT_EQ(journal_.back(), "main tutorial event");
  EXPECT_FALSE(host_->dialogOut);
}

TEST_F(TutorialManagerTest, TheDialogHoldsInputUntilTheModulesOverlaysAreInPlace) {
  AddChapter("one", {"TutorialDarkBackground", "TutorialBlockInput"});
  host_->pending = {"one"};
  host_->environment->deferOverlays = true;
  Start();
  EXPECT_TRUE(host_->dialog.blocked);
  // The UI manager's own block is lifted as the module starts.
  EXPECT_FALSE(host_->uiBlocked);
  host_->environment->overlayLoads.at(0)();
  EXPECT_TRUE(host_->dialog.blocked);
  host_->environment->overlayLoads.at(1)();
  EXPECT_FALSE(host_->dialog.blocked);

  // The next module has no overlays: its block is lifted at once, and the first's overlays went.
  host_->dialog.Continue();
  EXPECT_FALSE(host_->dialog.blocked);
  EXPECT_LT(Find("destroy TutorialDarkBackground"), journal_.size());
  EXPECT_LT(Find("destroy TutorialBlockInput"), journal_.size());
}

TEST_F(TutorialManagerTest, ACallWhileAChapterPlaysDoesNothing) {
  AddChapter("one");
  AddChapter("two");
  host_->pending = {"one", "two"};
  Start();
  const Journal before = journal_;
  manager_->StartNextPendingTutorial();
  EXPECT_EQ(journal_, before);
  EXPECT_EQ(manager_->CurrentChapterId(), "one");
  EXPECT_EQ(host_->swipeDisables, 1);
}

TEST_F(TutorialManagerTest, AnEmptyListSendsTheMainTutorialEventOnceAndOnlyAfterAChapter) {
  AddChapter("one");
  // A player past the tutorial: set up at once, nothing loaded, nothing reported.
  {
    TutorialManager past(host_);
    int setups = 0;
    past.OnSetupCompleted.Add([&] { ++setups; });
    past.Setup();
    past.StartNextPendingTutorial();
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(past.IsPlayingTutorialChapter());
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "main tutorial event"), 0);
  }

  host_->pending = {"one"};
  Start();
  PlayChapter();
  manager_->StartNextPendingTutorial();
  manager_->StartNextPendingTutorial();
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "main tutorial event"), 1);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "chapter event Chapter: one"), 1);
}

TEST_F(TutorialManagerTest, ARestartMidChapterCancelsItAndTheChapterStartsAgainAfterHome) {
  auto chapter = AddChapter("one");
  host_->pending = {"one"};
  Start();
  host_->dialog.Continue();  // the text is done; the module waiting on the button runs
  ASSERT_TRUE(button_->Listening());

  host_->ChangeScene(EScene::CleanUp);
  EXPECT_FALSE(manager_->IsPlayingTutorialChapter());
  EXPECT_FALSE(button_->Listening()) << "the cancelled module still listens";
  EXPECT_FALSE(host_->dialogOut);
  EXPECT_EQ(Find("server one waiting"), journal_.size()) << "cancelled, not completed";
  EXPECT_EQ(host_->pending, std::vector<std::string>{"one"});
  // A tap after the restart changes nothing.
  button_->Click();
  EXPECT_EQ(Find("navigate 1"), journal_.size());

  // The next Home set-up plays it again from its first module.
  journal_.clear();
  manager_->Setup();
  EXPECT_TRUE(manager_->IsPlayingTutorialChapter());
  EXPECT_LT(Find("show one_hello"), journal_.size());
  PlayChapter();
  EXPECT_LT(Find("server one waiting"), journal_.size());
}

TEST_F(TutorialManagerTest, ASavedChapterCancelledByARestartIsNoLongerPending) {
  auto chapter = std::make_shared<TutorialChapter>();
  chapter->_id = "saved";
  auto save = std::make_shared<SaveChapterCompleteModule>();
  save->_id = "save";
  auto tap = std::make_shared<WaitToMaskedUiInteraction>();
  tap->_id = "tap";
  chapter->_tutorialModule = {save, tap};
  host_->config->_tutorialChapters = {chapter};
  host_->pending = {"saved"};
  // The save module completes through the environment, which the server answers.
  Start();
  ASSERT_TRUE(host_->environment->saved);
  host_->pending.clear();
  host_->environment->saved();
  ASSERT_TRUE(button_->Listening());
  host_->ChangeScene(EScene::CleanUp);
  manager_->Setup();
  EXPECT_FALSE(manager_->IsPlayingTutorialChapter());
}

TEST_F(TutorialManagerTest, HomeToGameplayToHomeKeepsTheSameDialog) {
  AddChapter("one");
  host_->pending = {"one"};
  Start();
  EXPECT_EQ(host_->dialogsTaken, 1);
  for (EScene scene : {EScene::Empty, EScene::Gameplay, EScene::Empty, EScene::Home}) {
    host_->ChangeScene(scene);
  }
  // Taken again on Gameplay and on Home, never on the Empty scene in between.
  EXPECT_EQ(host_->dialogsTaken, 3);
  EXPECT_TRUE(host_->dialogOut);
  EXPECT_TRUE(manager_->IsPlayingTutorialChapter());
  // The chapter goes on with its dialog.
  PlayChapter();
  EXPECT_LT(Find("server one waiting"), journal_.size());
}

TEST_F(TutorialManagerTest, APendingIdTheConfigurationLacksIsLoggedAndPassedOverBeforeBlocking) {
  AddChapter("known");
  host_->pending = {"lost", "known"};
  Start();
  ASSERT_EQ(host_->errors.size(), 1u);
  EXPECT_NE(host_->errors[0].find("lost"), std::string::npos);
  EXPECT_EQ(manager_->CurrentChapterId(), "known");

  // Only unknown ids: nothing is blocked and nothing plays.
  host_->config->_tutorialChapters.clear();
  host_->pending = {"lost"};
  auto other = std::make_unique<TutorialManager>(host_);
  host_->swipeDisables = 0;
  other->Setup();
  other->StartNextPendingTutorial();
  EXPECT_FALSE(other->IsPlayingTutorialChapter());
  EXPECT_EQ(host_->swipeDisables, 0);
}

}  // namespace
}  // namespace zq
