// The tutorial dialog on the fake clock: a tap before the waiting time does nothing and plays
// nothing; the arrow shows once the text has been up long enough; two texts in a row play the
// enter timeline and the creation sound once; Hide plays the exit timeline and reports its end
// once; hiding a hidden box raises nothing; the blocker follows BlockUserInput.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "tutorial/tutorial_dialog_panel.h"

namespace zq {
namespace {

class RecordingAudio final : public IAudio {
 public:
  std::vector<Sound> played;
  void PlaySound(Sound s) override { played.push_back(s); }
  void StopSound(Sound) override {}
  void ToggleMuteSound() override {}
  void ToggleMuteMusic() override {}
  void PlayPlaylist(PlayList) override {}
  void StopPlaylist() override {}
  void ChangePlayList(PlayList) override {}
  void FadeOutSound(Sound, float) override {}
  void SetMusicMuteState(bool) override {}
  void SetSoundMuteState(bool) override {}
};

class TutorialDialogPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.SetFixedDelta(1 / 60.f);
    engine::GameObject* root = engine_.CreateGameObject("TutorialDialogPanel");
    auto* blocker = engine_.CreateGameObject("Blocker", root);
    auto* box = engine_.CreateGameObject("Box", root);
    auto* text = engine_.CreateGameObject("Text", box);
    auto* button = engine_.CreateGameObject("Continue", box);
    auto* arrow = engine_.CreateGameObject("Arrow", box);
    timeline_ = root->AddComponent<engine::Timeline>();
    enter_.name = "Enter";
    enter_.duration = 0.3;
    exit_.name = "Exit";
    exit_.duration = 0.25;
    panel_ = root->AddComponent<TutorialDialogPanel>();
    panel_->_canvasBlocker = blocker;
    panel_->_dialogGroup = box->AddComponent<engine::CanvasGroup>();
    panel_->_messageContainer = box->AddComponent<engine::RectTransform>();
    panel_->_dialogText = text->AddComponent<engine::Label>();
    panel_->_continueButton = button->AddComponent<CommonButton>();
    panel_->_arrow = arrow;
    panel_->_timeline = timeline_;
    panel_->_enterDialogPlayableAsset = enter_;
    panel_->_exitDialogPlayableAsset = exit_;
    TutorialLibrary library;
    library._waitingTimeAfterAllowSkipTime = 1.0f;
    panel_->SetLibrary(library);
    panel_->SetAudio(audio_);
    // Built in code, the fields come after Awake: the panel is wired again once they are set.
    panel_->Wire();
    panel_->OnTextEnded.Add([this] { ++ended_; });
    panel_->OnTextHided.Add([this] { ++hided_; });
    timeline_->Played().Add([this](engine::Timeline& t) { played_.push_back(t.Asset().name); });
  }
  void TearDown() override {
    ObjectPool::Clear();
    Containers::Reset();
  }
  void Tap() {
    panel_->_continueButton->OnPointerDown();
    panel_->_continueButton->OnPointerClick();
  }
  int Count(Sound sound) const {
    return static_cast<int>(std::count(audio_->played.begin(), audio_->played.end(), sound));
  }

  engine::TestEngine engine_;
  std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
  TutorialDialogPanel* panel_ = nullptr;
  engine::Timeline* timeline_ = nullptr;
  engine::TimelineAsset enter_;
  engine::TimelineAsset exit_;
  std::vector<std::string> played_;
  int ended_ = 0;
  int hided_ = 0;
};

TEST_F(TutorialDialogPanelTest, ATapBeforeTheWaitingTimeDoesNothingAndPlaysNothing) {
  panel_->ShowText("Welcome", {0, -612, 90});
  EXPECT_FALSE(panel_->ArrowShown());
  audio_->played.clear();
  engine_.RunFor(0.5);
  Tap();
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(audio_->played.empty());
  EXPECT_FALSE(panel_->ArrowShown());

  engine_.RunFor(0.6);
  EXPECT_TRUE(panel_->ArrowShown());
  Tap();
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(Count(Sound::Button), 1);
  EXPECT_FALSE(panel_->_dialogText->Enabled());
}

TEST_F(TutorialDialogPanelTest, TwoTextsPlayTheEnterTimelineAndItsSoundOnce) {
  panel_->ShowText("One", {0, -612, 90});
  engine_.RunFor(0.1);
  panel_->ShowText("Two", {10, 200, 0});
  EXPECT_EQ(played_, std::vector<std::string>{"Enter"});
  EXPECT_EQ(Count(Sound::TutorialBoxCreation), 1);
  EXPECT_EQ(panel_->_dialogText->Text(), "Two");
  EXPECT_EQ(panel_->_messageContainer->LocalPosition().y, 200);
  EXPECT_TRUE(panel_->_dialogGroup->Interactable());
  // The second text starts the wait over: a tap 0.95 s after the first text is early.
  engine_.RunFor(0.85);
  Tap();
  EXPECT_EQ(ended_, 0);
  EXPECT_FALSE(panel_->ArrowShown());
}

TEST_F(TutorialDialogPanelTest, HidePlaysTheExitTimelineAndReportsItsEndOnce) {
  panel_->ShowText("One", {0, -612, 90});
  engine_.RunFor(0.5);
  panel_->Hide();
  EXPECT_EQ(played_, (std::vector<std::string>{"Enter", "Exit"}));
  EXPECT_EQ(Count(Sound::TutorialBoxClosure), 1);
  EXPECT_FALSE(panel_->_dialogGroup->Interactable());
  EXPECT_EQ(hided_, 0) << "reported at the exit timeline's end";
  engine_.RunFor(0.4);
  EXPECT_EQ(hided_, 1);

  // Hidden already: nothing plays and nothing is raised.
  panel_->Hide();
  engine_.RunFor(0.4);
  EXPECT_EQ(hided_, 1);
  EXPECT_EQ(Count(Sound::TutorialBoxClosure), 1);
  // A tap on a hidden box is no continue.
  Tap();
  EXPECT_EQ(ended_, 0);
}

TEST_F(TutorialDialogPanelTest, TheBlockerFollowsBlockUserInput) {
  EXPECT_FALSE(panel_->_canvasBlocker->ActiveSelf());
  panel_->BlockUserInput(true);
  EXPECT_TRUE(panel_->_canvasBlocker->ActiveSelf());
  panel_->BlockUserInput(false);
  EXPECT_FALSE(panel_->_canvasBlocker->ActiveSelf());
}

}  // namespace
}  // namespace zq
