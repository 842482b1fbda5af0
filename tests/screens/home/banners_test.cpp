// The home banners: the rotation on the fake clock (each banner's own time, paused while the
// main screen is hidden), adding and removing banners, the carousel's views, and the commands
// built from server data, bad data included.
#include "screens/home/banners.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "platform/di/container.h"
#include "platform/engine/log/log.h"
#include "platform/engine/test_engine.h"
#include "screens/collection/announcements_presenters.h"
#include "ui/commands/i_uc_home_navigate_to_screen.h"
#include "ui/commands/navigate_to_screen.h"
#include "ui/commands/ope_pack_popup.h"
#include "ui/commands/open_url_command.h"

namespace zq {
namespace {

// Sets only the fields the rotation tests need. Since the manager matches banners by id, a Make
// with the right id and any time or priority is enough to remove one.
BannerConfiguration Make(const std::string& id, float seconds, int32_t priority = 0) {
  BannerConfiguration banner;
  banner.Id = id;
  banner.TimeVisible = seconds;
  banner.Priority = priority;
  return banner;
}

class BannerRotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    callbacks_ = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
    manager_ = std::make_shared<BannerManager<BannerConfiguration>>();
    // changes_ holds only the announced changes. Comparing it with Current() tells a banner that
    // was set quietly from one that raised the event.
    manager_->ChangeCurrentBanner.Add(
        [this](const BannerConfiguration& banner) { changes_.push_back(banner.Id); });
  }
  void TearDown() override {
    // The manager is released before the locator is cleared, so it is destroyed while the located
    // instances still exist.
    manager_.reset();
    UniqueInstanceLocator::ClearAll();
  }
  // CurrentBanner returns null when the list is empty; "none" lets the tests compare that case as
  // a plain string.
  std::string Current() const {
    const BannerConfiguration* banner = manager_->CurrentBanner();
    return banner ? banner->Id : "none";
  }

  engine::TestEngine engine_;
  EngineCallbacksSystem* callbacks_ = nullptr;
  std::shared_ptr<BannerManager<BannerConfiguration>> manager_;
  std::vector<std::string> changes_;
};

TEST_F(BannerRotationTest, EachBannerStaysItsOwnTimeAndHidingPausesTheTimer) {
  manager_->Initialize({Make("a", 5), Make("b", 3), Make("c", 4)});
  manager_->BannerIsVisible();
  // Just before a banner's time nothing moves; just after, the next one shows.
  struct Step {
    double seconds;
    const char* expected;
  };
  // Frames of 1/60 s: a banner moves on on the first frame past its time.
  const Step steps[] = {{4.9, "a"}, {0.2, "b"}, {2.8, "b"}, {0.3, "c"}, {3.6, "c"}, {0.5, "a"}};
  // The steps add up: 4.9 s is still a, 5.1 is past its 5 s and shows b, 7.9 is still b, 8.2 is
  // past 5 + 3 and shows c, 11.8 is still c, and 12.3 is past 5 + 3 + 4 and wraps round to a.
  for (const Step& step : steps) {
    engine_.RunFor(step.seconds);
    EXPECT_EQ(Current(), step.expected) << "after " << step.seconds << " s more";
  }
  // Hidden: the timer stands still, and resumes where it stood.
  engine_.RunFor(2.0);
  manager_->BannerIsNotVisible();
  engine_.RunFor(60.0);
  EXPECT_EQ(Current(), "a");
  // a had been up for about 2.3 s when it was hidden. Another 2.4 s makes 4.7, still under its 5
  // s, and the last 0.5 s makes 5.2 and brings b. A timer restarted from zero would still show a
  // at the end.
  manager_->BannerIsVisible();
  engine_.RunFor(2.4);
  EXPECT_EQ(Current(), "a");
  engine_.RunFor(0.5);
  EXPECT_EQ(Current(), "b");
  // The first a is missing because Initialize raises no event. The hidden 60 s equal five full
  // rounds of 12 s, which would end on a again, so it is this list that proves nothing moved: a
  // running timer would have added about fifteen entries.
  EXPECT_EQ(changes_, (std::vector<std::string>{"b", "c", "a", "b"}));
}

TEST_F(BannerRotationTest, NoBannerOrOneBannerNeverRotates) {
  manager_->Initialize({});
  manager_->BannerIsVisible();
  engine_.RunFor(10.0);
  EXPECT_EQ(Current(), "none");
  EXPECT_FALSE(manager_->IsRotating());

  // Initialize is called again on the same manager, replacing the empty list with a single banner.
  manager_->Initialize({Make("only", 1)});
  manager_->BannerIsVisible();
  EXPECT_FALSE(manager_->IsRotating());
  // Hiding and showing again must not start a timer for a single banner either; the 10 s that
  // follow are ten times its visible time.
  manager_->BannerIsNotVisible();
  manager_->BannerIsVisible();
  engine_.RunFor(10.0);
  EXPECT_EQ(Current(), "only");
  EXPECT_TRUE(changes_.empty());
}

TEST_F(BannerRotationTest, AddingSortsByPriorityAndRestartsRemovingMovesOn) {
  manager_->Initialize({Make("b", 5, 20)});
  manager_->BannerIsVisible();
  // The same id with other fields is already there.
  manager_->AddBanner(Make("b", 1, 0));
  // The duplicate is dropped whole: its time of 1 and priority of 0 do not replace the 5 and 20
  // already held, and no event is raised.
  EXPECT_TRUE(changes_.empty());
  EXPECT_EQ(manager_->Banners().size(), 1u);
  // A second banner starts the rotation while the carousel shows, from the first by priority.
  manager_->AddBanner(Make("a", 2, 10));
  // Lower priority numbers come first, so a with 10 goes ahead of b with 20 and becomes current
  // although b was showing.
  EXPECT_EQ(changes_, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(manager_->IsRotating());
  // Just past a's own 2 s, so b is current when the next banner is added.
  engine_.RunFor(2.1);
  EXPECT_EQ(Current(), "b");

  manager_->AddBanner(Make("c", 3, 30));
  // c has priority 30 and sorts last, yet adding it restarts the rotation from the first banner,
  // so the current one goes from b back to a.
  EXPECT_EQ(Current(), "a");
  // Removing the current one sorts and moves one step on from the current index.
  EXPECT_TRUE(manager_->TryRemoveBanner(Make("a", 0)));
  // With a gone the list is b, c and the current index is still 0; one step on is index 1, so c
  // shows and b is passed over.
  EXPECT_EQ(Current(), "c");
  EXPECT_FALSE(manager_->TryRemoveBanner(Make("zzz", 0)));
  // Down to none: no division by zero, no event, nothing current.
  EXPECT_TRUE(manager_->TryRemoveBanner(Make("b", 0)));
  // Counted after b has gone, so the comparison covers only the removal of the last banner.
  const size_t events = changes_.size();
  EXPECT_TRUE(manager_->TryRemoveBanner(Make("c", 0)));
  EXPECT_EQ(changes_.size(), events);
  EXPECT_EQ(Current(), "none");
  EXPECT_FALSE(manager_->IsRotating());
  // Lets frames run over the empty list, where a timer still running would have no banner to move
  // to.
  engine_.RunFor(5.0);
}

// Notes each banner it is set up with and its last visibility. visible starts as true, so a false
// can only come from a SetShown call.
class RecordingView : public IBaseBanner<BannerConfiguration> {
 public:
  void Setup(const BannerConfiguration& configuration) override {
    shown.push_back(configuration.Id);
  }
  void SetShown(bool visible) override { this->visible = visible; }
  std::vector<std::string> shown;
  bool visible = true;
};

TEST_F(BannerRotationTest, TheCarouselShowsTheCurrentBannerAndTheIncomingOneOnChange) {
  manager_->Initialize({Make("a", 1), Make("b", 1)});
  RecordingView resting;
  RecordingView incoming;
  std::shared_ptr<IBannerManager<BannerConfiguration>> manager = manager_;
  // The carousel receives raw pointers to the views. They are declared before it, so they are
  // destroyed after it. Building it already sets up the first view with the current banner, before
  // any show call.
  CarouselPresenter<BannerConfiguration> carousel({}, {&resting, &incoming}, manager);
  EXPECT_EQ(resting.shown, (std::vector<std::string>{"a"}));
  // Beginning to show is what starts the rotation here: the test itself never calls
  // BannerIsVisible.
  carousel.OnBeginShow();
  engine_.RunFor(1.1);
  EXPECT_EQ(incoming.shown, (std::vector<std::string>{"b"}));
  // On a change both views receive b: the second as the incoming banner, the first so that it
  // rests on the new current one.
  EXPECT_EQ(resting.shown, (std::vector<std::string>{"a", "b"}));
  carousel.OnBeginHide();
  EXPECT_FALSE(manager_->IsRotating());
}

TEST_F(BannerRotationTest, TheCarouselHidesOnceItsLastBannerGoesAndShowsWhenOneComes) {
  manager_->Initialize({Make("pack", 1)});
  RecordingView resting;
  RecordingView incoming;
  std::shared_ptr<IBannerManager<BannerConfiguration>> manager = manager_;
  CarouselPresenter<BannerConfiguration> carousel({}, {&resting, &incoming}, manager);
  // OnBeginShow is not called in this test, so the views must follow the manager's list without
  // any rotation running.
  ASSERT_TRUE(resting.visible);
  // The pack sold out: no banner left, and none shown to tap.
  EXPECT_TRUE(manager_->TryRemoveBanner(Make("pack", 0)));
  EXPECT_FALSE(resting.visible);
  EXPECT_FALSE(incoming.visible);
  manager_->AddBanner(Make("news", 2));
  // One banner is enough to bring the view back, although a single banner does not rotate.
  EXPECT_TRUE(resting.visible);
  EXPECT_EQ(resting.shown.back(), "news");
}

// --- commands from server data

class RecordingNavigation : public IUC_HomeNavigateToScreen {
 public:
  void NavigateTo(Server::NavBarTaps screen, int32_t section, bool closeAllPopups) override {
    calls.push_back({screen, section, closeAllPopups});
  }
  struct Call {
    Server::NavBarTaps screen;
    int32_t section;
    bool close;
  };
  std::vector<Call> calls;
};

// Keeps the parameter string exactly as it was passed to Open.
class RecordingExecutable : public IUseCaseExecutable {
 public:
  void Open(const std::string& id) override { opened.push_back(id); }
  std::vector<std::string> opened;
};

class BannerCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = std::make_shared<di::Container>();
    navigation_ = std::make_shared<RecordingNavigation>();
    executable_ = std::make_shared<RecordingExecutable>();
    scene_->Bind<IUC_HomeNavigateToScreen>().FromInstance(navigation_);
    // The binding's id is the name that server data gives as ClassName. It is the only name bound
    // here, so any other name finds nothing to open.
    scene_->Bind<IUseCaseExecutable>().FromInstance(executable_).WithId("UC_OpenStorePackPopup");
    // Commands are created from server data alone, without a container argument, so the scene has
    // to be registered globally before one is executed.
    Containers::SetScene(scene_);
    LoggerUtil::Backend backend;
    // The log callback captures the fixture, which is why TearDown replaces the backend before the
    // fixture is destroyed.
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    // Every line of the navigation tag is written.
    backend.loadResource = [](std::string_view) -> std::optional<std::string> {
      return R"({"LoggerPropertiesEntries":[{"Tag":"Navigation","Color":[1,1,1,1],"Error":true,)"
             R"("Warning":true,"Log":true,"Verbose":false}]})";
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    // The containers, the log backend and the logger's state are global, and would carry over into
    // the next test if they were left set.
    Containers::Reset();
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  static Server::BannerAction Action(Server::BannerActions kind, std::string data,
                                     std::string extra = "") {
    Server::BannerAction action;
    action.action = kind;
    action.data = std::move(data);
    action.extraParameters = std::move(extra);
    return action;
  }

  std::shared_ptr<di::Container> scene_;
  std::shared_ptr<RecordingNavigation> navigation_;
  std::shared_ptr<RecordingExecutable> executable_;
  std::vector<std::string> lines_;
};

TEST_F(BannerCommandsTest, EachActionBecomesItsCommand) {
  Server::BannerConfig config;
  config.id = "banner_pack";
  config.timeVisible = 5;
  config.descriptionKey = "banner_pack_desc";
  config.priority = 10;
  config.assetName = "banner_starter";
  // Screen 3 is Squad and tab 1 becomes section 1, as the recorded call shows below.
  config.action = Action(Server::BannerActions::MoveToScreen, R"({"screen":3,"tab":1})");
  BannerConfiguration banner = BannerConfigurationFactory().Create(config);
  EXPECT_EQ(banner.Id, "banner_pack");
  EXPECT_FLOAT_EQ(banner.TimeVisible, 5.f);
  EXPECT_EQ(banner.ImageName, "banner_starter");
  // An ASSERT rather than an EXPECT, because the next line dereferences the command.
  ASSERT_NE(banner.ActionToCall, nullptr);
  banner.ActionToCall->Execute();
  ASSERT_EQ(navigation_->calls.size(), 1u);
  EXPECT_EQ(navigation_->calls[0].screen, Server::NavBarTaps::Squad);
  EXPECT_EQ(navigation_->calls[0].section, 1);
  // Banner actions never close the popups that are open.
  EXPECT_FALSE(navigation_->calls[0].close);

  // ClassName in the data picks the executable, while the extra parameters are handed to its Open
  // unchanged, still as JSON text.
  auto open = BannerConfigurationFactory::GetActionToExecute(
      Action(Server::BannerActions::ExecuteUseCase, R"({"ClassName":"UC_OpenStorePackPopup"})",
             R"({"packId":"starter_pack"})"));
  ASSERT_NE(open, nullptr);
  open->Execute();
  EXPECT_EQ(executable_->opened, (std::vector<std::string>{R"({"packId":"starter_pack"})"}));

  auto url = BannerConfigurationFactory::GetActionToExecute(
      Action(Server::BannerActions::OpenUrl, "https://example.org/news"));
  // Only the command's type is checked; it is not executed, so the test opens no address.
  EXPECT_NE(std::dynamic_pointer_cast<OpenUrlCommand>(url), nullptr);
  EXPECT_EQ(BannerConfigurationFactory::GetActionToExecute(Action(Server::BannerActions::None, "")),
            nullptr);
}

TEST_F(BannerCommandsTest, BadServerDataGivesNoCommandOrIsRefusedWhenRun) {
  struct Case {
    const char* name;
    Server::BannerAction action;
    const char* logged;
  };
  // These four are refused when the command is created, so the caller gets null: a scheme other
  // than web, an action number outside the enum, JSON that does not parse, and a screen number
  // that parses but is not on the bar.
  const Case cases[] = {
      {"file url", Action(Server::BannerActions::OpenUrl, "file:///etc/passwd"), "only http"},
      {"unknown action", Action(static_cast<Server::BannerActions>(9), "{}"), "not one the client"},
      {"malformed screen", Action(Server::BannerActions::MoveToScreen, "{screen:"), "unreadable"},
      {"screen outside the bar", Action(Server::BannerActions::MoveToScreen, R"({"screen":7})"),
       "no home screen"},
  };
  for (const Case& c : cases) {
    lines_.clear();
    EXPECT_EQ(BannerConfigurationFactory::GetActionToExecute(c.action), nullptr) << c.name;
  }
  // A popup name outside the scene's table, and action data that is not JSON, open nothing.
  for (const char* data : {R"({"ClassName":"P_Anything"})", "not json"}) {
    lines_.clear();
    auto command = BannerConfigurationFactory::GetActionToExecute(
        Action(Server::BannerActions::ExecuteUseCase, data, "x"));
    // Unlike the cases above, a use case command is created even from bad data. The name is looked
    // up only in Execute, which must then do nothing.
    ASSERT_NE(command, nullptr);
    command->Execute();
  }
  // Checked once after both loops: none of the bad inputs reached an executable or the navigation.
  EXPECT_TRUE(executable_->opened.empty());
  EXPECT_TRUE(navigation_->calls.empty());
}

TEST_F(BannerCommandsTest, AnnouncementActionsNavigateOrOpenOnlyWebAddresses) {
  Server::AnnouncementAction move;
  move.action = Server::AnnouncementActions::MoveToScreen;
  // Same JSON form as for banners, with screen 0 as Shop. Zero is a valid screen here and must not
  // be taken for a missing value.
  move.data = R"({"screen":0,"tab":2})";
  auto command = AnnouncementActionFactory::GetActionToExecute(move);
  ASSERT_NE(command, nullptr);
  command->Execute();
  ASSERT_EQ(navigation_->calls.size(), 1u);
  EXPECT_EQ(navigation_->calls[0].screen, Server::NavBarTaps::Shop);

  Server::AnnouncementAction url;
  url.action = Server::AnnouncementActions::OpenUrl;
  // A script address is refused at creation. The same object with only its data changed to a web
  // address then gives a command, so the address alone decides.
  url.data = "javascript:alert(1)";
  EXPECT_EQ(AnnouncementActionFactory::GetActionToExecute(url), nullptr);
  url.data = "https://example.org/news/42";
  EXPECT_NE(AnnouncementActionFactory::GetActionToExecute(url), nullptr);
}

TEST(OpenStorePackPopupTest, ReadsThePackIdOfItsParameters) {
  EXPECT_EQ(UC_OpenStorePackPopup::PackIdOf(R"({"packId":"starter_pack"})"), "starter_pack");
  // Each input fails at a different point: empty text, text that is not JSON, a packId that is a
  // number, and JSON that is an array instead of an object. All of them give an empty id.
  for (const char* bad : {"", "starter_pack", R"({"packId":3})", "[1]"}) {
    EXPECT_EQ(UC_OpenStorePackPopup::PackIdOf(bad), "") << bad;
  }
}

}  // namespace
}  // namespace zq
