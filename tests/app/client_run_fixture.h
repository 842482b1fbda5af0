#pragma once

// The fixture of the client run tests: a client started on a data folder of the test's own, its
// log kept line by line, the process state it leaves forgotten between runs, and the pictures a
// run took (--screenshots) found by name and compared with golden pictures.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client_app.h"
#include "base/time.h"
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
    started_ = std::chrono::steady_clock::now();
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

  // A new player's first start up to Home, named Coach9: the consents, the welcome
  // announcement, the starting rewards and the name; then `then`.
  static std::vector<std::string> NewPlayerThen(std::vector<std::string> then) {
    std::vector<std::string> steps = {"wait LegalAcceptAll",      "tap LegalAcceptAll",
                                      "tap LegalAccept",          "wait ExhibitionButton",
                                      "wait AnnouncementAction",  "tap AnnouncementClose",
                                      "wait Generic1ButtonPopup", "tap Button",
                                      "wait ClaimRewards",        "tap ClaimRewards",
                                      "wait SetNameInput",        "type SetNameInput Coach9",
                                      "tap SetNameConfirm",       "pause 1"};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
  }
  // The UTC date the runs of a test see: kRunsUtcStart when the test began, running on with real
  // time, so that each run starts later than the one before. Countdowns and the marked day of the
  // week on the pictures are then the same whenever the tests run.
  static constexpr const char* kRunsUtcStart = "2026-12-27T19:20:00Z";
  base::TimePoint RunsUtcNow() const {
    return *base::ParseIso8601(kRunsUtcStart) +
           std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 started_);
  }
  // Runs the client with `options` on the fixture's data folder, the log of this run alone kept.
  int RunClient(ClientOptions options) {
    Forget();
    lines_.clear();
    options.dataDir = (root_ / "data").string();
    if (!options.utcStart) options.utcStart = RunsUtcNow();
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
    ExpectPictureMatchesGolden(*shot, folder, golden, tolerance);
  }
  // The picture file `shot` against tests/fixtures/`folder`/`golden`.
  static void ExpectPictureMatchesGolden(const std::filesystem::path& shot,
                                         const std::string& folder, const std::string& golden,
                                         engine::testing_render::GoldenTolerance tolerance = {}) {
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot.string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/" + folder + "/" + golden,
        tolerance);
  }
  // The player's state as the embedded server stored it (null when the store cannot be read).
  nlohmann::json StoredState() const {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open((root_ / "data" / "local_backend.sqlite").string().c_str(), &db) ==
        SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM player_data WHERE key = 'state'", -1,
                             &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return nlohmann::json::parse(text, nullptr, false);
  }

  std::string folder_;
  std::chrono::steady_clock::time_point started_;
  std::filesystem::path root_;
  std::vector<std::string> lines_;
};

}  // namespace zq::testing
