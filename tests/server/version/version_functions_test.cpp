#include "server/version/version_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace zq {
namespace {

using VersionResponse = Server::GetPlayerCompatibilityVersionResponse;

class VersionFunctionsTest : public testing::ServerFixture {};

TEST_F(VersionFunctionsTest, AnswersTheTitlesVersionsAndSeason) {
  Start(ContentWithTitle(R"({
    "cloudScriptRevision": 3,
    "compatibleVersion": {"Server": 3, "MinClient": "1.4", "Assets": "27", "UserData": 2},
    "currentSeason": "season_7"
  })"));
  sdk::backend::ExecuteCloudScriptResult result = Call("GetPlayerCompatibilityVersion", Version());
  EXPECT_EQ(result.Revision, 3);
  auto reply = Read<VersionResponse>(result);
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(reply.compatibleVersion.Server, 3);
  EXPECT_EQ(reply.compatibleVersion.MinClient, "1.4");
  EXPECT_EQ(reply.compatibleVersion.Assets, "27");
  EXPECT_EQ(reply.compatibleVersion.UserData, 2);
  EXPECT_EQ(reply.currentSeason, "season_7");
}

TEST_F(VersionFunctionsTest, TheShippedTitleDataIsAccepted) {
  Start();
  auto reply = Read<VersionResponse>(Call("GetPlayerCompatibilityVersion", Version()));
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  const auto& title = backend_->Title();
  EXPECT_EQ(reply.compatibleVersion.Server, title["compatibleVersion"]["Server"]);
  EXPECT_EQ(reply.compatibleVersion.MinClient, title["compatibleVersion"]["MinClient"]);
  EXPECT_EQ(reply.compatibleVersion.Assets, title["compatibleVersion"]["Assets"]);
  EXPECT_EQ(reply.currentSeason, title["currentSeason"]);
}

TEST_F(VersionFunctionsTest, TitleDataWithoutUsableVersionsIsRefused) {
  struct Case {
    const char* name;
    std::string title;
    const char* infoNames;  // what the refusal's reason must name
  };
  const std::string season = R"("currentSeason": "s1")";
  const std::string good = R"("Server": 1, "MinClient": "0.1", "Assets": "1")";
  const std::vector<Case> cases = {
      {"empty title", "{}", "compatibleVersion"},
      {"no versions", "{" + season + "}", "compatibleVersion"},
      {"versions not an object", R"({"compatibleVersion": "1", )" + season + "}",
       "compatibleVersion"},
      {"revision as text",
       R"({"compatibleVersion": {"Server": "12", "MinClient": "0.1", "Assets": "1"}, )" + season +
           "}",
       "Server"},
      {"revision out of range",
       R"({"compatibleVersion": {"Server": 5000000000, "MinClient": "0.1", "Assets": "1"}, )" +
           season + "}",
       "Server"},
      {"minimum client without minor",
       R"({"compatibleVersion": {"Server": 1, "MinClient": "1", "Assets": "1"}, )" + season + "}",
       "MinClient"},
      {"minimum client not numbers",
       R"({"compatibleVersion": {"Server": 1, "MinClient": "one.two", "Assets": "1"}, )" + season +
           "}",
       "MinClient"},
      {"no asset version",
       R"({"compatibleVersion": {"Server": 1, "MinClient": "0.1"}, )" + season + "}", "Assets"},
      {"no season", R"({"compatibleVersion": {)" + good + "}}", "currentSeason"},
      {"season not text", R"({"compatibleVersion": {)" + good + R"(}, "currentSeason": 1})",
       "currentSeason"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(ContentWithTitle(c.title));
    sdk::backend::ExecuteCloudScriptResult result =
        Call("GetPlayerCompatibilityVersion", Version());
    auto reply = Read<Server::ServerResponse>(result);
    EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_TITLE_DATA);
    EXPECT_NE(reply.additionalInfo.find(c.infoNames), std::string::npos) << reply.additionalInfo;
    EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("compatibleVersion"));
  }
}

TEST_F(VersionFunctionsTest, ATitleWithoutAMinimumClientSetsNoLimit) {
  Start(ContentWithTitle(
      R"({"compatibleVersion": {"Server": 1, "Assets": "1"}, "currentSeason": "s1"})"));
  auto reply = Read<Server::GetPlayerCompatibilityVersionResponse>(
      Call("GetPlayerCompatibilityVersion", Version()));
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
  EXPECT_EQ(reply.compatibleVersion.MinClient, "");
}

TEST_F(VersionFunctionsTest, AMissingTitleFileIsRefusedNotAnsweredWithEmptyVersions) {
  Start(ContentWithTitle("{}") / "missing");
  auto reply = Read<Server::ServerResponse>(Call("GetPlayerCompatibilityVersion", Version()));
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_TITLE_DATA);
}

TEST_F(VersionFunctionsTest, AMalformedRequestIsRefusedWithInvalidInput) {
  Start();
  for (const Json& args :
       {Json::array({"0.1.0"}), Json("0.1.0"), Json{{"ApplicationVersion", 1}}}) {
    SCOPED_TRACE(args.dump());
    auto reply = Read<Server::ServerResponse>(Call("GetPlayerCompatibilityVersion", args));
    EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_INPUT);
  }
}

}  // namespace
}  // namespace zq
