// The tutorial's chapters through the embedded server: a new player starts with the title's
// pending chapters (or none where the backend starts players past the tutorial); completing one
// takes it out, the last one marks the player initialised, a chapter completed again is a
// success that changes nothing, and an empty or unknown id is refused with the state unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/record.h"
#include "records/startup_records.h"
#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class TutorialFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override {
    newPlayersPlayTutorial_ = true;
    Start();
  }

  std::vector<std::string> Pending() {
    auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
    std::vector<std::string> ids;
    for (const Server::ITutorial& t : state.pendingTutorials.tutorials) ids.push_back(t.id);
    return ids;
  }
  bool Initialized() {
    auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
    return state.playerInitialized.isInitialized;
  }
  Server::CompleteTutorialChapterResponse Complete(const Json& chapterId) {
    Json args = Version();
    args["chapterId"] = chapterId;
    return Read<Server::CompleteTutorialChapterResponse>(Call("CompleteTutorialChapter", args));
  }
};

const std::vector<std::string> kTitleChapters = {"tut_naming", "tut_first_match", "tut_box_gacha",
                                                 "tut_market"};

TEST_F(TutorialFunctionsTest, ChaptersLeaveThePendingListAndTheLastInitialisesThePlayer) {
  ASSERT_EQ(Pending(), kTitleChapters);
  EXPECT_FALSE(Initialized());

  // Out of order is fine: the chapter named leaves, the others stay in their order.
  auto reply = Complete("tut_first_match");
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_FALSE(reply.playerInitialized.isInitialized);
  EXPECT_EQ(Pending(), (std::vector<std::string>{"tut_naming", "tut_box_gacha", "tut_market"}));

  // Completed again (a chapter that saved itself is completed at its end too): a success, and
  // nothing changes.
  reply = Complete("tut_first_match");
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(Pending(), (std::vector<std::string>{"tut_naming", "tut_box_gacha", "tut_market"}));

  EXPECT_FALSE(Complete("tut_naming").playerInitialized.isInitialized);
  EXPECT_FALSE(Complete("tut_box_gacha").playerInitialized.isInitialized);
  reply = Complete("tut_market");
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_TRUE(reply.playerInitialized.isInitialized);
  EXPECT_TRUE(Pending().empty());
  EXPECT_TRUE(Initialized());
  // Every chapter done: completing one again still answers the stored record.
  EXPECT_TRUE(Complete("tut_naming").playerInitialized.isInitialized);
}

TEST_F(TutorialFunctionsTest, AnIdThatIsNoChapterOfTheTitleIsRefusedAndChangesNothing) {
  ASSERT_EQ(Complete("tut_naming").errorCode, Server::EErrorCodes::SUCCESS);
  const std::vector<std::string> before = Pending();
  struct Case {
    const char* name;
    Json chapterId;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"unknown", "tut_everything"},
      {"another case", "TUT_MARKET"},
      {"a prefix", "tut_"},
      {"a number", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Complete(c.chapterId).errorCode, Server::EErrorCodes::INVALID_INPUT) << c.name;
    EXPECT_EQ(Pending(), before) << c.name;
    EXPECT_FALSE(Initialized()) << c.name;
  }
}

class TutorialOffTest : public testing::ServerFixture {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(TutorialOffTest, ABackendThatStartsPlayersPastTheTutorialSendsNoPendingChapter) {
  auto state = Read<Server::GetInitialDataResponse>(Call("GetInitialData", Json::object()));
  EXPECT_TRUE(state.pendingTutorials.tutorials.empty());
  // The title's chapters are still known: completing one is a success that changes nothing.
  Json args = Version();
  args["chapterId"] = "tut_market";
  auto reply = Read<Server::CompleteTutorialChapterResponse>(Call("CompleteTutorialChapter", args));
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_FALSE(reply.playerInitialized.isInitialized);
}

}  // namespace
}  // namespace zq
