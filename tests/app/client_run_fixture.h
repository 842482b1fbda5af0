#pragma once

// The fixture of the client run tests: a client started on a data folder of the test's own, its
// log kept line by line, the process state it leaves forgotten between runs, and the pictures a
// run took (--screenshots) found by name and compared with golden pictures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client_app.h"
#include "frame/global/runtime_contants.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/render/picture.h"
#include "tests/app/client_process_state.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq::testing {

class ClientRunFixture : public ::testing::Test {
 protected:
  // `folder`: the name of the run's temporary folder, before the process id.
  explicit ClientRunFixture(std::string folder) : folder_(std::move(folder)) {}

  void SetUp() override {
    Forget();
    root_ = std::filesystem::temp_directory_path() / (folder_ + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    Forget();
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    RuntimeContants::ResetForTesting();
    std::filesystem::remove_all(root_);
  }
  static void Forget() { ::zq::testing::ForgetClientProcessState(); }

  // Runs the client with `options` on the fixture's data folder, the log of this run alone kept.
  int RunClient(ClientOptions options) {
    Forget();
    lines_.clear();
    options.dataDir = (root_ / "data").string();
    ClientApp app(options);
    return app.Run();
  }
  std::string ShotsFolder() const { return (root_ / "shots").string(); }

  // Whether the log holds `texts` in this order (other lines between them).
  bool InOrder(const std::vector<std::string>& texts) const {
    size_t next = 0;
    for (const std::string& line : lines_) {
      if (next < texts.size() && line.find(texts[next]) != std::string::npos) ++next;
    }
    return next == texts.size();
  }
  // The first picture whose name ends with `-<name>.png` (the last one with `last`).
  std::optional<std::filesystem::path> Shot(const std::string& name, bool last) const {
    std::optional<std::filesystem::path> found;
    if (!std::filesystem::is_directory(root_ / "shots")) return found;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "shots")) {
      const std::string file = e.path().filename().string();
      const std::string tail = "-" + name + ".png";
      if (file.size() > tail.size() &&
          file.compare(file.size() - tail.size(), tail.size(), tail) == 0) {
        if (!found || (last ? e.path().filename() > found->filename()
                            : e.path().filename() < found->filename())) {
          found = e.path();
        }
      }
    }
    return found;
  }
  // The picture `Shot(name, last)` against tests/fixtures/`folder`/`golden`.
  void ExpectShotMatchesGolden(const std::string& folder, const std::string& name,
                               const std::string& golden, bool last,
                               engine::testing_render::GoldenTolerance tolerance = {}) {
    std::optional<std::filesystem::path> shot = Shot(name, last);
    ASSERT_TRUE(shot.has_value()) << "no picture of " << name;
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot->string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/" + folder + "/" + golden,
        tolerance);
  }

  std::string folder_;
  std::filesystem::path root_;
  std::vector<std::string> lines_;
};

}  // namespace zq::testing
