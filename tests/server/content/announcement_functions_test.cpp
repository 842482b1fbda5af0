// "MarkAnnouncementAsRead" on the embedded server: the player's own unread announcement is
// marked once and kept read in a second run; another id, a read one and one that cannot be
// marked are refused and change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/announcement_records.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using Server::EErrorCodes;

class AnnouncementFunctionsTest : public testing::ServerFixture {
 protected:
  Server::AnnouncementsData Announcements() {
    return Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()))
        .announcements;
  }
  Server::MarkAnnouncementAsReadResponse Mark(const std::string& id) {
    return Read<Server::MarkAnnouncementAsReadResponse>(
        Call("MarkAnnouncementAsRead", Json{{"AnnouncementId", id}}));
  }
  static std::vector<std::string> Ids(const std::vector<Server::AnnouncementState>& list) {
    std::vector<std::string> ids;
    for (const auto& a : list) ids.push_back(a.id);
    return ids;
  }
};

TEST_F(AnnouncementFunctionsTest, MarksTheOwnUnreadAnnouncementOnce) {
  Start();
  const Server::AnnouncementsData before = Announcements();
  ASSERT_EQ(Ids(before.notRead.forceShow), (std::vector<std::string>{"ann_1"}));

  Server::MarkAnnouncementAsReadResponse marked = Mark("ann_1");
  EXPECT_EQ(marked.errorCode, EErrorCodes::SUCCESS);
  EXPECT_EQ(marked.announcementState.id, "ann_1");
  EXPECT_TRUE(marked.announcementState.isRead);
  Server::AnnouncementsData after = Announcements();
  EXPECT_TRUE(after.notRead.forceShow.empty());
  EXPECT_EQ(after.read.size(), before.read.size() + 1);
  EXPECT_EQ(after.read.back().id, "ann_1");

  // A second mark of the same one is refused; the stored state stays as it was.
  EXPECT_EQ(Mark("ann_1").errorCode, EErrorCodes::INVALID_INPUT);
  EXPECT_EQ(Ids(Announcements().read), Ids(after.read));
}

TEST_F(AnnouncementFunctionsTest, AnIdThePlayerDoesNotHoldUnreadIsRefused) {
  Start();
  const Server::AnnouncementsData before = Announcements();
  // "ann_4" is read already; the others are no announcement of this player's.
  for (const std::string id : {"ann_4", "someone_elses", "", "ann_1 "}) {
    EXPECT_EQ(Mark(id).errorCode, EErrorCodes::INVALID_INPUT) << id;
  }
  const Server::AnnouncementsData after = Announcements();
  EXPECT_EQ(Ids(after.notRead.forceShow), Ids(before.notRead.forceShow));
  EXPECT_EQ(Ids(after.notRead.onDemand), Ids(before.notRead.onDemand));
  EXPECT_EQ(Ids(after.read), Ids(before.read));
}

TEST_F(AnnouncementFunctionsTest, AnotherPlayersMarkDoesNotReachThisPlayer) {
  Start("content/server", "first-player");
  EXPECT_EQ(Mark("ann_2").errorCode, EErrorCodes::SUCCESS);
  Start("content/server", "second-player");
  EXPECT_EQ(Ids(Announcements().notRead.onDemand), (std::vector<std::string>{"ann_2", "ann_3"}));
}

}  // namespace
}  // namespace zq
