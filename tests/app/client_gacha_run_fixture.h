#pragma once

// The fixture of the client runs of the gacha screens (the market, the prize wheel, the boxed
// gacha): a client started on a data folder of the test's own with the log kept, the player's
// stored server state read and changed between runs, and the run's pictures compared with the
// gacha goldens.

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
#include "tests/app/client_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq::testing {

class ClientGachaRunFixture : public ClientRunFixture {
 protected:
  explicit ClientGachaRunFixture(std::string folder) : ClientRunFixture(std::move(folder)) {}

  int Run(std::vector<std::string> script, bool pictures) {
    ClientOptions options;
    options.fast = true;
    options.frames = 8000;
    if (pictures) options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 30;
    return RunClient(std::move(options));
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
  void ExpectShotMatches(const std::string& name, const std::string& golden, bool last = false,
                         engine::testing_render::GoldenTolerance tolerance = {}) {
    ExpectShotMatchesGolden("screens/gacha", name, golden, last, tolerance);
  }
  // How many lines of the run's log hold `text`.
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos;
    return n;
  }
  static int32_t Balance(const nlohmann::json& state, const std::string& id) {
    for (const auto& c : state["currencies"]) {
      if (c["Id"] == id) return c["Value"].get<int32_t>();
    }
    return 0;
  }
};

}  // namespace zq::testing
