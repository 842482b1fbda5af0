// The match output writer in a temporary folder: written twice without append holds only the
// second text, with append both in order; an id that is not letters, digits, "_" and "-" is
// refused and touches no file.
#include "tooling/diagnostics/uc_generate_match_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/errors/zq_error.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class GenerateMatchOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zq-match-output-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ObjectPool::Clear();
    fs::remove_all(folder_);
  }
  static std::vector<MatchTimeOutput> Halves(int32_t firstId) {
    return {MatchTimeOutput(firstId, 1, nullptr, nullptr, {}),
            MatchTimeOutput(firstId + 1, 2, nullptr, nullptr, {})};
  }
  // The error the write failed with, none on success.
  std::optional<ZqError> Write(const std::string& id, int32_t firstId, bool append) {
    std::optional<ZqError> failed;
    bool done = false;
    ObjectPool::Get<UC_GenerateMatchOutput>()
        ->GenerateOutput(Halves(firstId), id, append, folder_)
        .OnSuccess([&] { done = true; })
        .OnFail([&](const ZqError& e) {
          done = true;
          failed = e;
        });
    EXPECT_TRUE(done);
    return failed;
  }
  std::string Read(const std::string& id) const {
    std::ifstream in(folder_ / ("MatchResults_" + id + ".txt"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The use case goes back to the pool on the engine's scheduler, after its callbacks.
  engine::TestEngine engine_;
  fs::path folder_;
};

TEST_F(GenerateMatchOutputTest, WithoutAppendTheSecondTextReplacesTheFirstWithAppendBothStay) {
  const std::string first = "1 0,0,0,0,0,0,0\r\n2 0,0,0,0,0,0,0\r\n";
  const std::string second = "7 0,0,0,0,0,0,0\r\n8 0,0,0,0,0,0,0\r\n";
  ASSERT_FALSE(Write("seed_1", 1, false));
  EXPECT_EQ(Read("seed_1"), first);
  ASSERT_FALSE(Write("seed_1", 7, false));
  EXPECT_EQ(Read("seed_1"), second);

  ASSERT_FALSE(Write("run-2", 1, true));
  ASSERT_FALSE(Write("run-2", 7, true));
  EXPECT_EQ(Read("run-2"), first + second);
}

TEST_F(GenerateMatchOutputTest, AnIdThatCouldNameAnotherPathIsRefused) {
  std::ofstream(folder_ / "x", std::ios::binary) << "keep";
  for (const char* id : {"../x", "", "a/b", "a.b", "..", "x y", "~"}) {
    std::optional<ZqError> failed = Write(id, 1, false);
    ASSERT_TRUE(failed.has_value()) << id;
    EXPECT_EQ(failed->errorCode, ZqErrorCode::Unknown);
    EXPECT_EQ(failed->errorDetails, UC_GenerateMatchOutput::kErrorDetails);
    EXPECT_EQ(failed->serverError, Server::EErrorCodes::UNKNOWN);
  }
  // Only the file that was there before.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_EQ(Read("x").size(), 0u);  // no MatchResults_x.txt either
}

}  // namespace
}  // namespace zq
