// The announcements screen and popup out of the packed "announcements" bundle, driven by the
// Home scene's announcement use cases: the action table (what the client trusts of the server's
// actions), the list's parts for none, only read, only unread and both, reading an announcement
// from the screen (it moves to the read list, newest first), each action's effect (telemetry only
// for a command, the screen closing on a move), and the golden pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/content/ds_cache_content.h"
#include "platform/engine/device/application.h"
#include "screens/collection/announcements_presenters.h"
#include "screens/collection/announcements_views.h"
#include "screens/home/announcements.h"
#include "tests/screens/collection/collection_fixture.h"
#include "tests/ui/recorded_log.h"
#include "ui/commands/i_uc_home_navigate_to_screen.h"

namespace zq {
namespace {

using Server::AnnouncementActions;

// Runs the announcements screen and popup with real presenters, use case and repository, while
// navigation and the server's read mark are replaced by recorders. A test loads states into the
// repository, opens the screen, taps a thumbnail to get the popup and then taps the popup's action
// button. Opening the popup marks the announcement as read and moves its thumbnail; the button
// runs the action, if the factory made a command for it. The engine runs for a second after each
// tap so that the views settle before they are inspected.
class RecordingNavigation final : public IUC_HomeNavigateToScreen {
 public:
  void NavigateTo(Server::NavBarTaps screen, int32_t section, bool closeAllPopups) override {
    // The enum is stored as its number so that a test can compare it directly with the "screen"
    // value in an action's JSON.
    moves.push_back({static_cast<int32_t>(screen), section, closeAllPopups});
  }
  struct Move {
    int32_t screen;
    int32_t section;
    bool closeAll;
  };
  std::vector<Move> moves;
};

// The server's mark: the repository takes the announcement's read state at once.
class ImmediateMark final : public IMarkAnnouncementAsRead {
 public:
  explicit ImmediateMark(std::shared_ptr<IR_Announcements> repository)
      : repository_(std::move(repository)) {}
  // The repository is updated before onSuccess runs, so the callback already sees the announcement
  // as read. An unknown id still gets its callback but is not recorded in marked.
  void MarkNewAsRead(const std::string& id, std::function<void()> onSuccess) override {
    for (const auto& entity : repository_->GetAllAnnouncements()) {
      if (entity->AnnouncementId() != id) continue;
      // A copy of the state is changed and handed over, and the loop is left straight after the
      // update, so the walk does not go on once the repository has changed.
      Server::AnnouncementState state = entity->State();
      state.isRead = true;
      repository_->UpdateAnnouncementAsRead(state);
      marked.push_back(id);
      break;
    }
    if (onSuccess) onSuccess();
  }
  std::vector<std::string> marked;

 private:
  std::shared_ptr<IR_Announcements> repository_;
};

// Builds an unread or read announcement whose texts all contain its id but differ from each other,
// so an assertion can tell which text a view took.
Server::AnnouncementState State(const std::string& id, const std::string& date,
                                AnnouncementActions action, const std::string& data, bool read) {
  Server::AnnouncementState state;
  state.id = id;
  state.timestamp = date;
  state.title = "title " + id;
  state.thumbnail.text = "Thumbnail " + id;
  state.expanded.text = "The text of " + id;
  // Just a1 gets an image, which is why its popup is the one checked for a visible picture.
  state.expanded.image = id == "a1" ? "ann_img_2" : "";
  state.action = {action, data, "btn_read_more"};
  state.canBeMarkedAsRead = true;
  state.isRead = read;
  return state;
}

TEST(AnnouncementActionFactoryTest, OnlyTrustedActionsGetACommand) {
  struct Case {
    const char* name;
    // A raw number instead of the enum, so that the table can also hold 7, a kind the client does
    // not know.
    int32_t action;
    const char* data;
    bool command;
  };
  const Case cases[] = {
      {"none", 0, "", false},
      {"a move to the squad's tab 1", 1, R"({"screen":3,"tab":1})", true},
      {"a move to no screen", 1, R"({"screen":-1,"tab":0})", false},
      {"a move past the bar", 1, R"({"screen":9,"tab":0})", false},
      {"a move that is no JSON", 1, "{screen", false},
      {"an https address", 2, "https://example.org/news/42", true},
      {"an http address", 2, "http://example.org/", true},
      {"another scheme", 2, "javascript:alert(1)", false},
      {"a file", 2, "file:///etc/passwd", false},
      {"an unknown kind", 7, "https://example.org/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh log for each row keeps a warning from an earlier row from satisfying this one.
    testing::RecordedLog log;
    Server::AnnouncementAction action{static_cast<AnnouncementActions>(c.action), c.data, ""};
    auto command = AnnouncementActionFactory::GetActionToExecute(action);
    EXPECT_EQ(command != nullptr, c.command);
    // Kind 0 is an ordinary announcement without an action, so no warning is demanded for it. The
    // other refusals must leave a trace in the log: screen -1, screen 9, broken JSON, a scheme
    // other than http or https, and kind 7.
    if (!c.command && c.action != 0)
      EXPECT_TRUE(log.Contains(ELogUtilType::Warning, "Announcement"));
  }
}

class AnnouncementsTest : public testing::CollectionFixture {
 protected:
  void SetUp() override {
    CollectionFixture::SetUp();
    repository_ = std::make_shared<R_Announcements>(std::make_shared<DS_Cache_Announcements>());
    mark_ = std::make_shared<ImmediateMark>(repository_);
    // Both presenters share this callback; the cast that succeeds decides which view is shown. The
    // lambda reads ui_ through this at the moment of the call.
    auto show = [this](std::shared_ptr<AUiPresenterParams> params) {
      if (auto p = std::dynamic_pointer_cast<AnnouncementPopupViewParams>(params)) ui_->Show(p);
      if (auto s = std::dynamic_pointer_cast<AnnouncementsScreenViewParams>(params)) ui_->Show(s);
    };
    popupPresenter_ = std::make_shared<AnnouncementPopupPresenter>(
        std::make_shared<AnnouncementPopupModel>(), show);
    // The use case gets its presenter and the UI manager through functions, which are resolved
    // when called and not while SetUp is still wiring things together.
    popupUseCase_ = std::make_shared<UC_ShowAnnouncementPopup>(
        [this] { return popupPresenter_; }, mark_, [this]() -> IUIManager* { return ui_; });
    screenPresenter_ = std::make_shared<AnnouncementsScreenPresenter>(
        std::make_shared<AnnouncementsScreenModel>(), show, [this] { return popupUseCase_; },
        [this] { return repository_; });
    // The action factory is given nothing but the action, so a move command finds its navigation
    // in the project container; without this binding the recorder would see no moves.
    Containers::Project()->Bind<IUC_HomeNavigateToScreen>().FromInstance(navigation_);
    // Opened addresses are kept statically and outlive a test, so they are cleared to keep the
    // exact comparisons below independent of test order.
    engine::Application::ClearOpenedUrls();
  }

  // Forced and on-demand announcements are both unread and end up in the same container on the
  // screen; they differ in order, forced ones coming first.
  void Load(std::vector<Server::AnnouncementState> forced,
            std::vector<Server::AnnouncementState> onDemand,
            std::vector<Server::AnnouncementState> read) {
    Server::AnnouncementsData data;
    data.notRead.forceShow = std::move(forced);
    data.notRead.onDemand = std::move(onDemand);
    data.read = std::move(read);
    repository_->SetAnnouncementsData(data);
  }

  AnnouncementsScreenView* OpenScreen() {
    // The count restarts with each opening, so a test can expect exactly 1 after a close even when
    // it opens the screen several times.
    closed_ = 0;
    AnnouncementsScreenOutputData data;
    data.Announcements = repository_->GetAllAnnouncements();
    screenPresenter_->ShowScreen(data, [this] { ++closed_; });
    engine_.RunFor(1.0);
    // The result is null when another view is on top, so callers assert on it before use.
    return Top<AnnouncementsScreenView>();
  }

  // The ids of the thumbnails under a container, in order.
  std::vector<std::string> Under(const engine::Ref<engine::GameObject>& container) {
    std::vector<std::string> ids;
    for (auto* view : container->GetComponentsInChildren<AnnoucementThumbnailView>(false)) {
      ids.push_back(view->Id());
    }
    return ids;
  }

  void Open(AnnouncementsScreenView* screen, const std::string& id) {
    for (auto& thumbnail : screen->Thumbnails()) {
      // Entries can be empty, hence the check before Id().
      if (thumbnail && thumbnail->Id() == id) {
        testing::Tap(thumbnail->_openAnnouncementButton.Get());
        engine_.RunFor(1.0);
        // Leaves at once, because reading an announcement moves its thumbnail and the list being
        // walked may have changed. A missing id is a non-fatal failure, so the caller carries on
        // to its own popup assertion.
        return;
      }
    }
    ADD_FAILURE() << "no thumbnail " << id;
  }

  std::shared_ptr<R_Announcements> repository_;
  std::shared_ptr<ImmediateMark> mark_;
  std::shared_ptr<AnnouncementPopupPresenter> popupPresenter_;
  std::shared_ptr<UC_ShowAnnouncementPopup> popupUseCase_;
  std::shared_ptr<AnnouncementsScreenPresenter> screenPresenter_;
  std::shared_ptr<RecordingNavigation> navigation_ = std::make_shared<RecordingNavigation>();
  int closed_ = 0;
};

TEST_F(AnnouncementsTest, TheDividerShowsOnlyWithReadAndUnreadAndTheEmptyTextOnlyWithNone) {
  struct Case {
    const char* name;
    int unread;
    int read;
    bool empty;
    bool divider;
  };
  const Case cases[] = {{"none", 0, 0, true, false},
                        {"only read", 0, 2, false, false},
                        {"only unread", 2, 0, false, false},
                        {"both", 1, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Server::AnnouncementState> unread, read;
    for (int i = 0; i < c.unread; ++i) {
      // The day is a single digit after a fixed 0, so the counts in the table must stay below 10
      // for the dates to be valid.
      unread.push_back(State("u" + std::to_string(i),
                             "2026-01-0" + std::to_string(i + 1) + "T10:00:00Z",
                             AnnouncementActions::None, "", false));
    }
    for (int i = 0; i < c.read; ++i) {
      read.push_back(State("r" + std::to_string(i),
                           "2025-12-0" + std::to_string(i + 1) + "T10:00:00Z",
                           AnnouncementActions::None, "", true));
    }
    Load({}, unread, read);
    AnnouncementsScreenView* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_noAnnouncementsText->ActiveSelf(), c.empty);
    EXPECT_EQ(screen->_dividerImage->ActiveSelf(), c.divider);
    EXPECT_EQ(Under(screen->_thumbnailsNotReadContainer).size(), static_cast<size_t>(c.unread));
    EXPECT_EQ(Under(screen->_thumbnailsReadContainer).size(), static_cast<size_t>(c.read));
    // Closing the screen here lets the next row start from a new one, and the count of 1 shows
    // that the close callback ran once and not twice.
    testing::Tap(screen->_backButton.Get());
    engine_.RunFor(1.0);
    EXPECT_EQ(closed_, 1);
  }
}

TEST_F(AnnouncementsTest, ReadingFromTheScreenMovesItToTheReadListAndRunsItsAction) {
  // The five announcements cover the outcomes: a0 moves to a screen, a1 opens an address, and a2,
  // a3 and a4 have nothing to run. a0 is forced and older than a1 and a2, yet is listed before
  // them, so dates do not order forced against on-demand ones. a4 has a date that does not parse
  // and comes last among the read ones.
  Load({State("a0", "2026-01-02T10:00:00Z", AnnouncementActions::MoveToScreen,
              R"({"screen":3,"tab":1})", false)},
       {State("a1", "2026-01-06T10:00:00Z", AnnouncementActions::OpenUrl,
              "https://example.org/news/42", false),
        State("a2", "2026-01-03T10:00:00Z", AnnouncementActions::None, "", false)},
       {State("a3", "2026-01-05T10:00:00Z", AnnouncementActions::OpenUrl, "javascript:x", true),
        State("a4", "not a date", static_cast<AnnouncementActions>(7), "", true)});
  AnnouncementsScreenView* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Under(screen->_thumbnailsNotReadContainer),
            (std::vector<std::string>{"a0", "a1", "a2"}));
  EXPECT_EQ(Under(screen->_thumbnailsReadContainer), (std::vector<std::string>{"a3", "a4"}));
  ExpectGolden("announcements_screen");

  // The address: marked as read, the thumbnail among the read ones, newest first; the address
  // opens, one telemetry event, and the screen stays.
  Open(screen, "a1");
  auto* popup = Top<AnnouncementPopupView>();
  ASSERT_NE(popup, nullptr);
  // The popup's title is the thumbnail's text and not the state's title, which would read "title
  // a1".
  EXPECT_EQ(popup->_titleText->Text(), "Thumbnail a1");
  EXPECT_EQ(popup->_publishTime->Text(), "2026/01/06");
  EXPECT_TRUE(popup->_descriptionImage->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->_actionButtonText->Text(), Text("btn_read_more"));
  ExpectGolden("announcement_popup");
  // The button has not been tapped yet: opening the popup is what marks an announcement. With its
  // date of 6 January, a1 goes ahead of a3 from the 5th.
  EXPECT_EQ(mark_->marked, std::vector<std::string>{"a1"});
  EXPECT_EQ(Under(screen->_thumbnailsReadContainer), (std::vector<std::string>{"a1", "a3", "a4"}));
  testing::Tap(popup->_actionButton.Get());
  engine_.RunFor(1.0);
  EXPECT_EQ(engine::Application::OpenedUrls(),
            std::vector<std::string>{"https://example.org/news/42"});
  EXPECT_EQ(telemetry_->actions, std::vector<std::string>{"a1"});
  // The same pointer on top means that the popup is gone and that the screen was neither closed
  // nor built again.
  EXPECT_EQ(Top<AnnouncementsScreenView>(), screen);

  // No action, an untrusted address, an unknown kind, a date that does not parse: the button
  // only closes, no telemetry.
  for (const char* id : {"a2", "a3", "a4"}) {
    SCOPED_TRACE(id);
    Open(screen, id);
    popup = Top<AnnouncementPopupView>();
    ASSERT_NE(popup, nullptr);
    testing::Tap(popup->_actionButton.Get());
    engine_.RunFor(1.0);
    EXPECT_EQ(Top<AnnouncementsScreenView>(), screen);
  }
  // Both counts are still the 1 left by a1, so none of the three popups reported or opened
  // anything.
  EXPECT_EQ(telemetry_->actions.size(), 1u);
  EXPECT_EQ(engine::Application::OpenedUrls().size(), 1u);

  // The move: to the squad's tab 1 without closing other popups, and the screen closes.
  Open(screen, "a0");
  popup = Top<AnnouncementPopupView>();
  ASSERT_NE(popup, nullptr);
  testing::Tap(popup->_actionButton.Get());
  engine_.RunFor(1.0);
  ASSERT_EQ(navigation_->moves.size(), 1u);
  EXPECT_EQ(navigation_->moves[0].screen, 3);
  EXPECT_EQ(navigation_->moves[0].section, 1);
  EXPECT_FALSE(navigation_->moves[0].closeAll);
  // closed_ was last reset when the screen opened, so this 1 comes from the move alone; none of
  // the earlier popups closed the screen.
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(Top<AnnouncementsScreenView>(), nullptr);
  EXPECT_EQ(telemetry_->actions, (std::vector<std::string>{"a1", "a0"}));
}

}  // namespace
}  // namespace zq
