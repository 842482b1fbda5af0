// The announcement use cases over a fake mark-as-read call and a fake popup: the waiting screen
// when the popup closes before the server confirms, the forced ones one after another, and a
// confirmation the repository does not know.
#include "screens/home/announcements.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/log/log.h"
#include "ui/manager/ui_manager.h"

namespace zq {
namespace {

// Builds one server record whose title follows from its id, so "f1" gets "title_f1". The three
// flags are neighbouring bools, and the compiler accepts them in any order: they are canBeMarked,
// isRead, forced.
Server::AnnouncementState State(const std::string& id, bool canBeMarked, bool isRead, bool forced) {
  Server::AnnouncementState state;
  state.id = id;
  state.title = "title_" + id;
  state.canBeMarkedAsRead = canBeMarked;
  state.isRead = isRead;
  state.forceShow = forced;
  return state;
}

// Stands in for the server call: it notes the id and holds the success callback, so a test decides
// when the confirmation arrives by calling Confirm.
class FakeMark : public IMarkAnnouncementAsRead {
 public:
  void MarkNewAsRead(const std::string& id, std::function<void()> onSuccess) override {
    asked.push_back(id);
    success = std::move(onSuccess);
  }
  void Confirm() {
    // Runs a copy, so a callback that leads to another MarkNewAsRead can overwrite success without
    // destroying the function being run. The stored callback stays set afterwards, and a second
    // Confirm would run it again.
    auto run = success;
    if (run) run();
  }
  std::vector<std::string> asked;
  std::function<void()> success;
};

class FakePopup : public IShowAnnouncementPopupOutpout {
 public:
  void ShowPopup(const AnnouncementPopupOutputData& data, std::function<void()> onClosed,
                 std::function<void(Server::AnnouncementActions)>) override {
    shown.push_back(data.Entity->AnnouncementId());
    close = std::move(onClosed);
  }
  void Close() {
    // The callback is moved out before it runs because closing one popup can open the next, and
    // ShowPopup then stores a new callback in close.
    auto run = std::move(close);
    if (run) run();
  }
  std::vector<std::string> shown;
  std::function<void()> close;
};

// Keeps show and hide in one list, so a test can compare their order as well as their number.
class FakeWaiting : public IUIManager {
 public:
  void ShowWaitingToServerScreen() override { log.push_back("show"); }
  void HideWaitingToServerScreen() override { log.push_back("hide"); }
  std::vector<std::string> log;
};

class AnnouncementsTest : public ::testing::Test {
 protected:
  AnnouncementsTest() {
    mark_ = std::make_shared<FakeMark>();
    popup_ = std::make_shared<FakePopup>();
    // The popup and the UI manager are passed as functions that fetch them. waiting_ is handed out
    // as a raw pointer to a member, so the fixture has to outlive every call into use_.
    use_ = std::make_shared<UC_ShowAnnouncementPopup>(
        [this] { return popup_; }, mark_, [this]() -> IUIManager* { return &waiting_; });
  }
  // Both callbacks write to the same events_ list, which lets a test check which of "closed" and
  // "marked" came first.
  void Show(const Server::AnnouncementState& state) {
    use_->Show(
        std::make_shared<AnnouncementEntity>(state), [this] { events_.push_back("closed"); },
        [this] { events_.push_back("marked"); }, nullptr);
  }

  std::shared_ptr<FakeMark> mark_;
  std::shared_ptr<FakePopup> popup_;
  FakeWaiting waiting_;
  std::shared_ptr<UC_ShowAnnouncementPopup> use_;
  std::vector<std::string> events_;
};

TEST_F(AnnouncementsTest, ClosingBeforeOrAfterTheConfirmation) {
  struct Case {
    const char* name;
    bool canBeMarked;
    bool isRead;
    bool confirmFirst;
    std::vector<std::string> asked;
    std::vector<std::string> waiting;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      // Closed first: the waiting screen until the answer, then closed, then marked.
      {"close then confirm", true, false, false, {"n"}, {"show", "hide"}, {"closed", "marked"}},
      // Confirmed first: the close runs straight away.
      {"confirm then close", true, false, true, {"n"}, {}, {"marked", "closed"}},
      // Nothing to mark: no call, no waiting screen.
      {"already read", true, true, false, {}, {}, {"closed"}},
      {"cannot be marked", false, false, false, {}, {}, {"closed"}},
  };
  for (const Case& c : cases) {
    mark_->asked.clear();
    // The fakes are shared by all the cases. Confirm leaves its callback set, so without this
    // reset the Confirm in the "already read" case would run the previous case's callback and add
    // a stray "marked".
    mark_->success = nullptr;
    waiting_.log.clear();
    events_.clear();
    Show(State("n", c.canBeMarked, c.isRead, true));
    if (c.confirmFirst) mark_->Confirm();
    popup_->Close();
    // When nothing was asked, success is null and this Confirm does nothing.
    if (!c.confirmFirst) mark_->Confirm();
    EXPECT_EQ(mark_->asked, c.asked) << c.name;
    EXPECT_EQ(waiting_.log, c.waiting) << c.name;
    EXPECT_EQ(events_, c.events) << c.name;
  }
}

TEST_F(AnnouncementsTest, ForcedAnnouncementsOpenOneAfterTheOtherFromACopy) {
  auto cache = std::make_shared<DS_Cache_Announcements>();
  auto repository = std::make_shared<R_Announcements>(cache);
  Server::AnnouncementsData data;
  // f1 can be marked and so has to wait for the server; f2 cannot, so its close goes through at
  // once.
  data.notRead.forceShow = {State("f1", true, false, true), State("f2", false, false, true)};
  // d1 is unread but not forced: it must not open here, and it keeps the pending check at the end
  // true.
  data.notRead.onDemand = {State("d1", true, false, false)};
  repository->SetAnnouncementsData(data);
  UC_ShowForcedAnnouncements forced(use_, [repository] { return repository; });

  forced.ShowAnnouncements();
  EXPECT_EQ(popup_->shown, (std::vector<std::string>{"f1"}));
  // The repository loses f1 when it is marked; the copy still holds f2.
  repository->UpdateAnnouncementAsRead(State("f1", true, true, true));
  popup_->Close();
  // f1 was closed before its confirmation, so the waiting screen is up and f2 has not opened yet.
  EXPECT_EQ(waiting_.log, (std::vector<std::string>{"show"}));
  EXPECT_EQ(popup_->shown.size(), 1u);
  // The confirmation finishes f1, and only that lets f2 open.
  mark_->Confirm();
  EXPECT_EQ(popup_->shown, (std::vector<std::string>{"f1", "f2"}));
  popup_->Close();
  EXPECT_EQ(forced.CounterAnnouncementsShown(), 2);
  EXPECT_EQ(mark_->asked, (std::vector<std::string>{"f1"}));
  // The profile bar's dot counts on-demand announcements only.
  EXPECT_TRUE(repository->GetAnyPendingAnnouncementToRead());

  UC_ShowForcedAnnouncements none(use_, [] {
    return std::make_shared<R_Announcements>(std::make_shared<DS_Cache_Announcements>());
  });
  // The popup fake still holds f1 and f2 from the first run, so it is emptied before checking that
  // an empty repository opens nothing.
  popup_->shown.clear();
  none.ShowAnnouncements();
  EXPECT_TRUE(popup_->shown.empty());
}

TEST(AnnouncementsScreenTest, ListsEveryAnnouncementAndRunsTheClosedCallback) {
  class Screen : public IShowAnnouncementsScreenOutput {
   public:
    void ShowScreen(const AnnouncementsScreenOutputData& data,
                    std::function<void()> closed) override {
      for (const auto& e : data.Announcements) ids.push_back(e->AnnouncementId());
      // Closes within the same call, so the flag captured by reference in the test is set before
      // Show returns.
      closed();
    }
    std::vector<std::string> ids;
  };
  auto screen = std::make_shared<Screen>();
  auto repository = std::make_shared<R_Announcements>(std::make_shared<DS_Cache_Announcements>());
  Server::AnnouncementsData data;
  data.notRead.forceShow = {State("f", true, false, true)};
  data.notRead.onDemand = {State("d", true, false, false)};
  data.read = {State("r", true, true, false)};
  repository->SetAnnouncementsData(data);
  UC_ShowAnnouncementsScreen use([screen] { return screen; }, repository);
  bool closed = false;
  use.Show([&] { closed = true; });
  // The order is forced, then on-demand, then read, whatever each one's flags.
  EXPECT_EQ(screen->ids, (std::vector<std::string>{"f", "d", "r"}));
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace zq
