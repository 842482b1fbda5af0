#include "startup/composition/claim_groups_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/logging/logger_util.h"

namespace zq {
namespace {

std::vector<std::string> Groups(const ClaimPaths& paths) {
  std::vector<std::string> out;
  for (const auto& [group, members] : paths) out.push_back(group);
  return out;
}

TEST(ClaimGroupsConfigTest, GroupsKeepTheAssetsOrderAndTheirMembers) {
  auto config = ClaimGroupsConfig::FromJson(
      R"({"Groups":[{"Id":"Unit","Members":["nav_squad","squad_sell"]},)"
      R"({"Id":"Gacha","Members":["nav_shop"]},{"Id":"Tour","Members":[]}]})");
  ASSERT_TRUE(config) << config.Error().ToString();
  const ClaimPaths paths = config->Claims();
  EXPECT_EQ(Groups(paths), (std::vector<std::string>{"Unit", "Gacha", "Tour"}));
  EXPECT_EQ(paths.find("Unit")->second, (std::vector<std::string>{"nav_squad", "squad_sell"}));
  EXPECT_TRUE(paths.find("Tour")->second.empty());
}

TEST(ClaimGroupsConfigTest, AGroupListedTwiceKeepsItsFirstMembersWithALogLine) {
  std::vector<std::string> lines;
  LoggerUtil::Backend backend;
  backend.write = [&](ELogUtilType, const std::string& line, const void*) {
    if (line.find("listed twice") != std::string::npos) lines.push_back(line);
  };
  // Error lines of every tag on.
  backend.loadResource = [](std::string_view) -> std::optional<std::string> {
    std::string entries;
    for (int i = 0; i < kLoggerTagsCount; ++i) {
      if (!entries.empty()) entries += ",";
      entries += R"({"Tag":"t","Color":[1,1,1,1],"Error":true,"Warning":true,"Log":false,)"
                 R"("Verbose":false})";
    }
    return R"({"LoggerPropertiesEntries":[)" + entries + "]}";
  };
  LoggerUtil::ResetForTesting();
  LoggerUtil::SetBackend(backend);
  auto config = ClaimGroupsConfig::FromJson(
      R"({"Groups":[{"Id":"Unit","Members":["a"]},{"Id":"Gacha","Members":["b"]},)"
      R"({"Id":"Unit","Members":["c"]}]})");
  ASSERT_TRUE(config);
  const ClaimPaths paths = config->Claims();
  LoggerUtil::SetBackend({});
  LoggerUtil::ResetForTesting();
  EXPECT_EQ(Groups(paths), (std::vector<std::string>{"Unit", "Gacha"}));
  EXPECT_EQ(paths.find("Unit")->second, std::vector<std::string>{"a"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Unit"), std::string::npos);
}

TEST(ClaimGroupsConfigTest, AMalformedAssetIsAnError) {
  EXPECT_FALSE(ClaimGroupsConfig::FromJson(R"({"Groups":[{"Id":7}]})"));
  EXPECT_FALSE(ClaimGroupsConfig::FromJson("not json"));
}

}  // namespace
}  // namespace zq
