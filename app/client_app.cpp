#include "app/client_app.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "backend/time/uc_update_server_time.h"
#include "backend/transport/backend_connection.h"
#include "frame/global/app_settings.h"
#include "frame/global/global_values.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/scenes/client_boot.h"
#include "platform/engine/device/application.h"
#include "platform/engine/prefs/preferences.h"
#include "server/game_server.h"
#include "startup/startup_scenes.h"

namespace zq {

namespace {
// The backend service's own address shape; the deployment settings may name another.
constexpr const char* kDefaultRestBaseUrl = "https://{titleId}.backend.example";

volatile std::sig_atomic_t stop_signal = 0;

extern "C" void OnStopSignal(int) {
  stop_signal = 1;
}
}  // namespace

ClientApp::ClientApp(ClientOptions options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>()) {}

ClientApp::~ClientApp() {
  // The scenes go first: their objects may still write preferences while torn down.
  engine_.reset();
  if (preferences_) {
    preferences_->Save();
    engine::Preferences::SetInstance(nullptr);
  }
}

void ClientApp::InstallStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool ClientApp::Boot() {
  std::error_code ec;
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "zq-client: cannot create the data folder '%s': %s\n",
                 options_.dataDir.c_str(), ec.message().c_str());
    return false;
  }
  // The data folder holds the preferences store, the device id and the local backend's state.
  engine::Application::SetPersistentDataPath(options_.dataDir);
  preferences_ = engine::Preferences::Open(options_.dataDir);
  engine::Preferences::SetInstance(preferences_.get());

  ClientBootOptions boot;
  boot.resourcesFolder = std::filesystem::path(ZQ_CONTENT_DIR) / "resources";
  // The features' scenes: PreInit and Init with the start-up steps (the backend login first).
  RegisterStartupScenes(boot.sceneChain.scenes);
  BootClient(*engine_, boot);
  BindStartupStandIns(*Containers::Project());
  // The scene chain starts on the next frame.
  AppSettings::Load(options_.dataDir);
  InstallBackend();
  return true;
}

void ClientApp::InstallBackend() {
  di::Container* project = Containers::Project();
  if (project == nullptr || project->TryResolve<IWebRequestSystem>()) return;
  BackendConnectionOptions backend;
  backend.dataFolder = options_.dataDir;
  if (options_.backend == "rest") {
    backend.kind = BackendKind::Rest;
    backend.restBaseUrl = !options_.backendUrl.empty()
                              ? options_.backendUrl
                              : AppSettings::Get("backend.baseUrl", kDefaultRestBaseUrl);
    // Logins take the title of the server environment; --title-id names the starting one's.
    if (!options_.titleId.empty()) {
      AppSettings::Set(
          RuntimeContants::TitleIdSettingKey(GlobalValues::Settings::ServerEnvironment()),
          options_.titleId);
    }
    backend.titleId = RuntimeContants::TitleId(GlobalValues::Settings::ServerEnvironment());
  }
  backend.contentFolder = std::filesystem::path(ZQ_CONTENT_DIR) / "server";
  auto connection = BackendConnection::Install(*engine_, *project, backend);
  // The embedded backend answers the game's cloud-script functions with the game server.
  if (auto* local = dynamic_cast<sdk::backend::LocalBackend*>(&connection->Backend())) {
    RegisterGameServer(*local);
  }
  // The server clock resynchronises through the backend.
  UC_UpdateServerTime::Install();
}

bool ClientApp::ShouldStop() const {
  if (stop_requested_ || stop_signal != 0) return true;
  return options_.frames && frames_run_ >= *options_.frames;
}

int ClientApp::Run() {
  if (!Boot()) return 1;
  using Clock = std::chrono::steady_clock;
  const auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
  Clock::time_point last = Clock::now();
  Clock::time_point next = last + frame;
  while (!ShouldStop()) {
    double dt = kFrameSeconds;
    if (!options_.fast) {
      std::this_thread::sleep_until(next);
      Clock::time_point now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
      last = now;
      next += frame;
      if (next < now) next = now + frame;  // fell behind: do not race to catch up
    }
    engine_->Tick(static_cast<float>(dt));
    ++frames_run_;
  }
  return 0;
}

}  // namespace zq
