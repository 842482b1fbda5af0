#pragma once

// The fixture of the client runs of the gacha screens (the prize wheel, the boxed gacha): a
// client started on a data folder of the test's own with the log kept, the player's stored server
// state read and changed between runs, and the run's pictures compared with the gacha goldens.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client_app.h"
#include "frame/global/runtime_contants.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/render/picture.h"
#include "platform/sdk/backend/local_player_store.h"
#include "tests/app/client_process_state.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq::testing {

class ClientGachaRunFixture : public ::testing::Test {
 protected:
  // `folder`: the name of the run's temporary folder, before the process id.
  explicit ClientGachaRunFixture(std::string folder) : folder_(std::move(folder)) {}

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
  int Run(std::vector<std::string> script, bool pictures) {
    Forget();
    lines_.clear();
    ClientOptions options;
    options.fast = true;
    options.frames = 8000;
    options.dataDir = (root_ / "data").string();
    if (pictures) options.screenshotsDir = (root_ / "shots").string();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 30;
    ClientApp app(options);
    return app.Run();
  }
  // The stored server state of the one player of the data folder.
  bool WithState(const std::function<void(nlohmann::json&)>& change) {
    std::ifstream idFile(root_ / "data" / "device_id");
    std::string deviceId;
    std::getline(idFile, deviceId);
    sdk::backend::LocalPlayerStore store;
    if (!store.Open(root_ / "data" / "local_backend.sqlite")) return false;
    std::optional<sdk::backend::LocalPlayer> player =
        store.FindByIdentity("AndroidDevice", deviceId);
    if (!player) return false;
    std::string text;
    if (store.ReadData(player->id, "state", text) !=
        sdk::backend::LocalPlayerStore::DataOutcome::Found) {
      return false;
    }
    nlohmann::json state = nlohmann::json::parse(text);
    change(state);
    return store.WriteData(player->id, "state", state.dump());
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
  void ExpectShotMatches(const std::string& name, const std::string& golden, bool last = false) {
    std::optional<std::filesystem::path> shot = Shot(name, last);
    ASSERT_TRUE(shot.has_value()) << "no picture of " << name;
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot->string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/gacha/" + golden);
  }
  static int32_t Balance(const nlohmann::json& state, const std::string& id) {
    for (const auto& c : state["currencies"]) {
      if (c["Id"] == id) return c["Value"].get<int32_t>();
    }
    return 0;
  }

  std::string folder_;
  std::filesystem::path root_;
  std::vector<std::string> lines_;
};

}  // namespace zq::testing
