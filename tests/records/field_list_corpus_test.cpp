// The field-list text fuzz target's seed corpus, run as an ordinary test: every file reads as a
// value or an error, and whatever reads writes back to the same record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/fuzz/field_list_text_check.h"

namespace zq {
namespace {

TEST(FieldListCorpus, SeedFilesHoldTheRoundTripProperty) {
  int files = 0;
  for (const char* folder : {"tests/fixtures/records", "tests/fixtures/cloudscript"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(fuzz::CheckReplyText(text.str()), "") << entry.path();
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

TEST(FieldListCorpus, TheInitialDataReplyReadsFromTextAsFromItsDocument) {
  std::ifstream in("tests/fixtures/records/initial_data.json", std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const nlohmann::json document = nlohmann::json::parse(buffer.str())["GetInitialDataResponse"];
  const std::string text = document.dump();
  Server::GetInitialDataResponse fromText;
  const Server::ParseResult read = Server::FromJsonText(text, fromText);
  ASSERT_TRUE(read.Ok()) << read.ToString();
  Server::GetInitialDataResponse fromDocument;
  ASSERT_TRUE(Server::FromJson(document, fromDocument).Ok());
  EXPECT_EQ(Server::ToJsonText(fromText), Server::ToJsonText(fromDocument));
  EXPECT_GT(fromText.catalog.units.size(), 0u);
}

}  // namespace
}  // namespace zq
