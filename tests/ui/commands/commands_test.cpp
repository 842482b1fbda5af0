/*
 * Runs UI commands against a project container and a scene container, and checks the far side of
 * each: addresses the application opened, ids handed to a recording use case, or recorded
 * navigation calls. A command takes its arguments when built and acts in Execute, so whatever it
 * should find in the scene has to be bound before that call. Refusals leave no result to inspect,
 * so they are read from log lines that the logger backend appends to the fixture's list. That list
 * keeps growing within a test, which is why cases clear it first. Delayed navigation also needs an
 * engine stepped by a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"
#include "platform/engine/test_engine.h"
#include "ui/commands/delayed_navigate_to_screen.h"
#include "ui/commands/i_uc_home_navigate_to_screen.h"
#include "ui/commands/i_use_case_executable.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/commands/ope_pack_popup.h"
#include "ui/commands/open_url_command.h"

namespace zq {
namespace {

using NavTab = Server::NavBarTaps;
using Options = NavigateToScreen::NavigationOptions;

struct Navigation {
  NavTab screen;
  int32_t section;
  bool close;
  // Comparing field by field lets a test match a whole list of calls at once, including their
  // order and number.
  bool operator==(const Navigation&) const = default;
};

class RecordingNavigation : public IUC_HomeNavigateToScreen {
 public:
  void NavigateTo(NavTab screen, int32_t section, bool closeAllPopups) override {
    calls.push_back({screen, section, closeAllPopups});
  }
  std::vector<Navigation> calls;
};

class RecordingExecutable : public IUseCaseExecutable {
 public:
  void Open(const std::string& id) override { opened.push_back(id); }
  std::vector<std::string> opened;
};

// A project container and a scene container beneath it, as the scene installers leave them,
// with the log lines written meanwhile.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoggerUtil::Backend backend;
    // Only the text is kept. The log type and the context pointer are dropped, so the tests cannot
    // tell an error from a warning.
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    // Every line of the first tags (the navigation tag among them) is written.
    backend.loadResource = [](std::string_view) -> std::optional<std::string> {
      std::string entries;
      for (const char* tag : {"Default", "AssetBundles", "Navigation"}) {
        // The comma goes in front of each entry but the first, because JSON does not allow one
        // after the last.
        if (!entries.empty()) entries += ",";
        entries += std::string(R"({"Tag":")") + tag +
                   R"(","Color":[1,1,1,1],"Error":true,"Warning":true,"Log":true,"Verbose":false})";
      }
      return R"({"LoggerPropertiesEntries":[)" + entries + "]}";
    };
    LoggerUtil::SetBackend(backend);
    // Opened addresses are kept statically by the application, not by this fixture, so entries
    // from an earlier test would be counted here.
    engine::Application::ClearOpenedUrls();
    project_ = std::make_shared<di::Container>();
    // The parent is passed as a raw pointer. The fixture's own project_ keeps it alive, and being
    // declared before scene_ it is released after it.
    scene_ = std::make_shared<di::Container>(project_.get());
    Containers::SetProject(project_);
    Containers::SetScene(scene_);
  }
  void TearDown() override {
    Containers::Reset();
    engine::Application::ClearOpenedUrls();
    // The installed write callback captures this fixture, so it must be replaced before the
    // fixture is destroyed, or a later log line would be written into a dead list.
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }

  // Looks for a fragment anywhere in a line, so text the logger puts around a message does not
  // matter. An empty fragment matches as soon as one line exists.
  bool Logged(const std::string& part) const {
    for (const std::string& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Without this call the scene has no home navigation, a state one test below relies on. The
  // returned pointer is the bound instance itself, so its calls can be read after Execute.
  std::shared_ptr<RecordingNavigation> BindNavigation() {
    auto navigation = std::make_shared<RecordingNavigation>();
    scene_->Bind<IUC_HomeNavigateToScreen>().To<RecordingNavigation>().FromInstance(navigation);
    return navigation;
  }

  std::shared_ptr<di::Container> project_;
  std::shared_ptr<di::Container> scene_;
  std::vector<std::string> lines_;
};

TEST_F(CommandsTest, OpenUrlOpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://league.example/news?id=4", true},
      {"http://league.example", true},
      {"HTTPS://league.example/Path", true},
      {"ftp://league.example/file", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:/league.example", false},
      {"league.example", false},
      {"", false},
      {"https://league.example/a b", false},
      {"https://league.example/\nSet-Cookie", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::Application::ClearOpenedUrls();
    // Without this, a refusal logged by an earlier case would satisfy the check for a later one
    // that logged nothing.
    lines_.clear();
    OpenUrlCommand command(c.url);
    command.Execute();
    if (c.opens) {
      // An assertion, not an expectation: it leaves the test on a wrong count, before the next
      // line indexes a list that may be empty.
      ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
      EXPECT_EQ(engine::Application::OpenedUrls()[0], c.url);
    } else {
      EXPECT_TRUE(engine::Application::OpenedUrls().empty());
      EXPECT_TRUE(Logged("Open URL refused")) << "no refusal logged";
    }
  }
}

TEST_F(CommandsTest, OpenUrlRunsAgainEachTimeItIsExecuted) {
  OpenUrlCommand command("https://league.example");
  command.Execute();
  // The same object runs twice with the same address, so executing must neither use the address up
  // nor merge repeats.
  command.Execute();
  EXPECT_EQ(engine::Application::OpenedUrls().size(), 2u);
}

TEST_F(CommandsTest, OpePackPopupOpensOnlyWhatTheSceneBindsUnderThatName) {
  auto executable = std::make_shared<RecordingExecutable>();
  scene_->Bind<IUseCaseExecutable>()
      .WithId("UC_OpenStorePackPopup")
      .To<RecordingExecutable>()
      .FromInstance(executable);

  struct Case {
    std::string data;
    bool opens;
    std::string logged;
  };
  // The two messages mark two stages. Data that is not JSON, or whose ClassName is not text (5),
  // is unreadable. A missing, empty or unbound name can be read but finds no use case. Extra
  // fields are ignored, and rows that open leave the log text empty because it is not checked.
  const std::vector<Case> cases = {
      {R"({"ClassName":"UC_OpenStorePackPopup"})", true, ""},
      {R"({"ClassName":"UC_OpenStorePackPopup","extra":1})", true, ""},
      {R"({"ClassName":"UC_DeleteAccount"})", false, "no popup use case 'UC_DeleteAccount'"},
      {R"({"ClassName":""})", false, "no popup use case"},
      {R"({})", false, "no popup use case"},
      {R"({"ClassName":5})", false, "unreadable action data"},
      {"UC_OpenStorePackPopup", false, "unreadable action data"},
      {"", false, "unreadable action data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    executable->opened.clear();
    lines_.clear();
    // The JSON only selects the use case; the second argument is what must reach Open unchanged.
    OpePackPopup(c.data, "pack_starter").Execute();
    if (c.opens) {
      EXPECT_EQ(executable->opened, std::vector<std::string>{"pack_starter"});
    } else {
      EXPECT_TRUE(executable->opened.empty());
      EXPECT_TRUE(Logged("Open popup refused")) << "no refusal logged";
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
  }
}

TEST_F(CommandsTest, OpePackPopupOutsideTheSceneThatBindsItIsRefused) {
  // Another scene's container: the name is bound nowhere in reach.
  auto executable = std::make_shared<RecordingExecutable>();
  // This container shares the project parent but is not set as the current scene. A lookup going
  // from the scene up to the project passes it by, even though the binding exists.
  auto home = std::make_shared<di::Container>(project_.get());
  home->Bind<IUseCaseExecutable>()
      .WithId("UC_OpenStorePackPopup")
      .To<RecordingExecutable>()
      .FromInstance(executable);
  OpePackPopup(R"({"ClassName":"UC_OpenStorePackPopup"})", "p").Execute();
  EXPECT_TRUE(executable->opened.empty());
  EXPECT_TRUE(Logged("Open popup refused"));
}

TEST_F(CommandsTest, NavigateToScreenPassesItsScreenSectionAndPopupOption) {
  auto navigation = BindNavigation();
  NavigateToScreen(NavTab::Shop, 2, Options::CloseAllPopups).Execute();
  // Differs from the first call in screen, section and popup option, so a hard-wired argument
  // would fail one of the two.
  NavigateToScreen(NavTab::Squad, 0, Options::DontClosePopups).Execute();
  EXPECT_EQ(navigation->calls,
            (std::vector<Navigation>{{NavTab::Shop, 2, true}, {NavTab::Squad, 0, false}}));
}

TEST_F(CommandsTest, NavigateToScreenIsRefusedOutsideHomeAndForUnknownScreens) {
  // Has to run before BindNavigation, since the refusal depends on the scene having no binding.
  NavigateToScreen(NavTab::Market, 1, Options::DontClosePopups).Execute();
  EXPECT_TRUE(Logged("Navigation refused: this scene has no home navigation"));

  auto navigation = BindNavigation();
  lines_.clear();
  // Navigation is bound by now, so only the screen value can cause the refusal. The casts produce
  // one number on each side of zero that the command does not accept as a screen.
  NavigateToScreen(static_cast<NavTab>(9), 0, Options::DontClosePopups).Execute();
  NavigateToScreen(static_cast<NavTab>(-2), 0, Options::DontClosePopups).Execute();
  EXPECT_TRUE(navigation->calls.empty());
  EXPECT_TRUE(Logged("Navigation refused: no screen 9"));
  EXPECT_TRUE(Logged("Navigation refused: no screen -2"));
}

TEST_F(CommandsTest, DelayedNavigationRunsOnTheNextFrameOncePerExecute) {
  engine::TestEngine engine;
  auto navigation = BindNavigation();
  {
    DelayedNavigateToScreen command(NavTab::Shop, 2, Options::CloseAllPopups);
    command.Execute();
    // A second Execute before the frame queues a second navigation. The two are not merged
    // although their arguments are equal.
    command.Execute();
  }  // the command may go before its navigation runs
  EXPECT_TRUE(navigation->calls.empty());
  engine.Step();
  EXPECT_EQ(navigation->calls,
            (std::vector<Navigation>{{NavTab::Shop, 2, true}, {NavTab::Shop, 2, true}}));
  // Further frames must add no calls: a queued navigation runs once and is not repeated on each
  // frame.
  engine.RunFrames(3);
  EXPECT_EQ(navigation->calls.size(), 2u);
}

}  // namespace
}  // namespace zq
