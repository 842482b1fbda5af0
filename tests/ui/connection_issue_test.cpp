// The connection-issue screen and its popup: shown while a request retries, the popup after the
// last retry with one button that restarts, and the overlay the web request system holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/e_scene.h"
#include "platform/engine/test_engine.h"
#include "ui/connection/p_connection_issue_screen.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

class RecordingOverlay final : public IConnectionIssueOverlay {
 public:
  void ManageConnectionIssue(bool hasIssue) override { last = hasIssue ? 1 : 0; }
  void ShowConnectionErrorPopUp() override { ++popups; }
  // Separates "not told" (-1) from "issue over" (0) and "issue present" (1). The popups are
  // counted instead of flagged, so a request forwarded twice would show.
  int last = -1;
  int popups = 0;
};

class ConnectionIssueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty builder is enough: the restart only needs a scene registered under this number to
    // load.
    engine_.RegisterScene(static_cast<int>(EScene::CleanUp), "CleanUp", [](engine::Scene) {});
    // The event is static and the handler captures this fixture, so the handle is kept for
    // TearDown to remove it. Otherwise a restart in a later test would call into a destroyed
    // object.
    restarts_ = GeneralUtils::OnRestart.Add([this] { ++restarts; });
    // Kept across loads, as under the UI manager: the restart loads CleanUp.
    engine::GameObject* ui = engine_.CreateGameObject("UI");
    engine_.DontDestroyOnLoad(ui);
    screen = P_ConnectionIssueScreen::Create(ui);
  }
  void TearDown() override {
    GeneralUtils::OnRestart.Remove(restarts_);
    // The pool, the locator and the containers are all reached statically, so what one test leaves
    // in them would be met by the next.
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
    Containers::Reset();
  }

  // This and Popup go through the raw screen pointer, which dangles once a test destroys the
  // screen's object. They may be called only while it exists.
  bool ScreenActive() const { return screen->GetGameObject().ActiveSelf(); }
  P_ConnectionIssuePopup* Popup() const { return screen->_issuePopup.Get(); }

  engine::TestEngine engine_;
  P_ConnectionIssueScreen* screen = nullptr;
  int restarts = 0;
  base::EventHandle restarts_;
};

TEST_F(ConnectionIssueTest, TheScreenFollowsTheRetriesUntilThePopupShows) {
  ASSERT_EQ(P_ConnectionIssueScreen::Instance(), screen);
  EXPECT_FALSE(ScreenActive());
  EXPECT_FALSE(Popup()->GetGameObject().ActiveSelf());
  struct Case {
    bool hasIssue;
    bool active;
  };
  // Ends with an issue present, so the popup below opens over a screen that is already active.
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
    screen->ManageConnectionIssue(c.hasIssue);
    EXPECT_EQ(ScreenActive(), c.active) << c.hasIssue;
  }

  // From here until the button is pressed the popup decides whether the screen stays up, and the
  // retry state no longer hides it.
  screen->ShowConnectionErrorPopUp();
  EXPECT_TRUE(screen->IsShowingPopUp());
  ASSERT_TRUE(Popup()->GetGameObject().ActiveSelf());
  EXPECT_EQ(Popup()->_title->Text(), "connection_error_popup_title");
  // One button, no close button.
  EXPECT_EQ(Popup()->_buttonCanvasGroup->Alpha(), 1.f);
  EXPECT_TRUE(Popup()->_buttonCanvasGroup->BlocksRaycasts());
  EXPECT_EQ(Popup()->_buttonCloseCanvasGroup->Alpha(), 0.f);
  EXPECT_FALSE(Popup()->_buttonCloseCanvasGroup->Interactable());
  // A request settling while the popup shows changes nothing.
  screen->ManageConnectionIssue(false);
  EXPECT_TRUE(ScreenActive());

  Popup()->_button->OnPointerDown();
  Popup()->_button->OnPointerClick();
  // The restart event, the closing of the popup and the hiding of the screen all happen within the
  // click, before a frame runs. Only the pending state is given frames to clear.
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(screen->IsShowingPopUp());
  EXPECT_FALSE(ScreenActive());
  engine_.RunFrames(3);
  EXPECT_FALSE(GeneralUtils::IsRestartPending());
}

TEST_F(ConnectionIssueTest, TheOverlaySendsThePopupToTheScreenOrToTheFallback) {
  struct Case {
    const char* name;
    bool popupOnScreen;
    bool destroyScreen;
    int fallbackPopups;
    bool screenPopup;
  };
  // The order matters: the screen is destroyed in the last case and not created again. The second
  // and third rows reach the fallback for different reasons, one because the overlay was told not
  // to use the screen, the other because there is none left.
  const Case cases[] = {
      {"window shown", true, false, 0, true},
      {"headless", false, false, 1, false},
      {"screen gone", true, true, 1, false},
  };
  for (const Case& c : cases) {
    if (c.destroyScreen) {
      engine::Destroy(&screen->GetGameObject());
      // Gives the destruction a frame to take effect before the overlay looks for the screen.
      engine_.Step();
    }
    auto fallback = std::make_shared<RecordingOverlay>();
    UiConnectionIssueOverlay overlay(fallback, c.popupOnScreen);
    overlay.ManageConnectionIssue(true);
    // The issue state reaches the fallback in all three cases, and the screen as well where it
    // exists. Only the popup goes to one or the other.
    EXPECT_EQ(fallback->last, 1) << c.name;
    if (!c.destroyScreen) EXPECT_TRUE(ScreenActive()) << c.name;
    overlay.ShowConnectionErrorPopUp();
    EXPECT_EQ(fallback->popups, c.fallbackPopups) << c.name;
    if (!c.destroyScreen) {
      EXPECT_EQ(screen->IsShowingPopUp(), c.screenPopup) << c.name;
      // An open popup would keep the screen active through the call below, so it is closed by its
      // button first. The frames let the restart it triggers run before the next case.
      if (screen->IsShowingPopUp()) {
        Popup()->_button->OnPointerDown();
        Popup()->_button->OnPointerClick();
        engine_.RunFrames(2);
      }
      screen->ManageConnectionIssue(false);
    }
  }
}

}  // namespace
}  // namespace zq
