// The whole start-up on the embedded backend, run by zq-client with a scripted session: to Home
// and again from the bundle cache, and the branches that stop or restart it (a too old client,
// a failed initial data load, a consent-platform failure).
#include <cairo.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "platform/sdk/backend/local_backend.h"
#include "tests/app/client_process_state.h"
#include "tests/platform/engine/render/golden_picture.h"
#include "ui/manager/general_utils.h"

namespace zq {
namespace {

using BackendHook = std::function<void(sdk::backend::LocalBackend&)>;

// The client with a hook on its embedded backend once it is installed.
class HookedClient final : public ClientApp {
 public:
  HookedClient(ClientOptions options, BackendHook hook)
      : ClientApp(std::move(options)), hook_(std::move(hook)) {}

 protected:
  bool Boot() override {
    const bool booted = ClientApp::Boot();
    if (booted && hook_) {
      auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
      if (auto* local = dynamic_cast<sdk::backend::LocalBackend*>(client.get())) hook_(*local);
    }
    return booted;
  }

 private:
  BackendHook hook_;
};

class ClientStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetProcessState();
    dataDir_ = std::filesystem::temp_directory_path() /
               ("zq-client-start-up-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir_);
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    ForgetProcessState();
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    engine::Application::SetVersion(version_);
    RuntimeContants::ResetForTesting();
    std::filesystem::remove_all(dataDir_);
  }

  static void ForgetProcessState() { testing::ForgetClientProcessState(); }

  int Run(std::vector<std::string> script, BackendHook hook = {}, int64_t frames = 3000,
          const std::string& screenshotsDir = "") {
    ForgetProcessState();
    lines_.clear();
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.dataDir = dataDir_.string();
    options.screenshotsDir = screenshotsDir;
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    int code = 0;
    {
      HookedClient app(options, std::move(hook));
      code = app.Run();
    }
    // What the run left in the process-wide containers (the local backend with its open
    // store among it) goes now, as it would at the end of the process: a test that changes
    // the data folder between two runs changes what the next run finds.
    ForgetProcessState();
    return code;
  }

  // Whether some line holds each text, in this order.
  bool InOrder(const std::vector<std::string>& texts) const {
    size_t next = 0;
    for (const std::string& line : lines_) {
      if (next < texts.size() && line.find(texts[next]) != std::string::npos) ++next;
    }
    return next == texts.size();
  }
  bool Has(const std::string& text) const { return InOrder({text}); }
  void Dump() const {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }

  std::filesystem::path dataDir_;
  std::vector<std::string> lines_;
  const std::string version_ = engine::Application::Version();
};

const std::vector<std::string> kStartUpToHome = {"wait LegalAcceptAll", "tap LegalAcceptAll",
                                                 "tap LegalAccept", "wait Home", "quit"};

TEST_F(ClientStartUpTest, RunsEveryStepToHomeAndASecondRunGoesThroughOnCachedBundles) {
  ASSERT_EQ(Run(kStartUpToHome), 0);
  const bool ordered = InOrder(
      {"Backend login: created a new player", "Compatible versions", "Initial data loaded",
       "is compatible", "Preparing the asset bundles", "initial asset bundles to download",
       "Asset bundles loaded", "Localization: the downloaded texts replace the built-in ones",
       "Scheduled 5 configured reminders", "Local notifications and app analytics started",
       "Consent platform: logged in", "Legal: 3 consents to answer, with the privacy policy",
       "Legal: the player's answers are recorded", "Start-up done: loading Home", "Home reached"});
  EXPECT_TRUE(ordered);
  // Below the server's limit: no question.
  EXPECT_FALSE(Has("Asking the player"));
  if (!ordered) Dump();

  // The consents were answered: the second run reaches Home by itself.
  ASSERT_EQ(Run({"wait Home", "quit"}), 0);
  EXPECT_TRUE(
      InOrder({"Backend login: found the existing player", "are on the device",
               "Asset bundles loaded", "Scheduled 5 configured reminders", "Home reached"}));
  EXPECT_TRUE(Has(", 0 to download"));
  EXPECT_FALSE(Has("initial asset bundles to download"));
  EXPECT_FALSE(Has("Asking the player"));
}

// The local backend's player store of the run's data folder.
std::filesystem::path StoreFile(const std::filesystem::path& dataDir) {
  return dataDir / sdk::backend::LocalBackend::kDatabaseFileName;
}

TEST_F(ClientStartUpTest, ConsentsAnsweredOnceAreNotAskedAgainAtTheNextStart) {
  ASSERT_EQ(Run(kStartUpToHome), 0);
  ASSERT_TRUE(Has("Legal: the player's answers are recorded"));
  // No tap this time: the run reaches Home by itself.
  ASSERT_EQ(Run({"wait Home", "quit"}), 0);
  EXPECT_TRUE(InOrder(
      {"Backend login: found the existing player", "Consent platform: logged in", "Home reached"}));
  EXPECT_FALSE(Has("consents to answer"));
}

TEST_F(ClientStartUpTest, APlayerLeftWithoutANameByAnInterruptedFirstStartIsNamed) {
  ASSERT_EQ(Run(kStartUpToHome), 0);
  // What a first start killed between the login and the naming leaves behind.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile(dataDir_).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE players SET display_name = NULL", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_EQ(Run({"wait Home", "quit"}), 0);
  EXPECT_TRUE(InOrder({"has no display name yet: naming it now", "Naming the player",
                       "Backend login: found the existing player", "Home reached"}));
  auto foundUnnamed = [this] {
    for (const std::string& line : lines_) {
      if (line.find("found the existing player") != std::string::npos &&
          line.find("()") != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(foundUnnamed());
  // Named for good: the next start finds the name.
  ASSERT_EQ(Run({"wait Home", "quit"}), 0);
  EXPECT_FALSE(Has("has no display name"));
  EXPECT_FALSE(foundUnnamed());
}

TEST_F(ClientStartUpTest, ADamagedPlayerStoreIsSetAsideWithALineAndTheStartGoesOn) {
  ASSERT_EQ(Run(kStartUpToHome), 0);
  const std::filesystem::path store = StoreFile(dataDir_);
  std::vector<char> noise(8192);
  std::mt19937 random(28);
  for (char& c : noise) c = static_cast<char>(random());
  std::filesystem::remove(std::filesystem::path(store.string() + "-wal"));
  std::filesystem::remove(std::filesystem::path(store.string() + "-shm"));
  std::ofstream(store, std::ios::binary | std::ios::trunc).write(noise.data(), noise.size());

  ASSERT_EQ(Run(kStartUpToHome), 0);
  int lines = 0;
  for (const std::string& line : lines_) {
    if (line.find(store.string() + " cannot be read") != std::string::npos &&
        line.find("moved to " + store.string() + ".damaged") != std::string::npos) {
      ++lines;
    }
  }
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(InOrder({"cannot be read", "Backend login: created a new player", "Home reached"}));
  // The damaged file is kept as it was.
  std::ifstream aside(store.string() + ".damaged", std::ios::binary);
  std::vector<char> kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, noise);
  // And the next start goes on from the new store, saying nothing more.
  ASSERT_EQ(Run({"wait Home", "quit"}), 0);
  EXPECT_TRUE(Has("Backend login: found the existing player"));
  EXPECT_FALSE(Has("cannot be read"));
}

TEST_F(ClientStartUpTest, AnEmptiedPlayerStoreIsNamedBeforeANewPlayerIsMade) {
  ASSERT_EQ(Run(kStartUpToHome), 0);
  const std::filesystem::path store = StoreFile(dataDir_);
  std::filesystem::remove(std::filesystem::path(store.string() + "-wal"));
  std::filesystem::remove(std::filesystem::path(store.string() + "-shm"));
  std::ofstream(store, std::ios::trunc);
  ASSERT_EQ(Run(kStartUpToHome), 0);
  EXPECT_TRUE(InOrder({store.string() + " was there but held no players",
                       "Backend login: created a new player", "Home reached"}));
}

TEST_F(ClientStartUpTest, ATooOldClientStopsAtTheUpdateButtonWhichOpensTheStore) {
  engine::Application::SetVersion("0.0.1");
  ASSERT_EQ(Run({"wait UpdateAppButton", "tap UpdateAppButton", "tap UpdateAppButton", "quit"}), 0);
  EXPECT_TRUE(InOrder({"Initial data loaded", "older than the minimum", "the update cannot open it",
                       "the update cannot open it"}));
  EXPECT_FALSE(Has("Preparing the asset bundles"));
  EXPECT_FALSE(Has("Home reached"));
}

TEST_F(ClientStartUpTest, AFailedInitialDataLoadShowsTheInitErrorWhoseButtonRestarts) {
  auto failInitialData = [](sdk::backend::LocalBackend& backend) {
    backend.RegisterFunction("GetInitialData", [](const sdk::backend::CloudScriptContext&) {
      return sdk::backend::CloudScriptOutcome::Fail("StateError", "the state is damaged");
    });
  };
  const std::filesystem::path pictures = dataDir_.string() + "-pictures";
  std::filesystem::remove_all(pictures);
  ASSERT_EQ(Run({"wait InitPopUp1Button", "tap InitPopUp1Button", "wait CleanUp", "quit"},
                failInitialData, 3000, pictures.string()),
            0);
  // The popup as the player sees it, over the loading screen whose status line it hides.
  std::string popup;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
    const std::string name = entry.path().filename().string();
    if (name.find("-open.png") != std::string::npos &&
        name.find("InitPopUp") != std::string::npos) {
      popup = entry.path().string();
    }
  }
  ASSERT_FALSE(popup.empty());
  std::string error;
  std::optional<engine::render::Picture> picture = engine::render::Picture::ReadPng(popup, &error);
  ASSERT_TRUE(picture) << error;
  // Without the bottom line, which names this run's player.
  engine::render::Picture top(picture->Width(), picture->Height() * 15 / 16);
  cairo_t* cr = cairo_create(top.Surface());
  cairo_set_source_surface(cr, picture->Surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  engine::testing_render::ExpectMatchesGolden(
      top, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/ui/init_error_popup.png");
  std::filesystem::remove_all(pictures);
  EXPECT_TRUE(InOrder({"Initial data load failed", "Start-up stopped: the initial data step failed",
                       "Restarting the game"}));
  EXPECT_FALSE(Has("Preparing the asset bundles"));

  // Without a script nobody can press the restart button: the run ends as fatal.
  EXPECT_EQ(Run({}, failInitialData, 1200), static_cast<int>(ClientExitCode::kFatal));
}

TEST_F(ClientStartUpTest, AConsentPlatformFailureShowsTheErrorPopupThenTheInitError) {
  auto failToken = [](sdk::backend::LocalBackend& backend) {
    backend.RegisterFunction("GetPlxToken", [](const sdk::backend::CloudScriptContext&) {
      return sdk::backend::CloudScriptOutcome::Fail("PlatformDown", "no token today");
    });
  };
  ASSERT_EQ(Run({"wait Button", "tap Button", "wait InitPopUp1Button", "quit"}, failToken), 0);
  EXPECT_TRUE(
      InOrder({"Local notifications and app analytics started", "Consent platform: login failed",
               "Start-up stopped: the consent-platform login step failed"}));
  EXPECT_FALSE(Has("Legal:"));
  EXPECT_FALSE(Has("Home reached"));
}

TEST_F(ClientStartUpTest, AScriptedStepThatNeverComesEndsTheRunWithTheScriptCode) {
  EXPECT_EQ(Run({"wait NoSuchScreen"}, {}, 3000), static_cast<int>(ClientExitCode::kScript));
  EXPECT_FALSE(Has("Home reached"));
}

// The frame limit comes before the step's timeout: the run still did not do what it was asked.
TEST_F(ClientStartUpTest, FramesRunningOutBeforeAScriptedStepEndTheRunWithTheScriptCode) {
  engine::Log::Capture log;
  EXPECT_EQ(Run({"wait NoSuchScreen", "quit"}, {}, 60), static_cast<int>(ClientExitCode::kScript));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "the scripted step 'wait NoSuchScreen' (step 1 of 2) had not come "
                           "when the run's 60 frames ended"));
}

}  // namespace
}  // namespace zq
