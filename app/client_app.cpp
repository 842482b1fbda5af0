#include "app/client_app.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/client_connection_issue_overlay.h"
#include "app/client_diagnostics.h"
#include "app/data_folder.h"
#include "backend/time/uc_update_server_time.h"
#include "backend/transport/backend_connection.h"
#include "frame/global/app_settings.h"
#include "frame/global/global_values.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/resources/built_in_resources.h"
#include "frame/scenes/client_boot.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/clock.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/ui/event_system.h"
#include "server/game_server.h"
#include "startup/composition/project_context_installer.h"
#include "startup/startup_scenes.h"
#include "ui/connection/p_connection_issue_screen.h"
#include "ui/manager/general_utils.h"
#include "ui/scenes/ui_scenes.h"

namespace zq {

namespace {
// The API's address as a log line may show it: the title id filled in, without any user name,
// password, query or fragment a setting may carry.
std::string UrlForMessages(std::string url, const std::string& titleId) {
  const std::string placeholder = "{titleId}";
  for (size_t at = url.find(placeholder); at != std::string::npos;
       at = url.find(placeholder, at + titleId.size())) {
    url.replace(at, placeholder.size(), titleId);
  }
  if (const size_t cut = url.find_first_of("?#"); cut != std::string::npos) url.resize(cut);
  const size_t scheme = url.find("://");
  const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t hostEnd = url.find('/', hostStart);
  const size_t at = url.rfind('@', hostEnd == std::string::npos ? url.size() : hostEnd);
  if (at != std::string::npos && at >= hostStart) url.erase(hostStart, at + 1 - hostStart);
  return url;
}

volatile std::sig_atomic_t stop_signal = 0;

ClientDisplayFactory& DisplayFactory() {
  static ClientDisplayFactory factory;
  return factory;
}

// The wall clock's real time, with a UTC date that starts at a given one and runs on with it.
class DateFromClock final : public engine::EngineClock {
 public:
  explicit DateFromClock(engine::UtcTimePoint utcStart) : utcStart_(utcStart) {}
  double RealtimeSeconds() override { return wall_.RealtimeSeconds(); }
  engine::UtcTimePoint UtcNow() override {
    return utcStart_ + std::chrono::milliseconds(
                           static_cast<int64_t>(std::floor(wall_.RealtimeSeconds() * 1000.0)));
  }

 private:
  engine::WallClock wall_;
  engine::UtcTimePoint utcStart_;
};

extern "C" void OnStopSignal(int) {
  stop_signal = 1;
}
}  // namespace

ClientApp::ClientApp(ClientOptions options)
    : options_(std::move(options)),
      engine_(options_.utcStart ? std::make_unique<engine::Engine>(
                                      std::make_unique<DateFromClock>(*options_.utcStart))
                                : std::make_unique<engine::Engine>()) {}

ClientApp::~ClientApp() {
  RemoveUiRestartHook(restartHook_);
  if (quitHook_) GeneralUtils::OnQuit.Remove(quitHook_);
  display_.reset();
  // The scenes go first: their objects may still write preferences while torn down.
  engine_.reset();
  // The caches hold loaded bundles: they go while the engine's bundle registry is still there,
  // not among the static objects at exit.
  UniqueInstanceLocator::ClearAll();
  ObjectPool::Clear();
  engine::AssetBundle::UnloadAllAssetBundles(true);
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
  // The embedded backend keeps the player in the data folder: without writing there it cannot
  // even log in, so the folder is named now rather than a start-up step blamed later.
  if (options_.backend != "rest" && !DataFolderIsWritable(options_.dataDir)) {
    std::fprintf(stderr,
                 "zq-client: the data folder '%s' cannot be written: the embedded backend keeps "
                 "the player there (choose another with --data-dir)\n",
                 options_.dataDir.c_str());
    return false;
  }
  WarnIfDeviceIdCannotBeStored();
  // The data folder holds the preferences store, the device id and the local backend's state.
  engine::Application::SetPersistentDataPath(options_.dataDir);
  preferences_ = engine::Preferences::Open(options_.dataDir);
  engine::Preferences::SetInstance(preferences_.get());

  AppSettings::Load(options_.dataDir);
  if (options_.backend == "rest" && RestBaseUrl().empty()) {
    std::fputs(
        "zq-client: --backend rest needs the API's address: --backend-url URL, or the setting "
        "backend.baseUrl (settings.json in the data folder, or ZQ_BACKEND_BASEURL)\n",
        stderr);
    exit_code_ = ClientExitCode::kUsage;
    return false;
  }
  const std::filesystem::path resources = std::filesystem::path(ZQ_CONTENT_DIR) / "resources";
  // The logger's settings are among the built-in resources: the project's services log as they
  // start.
  RegisterBuiltInResources(resources);
  // The project container, in its fixed order; the web request system it installs is the
  // backend connection the options choose. The headless client keeps the engine's log on: its
  // log is the only account of a run.
  if (!Containers::Project()) {
    ProjectContextSettings project;
    project.installWebRequestSystem = [this](di::Container&) { InstallBackend(); };
    project.switchEngineLogOff = false;
    ProjectContextInstaller::Build(std::move(project));
  }

  ClientBootOptions boot;
  boot.resourcesFolder = resources;
  // The features' scenes: PreInit and Init with the start-up steps (the backend login first).
  StartupOptions startup;
  // Headless, a start-up that stops on a failed step (the login, say) ends the run as fatal.
  // With a script, the init error popup is there for the script to tap.
  if (script_.Empty()) {
    startup.onInitFailed = [this](const std::string& step, const ZqError&) {
      RequestExit(ClientExitCode::kFatal, "the start-up's " + step + " step failed");
    };
  }
  startup.devOptions = options_.devOptions;
  RegisterStartupScenes(boot.sceneChain.scenes, std::move(startup));
  BootClient(*engine_, boot);
  // The pointer's way in: the window's mouse reaches the UI through it. It lives in the
  // persistent scene, so a restart keeps it.
  engine::EventSystem::Ensure();
  BindStartupStandIns(*Containers::Project());
  // A project container made before Boot (by a test) gets its backend here.
  InstallBackend();
  // The scene chain starts on the next frame.
  return true;
}

void ClientApp::InstallBackend() {
  di::Container* project = Containers::Project();
  if (project == nullptr || project->TryResolve<IWebRequestSystem>()) return;
  BackendConnectionOptions backend;
  backend.dataFolder = options_.dataDir;
  if (options_.backend == "rest") {
    backend.kind = BackendKind::Rest;
    backend.restBaseUrl = RestBaseUrl();
    // Logins take the title of the server environment; --title-id names the starting one's.
    if (!options_.titleId.empty()) {
      AppSettings::Set(
          RuntimeContants::TitleIdSettingKey(GlobalValues::Settings::ServerEnvironment()),
          options_.titleId);
    }
    backend.titleId = RuntimeContants::TitleId(GlobalValues::Settings::ServerEnvironment());
    engine::Log::Info("zq-client: the backend's REST API at " +
                      UrlForMessages(backend.restBaseUrl, backend.titleId));
  }
  backend.contentFolder = std::filesystem::path(ZQ_CONTENT_DIR) / "server";
  // The embedded backend serves the bundles the build packed; none ship with the client.
  backend.contentFilesFolder = ZQ_PACKED_BUNDLES_DIR;
  backend.newPlayersPlayTutorial = options_.tutorial;
  std::shared_ptr<BackendConnection> connection =
      BackendConnection::Install(*engine_, *project, backend);
  // The embedded backend answers the game's cloud-script functions with the game server.
  if (auto* local = dynamic_cast<sdk::backend::LocalBackend*>(&connection->Backend())) {
    RegisterGameServer(*local);
  }
  // The server clock resynchronises through the backend.
  UC_UpdateServerTime::Install();
  // The connection-issue screen shows while a request retries. In the window the player answers
  // the connection-error popup (its button restarts the game); headless nobody can press it, so
  // the popup ends the run instead.
  std::string unreachable = "the backend could not be reached after every retry";
  if (backend.kind == BackendKind::Rest) {
    unreachable = "the backend at " + UrlForMessages(backend.restBaseUrl, backend.titleId) +
                  " could not be reached after every retry";
  }
  auto headless = std::make_shared<ClientConnectionIssueOverlay>(
      [this, unreachable] { RequestExit(ClientExitCode::kConnectionError, unreachable); });
  overlay_ = std::make_shared<UiConnectionIssueOverlay>(headless,
                                                        /*popupOnScreen=*/options_.window);
  connection->WebRequests().SetConnectionIssueOverlay(overlay_);
  // A restart drops the pending requests; server calls drive the UI's waiting overlay.
  std::weak_ptr<BackendConnection> weak = connection;
  // The player chose to leave the game: a clean end after the frame.
  if (!quitHook_) quitHook_ = GeneralUtils::OnQuit.Add([this] { RequestStop(); });
  restartHook_ = BindUiServices(*project, [weak] {
    if (auto live = weak.lock()) live->WebRequests().OnAppRestart();
  });
}

std::string ClientApp::RestBaseUrl() const {
  return !options_.backendUrl.empty() ? options_.backendUrl : AppSettings::Get("backend.baseUrl");
}

bool ClientApp::LoadScript() {
  std::string text;
  if (!options_.scriptFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(options_.scriptFile, ec)) {
      std::fprintf(stderr, "zq-client: the script '%s' is a folder, not a file of steps\n",
                   options_.scriptFile.c_str());
      return false;
    }
    std::ifstream in(options_.scriptFile);
    if (!in) {
      std::fprintf(stderr, "zq-client: cannot read the script '%s'\n", options_.scriptFile.c_str());
      return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
    if (!text.empty() && text.back() != '\n') text += '\n';
  }
  for (const std::string& step : options_.scriptSteps) text += step + "\n";
  ClientScript::ParseResult parsed = ClientScript::Parse(text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "zq-client: the script %s\n", parsed.error.c_str());
    return false;
  }
  script_ = ClientScript(parsed.script.Steps(), options_.stepTimeoutSeconds);
  return true;
}

void ClientApp::WarnIfDeviceIdCannotBeStored() const {
  if (options_.backend != "rest" || DataFolderKeepsDeviceId(options_.dataDir)) return;
  engine::Log::Error("zq-client: the data folder '" + options_.dataDir +
                     "' cannot be written, so the device id is not kept: with the REST backend "
                     "every start logs in as a new player");
}

void ClientApp::RequestExit(ClientExitCode code, std::string_view reason) {
  if (exit_code_) return;
  exit_code_ = code;
  if (code != ClientExitCode::kClean) {
    engine::Log::Error("zq-client: stopping with exit code " +
                       std::to_string(static_cast<int>(code)) + ": " + std::string(reason));
  }
}

bool ClientApp::ShouldStop() const {
  if (stop_requested_ || exit_code_ || stop_signal != 0) return true;
  return options_.frames && frames_run_ >= *options_.frames;
}

void ClientApp::SetDisplayFactory(ClientDisplayFactory factory) {
  DisplayFactory() = std::move(factory);
}

int ClientApp::Run() {
  if (IClientDisplay::Wanted(options_)) {
    IClientDisplay::Hooks hooks;
    hooks.closed = [this] { RequestStop(); };
    // Sprites are named by bundle: "ui/PopupPanel.svg" is content/bundles/ui/PopupPanel.svg.
    std::vector<std::string> spriteFolders = {
        (std::filesystem::path(ZQ_CONTENT_DIR) / "sprites").string(),
        (std::filesystem::path(ZQ_CONTENT_DIR) / "bundles").string()};
    std::string error;
    display_ = DisplayFactory() ? DisplayFactory()(*engine_, options_, std::move(hooks),
                                                   std::move(spriteFolders), &error)
                                : LoadClientDisplay(*engine_, options_, std::move(hooks),
                                                    std::move(spriteFolders), &error);
    std::optional<int> failure;
    if (!display_) {
      std::fprintf(stderr, "zq-client: %s: %s\n", options_.window ? "--window" : "--screenshots",
                   error.c_str());
      failure = static_cast<int>(ClientExitCode::kFatal);
    } else {
      failure = display_->Start();
    }
    if (failure) {
      // A window nobody asked for by name: the run goes on without it.
      if (!options_.windowIfPossible) return *failure;
      display_.reset();
      options_.window = false;
      options_.windowIfPossible = false;
    }
  }
  if (!LoadScript()) return static_cast<int>(ClientExitCode::kScript);
  if (!options_.window && options_.screenshotsDir.empty() && script_.Empty()) {
    std::fputs(
        "zq-client: headless: nothing is shown and nobody answers the start-up's questions. "
        "--window shows it (with a display), --screenshots DIR writes pictures of it, and "
        "--script FILE or --wait/--tap/--quit drive it (--help lists them)\n",
        stderr);
  }
  if (!Boot()) return static_cast<int>(exit_code_.value_or(ClientExitCode::kFatal));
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
    if (display_) display_->BeforeFrame();
    engine_->Tick(static_cast<float>(dt));
    if (display_) display_->AfterFrame();
    ++frames_run_;
    AfterFrame();
    if (!script_.Empty()) {
      script_.Update(*engine_, dt);
      if (!script_.Failed().empty()) RequestExit(ClientExitCode::kScript, script_.Failed());
      if (script_.QuitAsked()) RequestStop();
    }
  }
  // A run whose frames ran out while its script still waited did not do what it was asked.
  if (!exit_code_ && !stop_requested_ && stop_signal == 0 && script_.Failed().empty()) {
    if (const std::string pending = script_.Pending(); !pending.empty()) {
      RequestExit(ClientExitCode::kScript,
                  pending + " had not come when the run's " +
                      std::to_string(options_.frames.value_or(frames_run_)) + " frames ended");
    }
  }
  if (display_) display_->AtExit();
  if (options_.diagnostics) {
    diagnostics_report_ = ServerCallsReport() + BundleCacheReport() + CardPowerReport();
    std::fprintf(stderr, "zq-client: diagnostics: %s", diagnostics_report_.c_str());
  }
  return static_cast<int>(exit_code_.value_or(ClientExitCode::kClean));
}

}  // namespace zq
