// The start-up bundle services against the local backend's packed content, on the fake clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "backend/assets/content_keys.h"
#include "backend/assets/ds_cache_asset_bundle.h"
#include "backend/assets/r_asset_bundle_manifest.h"
#include "backend/assets/uc_inititalize_assets.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/assets/uc_load_initial_asset_bundles.h"
#include "backend/transport/web_request_system.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/di/container.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/hash128.h"
#include "platform/engine/device/application.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/backend/local_backend.h"

namespace zq {
namespace {

// The engine's transport, counting what reaches the content host.
class CountingTransport final : public engine::IHttpTransport {
 public:
  engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCompletion onDone,
                             engine::HttpProgress onProgress) override {
    // Looked at before the request is moved on, since its URL cannot be relied on afterwards. The
    // count is of requests sent, whether or not they succeed.
    if (request.url.starts_with("https://content.local/")) ++contentRequests;
    return inner.Send(std::move(request), std::move(onDone), std::move(onProgress));
  }
  bool Cancel(engine::HttpRequestId id) override { return inner.Cancel(id); }
  void RegisterLocalHost(std::string host, engine::LocalHostHandler handler) override {
    inner.RegisterLocalHost(std::move(host), std::move(handler));
  }
  void UnregisterLocalHost(std::string_view host) override { inner.UnregisterLocalHost(host); }
  void Defer(std::function<void()> fn) override { inner.Defer(std::move(fn)); }
  void Pump() override { inner.Pump(); }

  engine::CurlTransport inner;
  // StartRun does not reset this, so the expected numbers below add up over the runs of one test.
  int contentRequests = 0;
};

// Plays restarts of the client in one process: EndRun drops what is held in memory, StartRun
// builds it again, and the files in folder_ stay. What a second run does not download must
// therefore have come from the device.
class AssetBundleFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("zq_bundle_flow_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, and a bundle cache left by an earlier process would make a first run
    // download too little.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "shipped");
    engine::Application::SetPersistentDataPath(folder_);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder(folder_ / "shipped");
    // Completions arrive while the transport is pumped, so waiting on a promise works because the
    // engine's ticks pump it.
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    LoggerUtil::Backend logger;
    // The lines are kept so that tests can tell from them whether a bundle was downloaded or read
    // from the device.
    logger.write = [this](ELogUtilType, const std::string& line, const void*) {
      log_ += line + "\n";
    };
    logger.loadResource = [](std::string_view path) -> std::optional<std::string> {
      if (path != "Settings/LoggerSettings") return std::nullopt;
      // A relative path: the tests have to be started from the folder that contains content/.
      std::ifstream in("content/resources/Settings/LoggerSettings.json");
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    };
    LoggerUtil::SetBackend(logger);
    StartRun();
  }
  void TearDown() override {
    // The run ends while its folder and logger are still in place; the process-wide settings go
    // back after that, so the next test does not inherit them.
    EndRun();
    LoggerUtil::SetBackend({});
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
    engine::Application::SetPersistentDataPath({});
    std::error_code ec;
    // The overload with an error code does not throw when a file cannot be removed.
    std::filesystem::remove_all(folder_, ec);
  }

  // A run of the client on the data folder: preferences, backend, containers, login.
  void StartRun() {
    // Opened from the folder again at each start, which is how values saved by an earlier run come
    // back.
    prefs_ = engine::Preferences::Open(folder_);
    engine::Preferences::SetInstance(prefs_.get());
    sdk::backend::LocalBackendSettings settings{folder_, "content/server"};
    // The content host then serves the bundles this build packed, so the counts in the tests
    // follow from the packed content.
    settings.contentFilesFolder = ZQ_PACKED_BUNDLES_DIR;
    backend_ = std::make_shared<sdk::backend::LocalBackend>(settings, transport_, nullptr);
    web_ = std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(web_);
    project->Bind<sdk::backend::IBackendClient>().FromInstance(backend_);
    // The container wants a shared pointer, but the transport is a member of the fixture. The
    // empty deleter keeps the container from destroying it.
    project->Bind<engine::IHttpTransport>().FromInstance(
        std::shared_ptr<engine::IHttpTransport>(&transport_, [](engine::IHttpTransport*) {}));
    Containers::Reset();
    Containers::SetProject(project);
    bool done = false;
    // The same id in each run, so a restart logs in as the same player; CreateAccount lets the
    // first login in a fresh folder succeed.
    backend_->LoginWithCustomID({.CustomId = "bundles", .CreateAccount = true},
                                [&](const sdk::backend::LoginResult&) { done = true; }, {});
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 1.0));
  }
  // Order matters: the web system is told of the restart first, then the shared instances and
  // pooled objects go, then the loaded bundles, without which the next run could find them still
  // in memory. The preferences are unregistered before they are destroyed, so no global pointer to
  // them is left dangling.
  void EndRun() {
    web_->OnAppRestart();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    Containers::Reset();
    backend_.reset();
    engine::Preferences::SetInstance(nullptr);
    prefs_.reset();
  }

  // Runs the engine until the promise leaves Pending, for at most 5 seconds of its clock. False
  // means rejected or still pending, so tests that expect a failure also check the error code.
  template <class P>
  bool Settle(P& promise) {
    engine_.RunUntil([&] { return promise.State() != IBasePromise::EPromiseState::Pending; }, 5.0);
    return promise.State() == IBasePromise::EPromiseState::Fulfilled;
  }

  // Asset version, size file and manifest, then the initial list.
  std::vector<BundleDownloadInfo> Prepare() {
    // The steps depend on each other and run in this order, each waiting for the one before: the
    // version names the manifest, and the list is made from what the manifest and the size file
    // say.
    EXPECT_TRUE(Settle(ObjectPool::Get<R_AssetBundleManifest>()->SetAssetVersion("1")));
    Promise<>& init = ObjectPool::Get<UC_InititalizeAssets>()->Initialize();
    EXPECT_TRUE(Settle(init)) << init.Error();
    Promise<std::vector<BundleDownloadInfo>>& list =
        ObjectPool::Get<UC_LoadInitialAssetBundles>()->GetInitialBundles();
    EXPECT_TRUE(Settle(list));
    // Returned by value, so the caller's list does not depend on the pooled object that owns the
    // promise.
    return list.Value();
  }

  // The list also names bundles already on the device, so its size and this number differ: a
  // second run lists 30 and downloads 0.
  static int Downloads(const std::vector<BundleDownloadInfo>& list) {
    int n = 0;
    for (const auto& entry : list) n += entry.ToDownload ? 1 : 0;
    return n;
  }

  std::filesystem::path folder_;
  engine::TestEngine engine_;
  CountingTransport transport_;
  std::unique_ptr<engine::Preferences> prefs_;
  std::shared_ptr<sdk::backend::LocalBackend> backend_;
  std::shared_ptr<WebRequestSystem> web_;
  std::string log_;
};

TEST_F(AssetBundleFlowTest, AFirstRunDownloadsWithProgressAndASecondRunDownloadsNothing) {
  std::vector<BundleDownloadInfo> list = Prepare();
  // The key ends in the asset version that Prepare set, so the sizes are stored per version.
  EXPECT_FALSE(prefs_->GetString("BundlesSizeVersion_1").empty());
  // An English player: the five fonts of other languages are dropped.
  EXPECT_EQ(list.size(), 30u);
  // The data folder is new and the shipped folder empty, so nothing listed is on the device yet.
  EXPECT_EQ(Downloads(list), 30);
  EXPECT_GT(UC_LoadInitialAssetBundles::DownloadSize(list), 0);
  auto all = ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(list);
  float lastTotal = 0;
  all->OnProgress([&](float, float, float total) { lastTotal = total; });
  ASSERT_TRUE(Settle(*all)) << all->Error();
  EXPECT_GT(lastTotal, 0.f);
  EXPECT_EQ(transport_.contentRequests, 2 + 30);  // size file, manifest, bundles
  EXPECT_NE(log_.find("Downloading bundle ui_"), std::string::npos);

  // A bundle is loaded once however many ask: a second load shares the first.
  auto again = ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(list);
  EXPECT_TRUE(Settle(*again));
  // Still 2 + 30: the second load sent nothing.
  EXPECT_EQ(transport_.contentRequests, 32);

  EndRun();
  // Cleared so that the lines looked for below can come from the second run alone.
  log_.clear();
  StartRun();
  list = Prepare();
  EXPECT_EQ(list.size(), 30u);
  EXPECT_EQ(Downloads(list), 0);
  auto cached = ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(list);
  ASSERT_TRUE(Settle(*cached)) << cached->Error();
  // Unchanged from the first run, so the size file and the manifest were read from the device too,
  // not just the 30 bundles.
  EXPECT_EQ(transport_.contentRequests, 32);
  EXPECT_NE(log_.find("read from the device"), std::string::npos);
  EXPECT_NE(log_.find("Loading bundle ui_"), std::string::npos);
}

TEST_F(AssetBundleFlowTest, ATamperedCachedBundleIsDownloadedAgain) {
  ASSERT_TRUE(Settle(*ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(Prepare())));
  // The files are changed between two runs, when no bundle is loaded from them.
  EndRun();
  std::string hashedName;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "BundleCache")) {
    // Cache folders are named after the bundle followed by its hash, so the test looks for the
    // prefix; rfind with position 0 matches at the start of the name and nowhere else.
    if (entry.path().filename().string().rfind("ui_shared_", 0) == 0) {
      hashedName = entry.path().filename().string();
    }
  }
  ASSERT_FALSE(hashedName.empty());
  for (const auto& file :
       std::filesystem::directory_iterator(folder_ / "BundleCache" / hashedName)) {
    // One byte more in the data while the .sum file stays as it was, so the two no longer agree.
    if (file.path().extension() != ".sum") std::ofstream(file.path(), std::ios::app) << "x";
  }
  StartRun();
  std::vector<BundleDownloadInfo> list = Prepare();
  // The damage is noticed while the list is made: one of the bundles is marked for download and
  // the others stay cached.
  ASSERT_EQ(Downloads(list), 1);
  auto all = ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(list);
  ASSERT_TRUE(Settle(*all)) << all->Error();
  EXPECT_EQ(transport_.contentRequests, 32 + 1);
}

TEST_F(AssetBundleFlowTest, ACachedBundleWhoseChecksumWasRewrittenIsFetchedAgainInTheSameStart) {
  ASSERT_TRUE(Settle(*ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(Prepare())));
  EndRun();
  std::filesystem::path folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "BundleCache")) {
    if (entry.path().filename().string().rfind("ui_shared_", 0) == 0) folder = entry.path();
  }
  ASSERT_FALSE(folder.empty());
  // The damaged copy's own checksum beside it: the cache reads it as intact, its content
  // does not hash to the version the manifest names.
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() == ".sum") continue;
    std::string bytes;
    {
      // The inner block closes the file before it is opened again for writing below.
      std::ifstream in(file.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes += "x";
    std::ofstream(file.path(), std::ios::binary | std::ios::trunc) << bytes;
    std::filesystem::path sum = file.path();
    // Appends to the whole file name. Replacing the extension instead would give another name for
    // a file that already has one.
    sum += ".sum";
    std::ofstream(sum, std::ios::binary | std::ios::trunc)
        << engine::Hash128::Compute(bytes).ToString();
  }
  StartRun();
  auto all = ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(Prepare());
  ASSERT_TRUE(Settle(*all)) << all->Error();
  // The 32 requests of the first run and one for the damaged bundle, sent during the load itself.
  EXPECT_EQ(transport_.contentRequests, 32 + 1);
}

TEST_F(AssetBundleFlowTest, ACachedManifestThatDoesNotReadIsFetchedAgain) {
  ASSERT_TRUE(Settle(*ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(Prepare())));
  EndRun();
  // The cached manifest replaced by another bundle: an archive that opens, with no manifest.
  std::filesystem::path manifest;
  std::filesystem::path other;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "BundleCache")) {
    const std::string name = entry.path().filename().string();
    // The manifest is cached like a bundle, in a folder that begins with its name for version 1.
    if (name.find(ContentKeys::ManifestName("1")) == 0) manifest = entry.path();
    if (name.rfind("ui_shared_", 0) == 0) other = entry.path();
  }
  ASSERT_FALSE(manifest.empty());
  ASSERT_FALSE(other.empty());
  for (const auto& file : std::filesystem::directory_iterator(manifest)) {
    if (file.path().extension() == ".sum") continue;
    for (const auto& source : std::filesystem::directory_iterator(other)) {
      if (source.path().extension() == ".sum") continue;
      // The target exists, and without this option copy_file would report an error instead of
      // replacing it.
      std::filesystem::copy_file(source.path(), file.path(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // This start and the next read it again from the content host, not from the damaged copy.
  for (int run = 0; run < 2; ++run) {
    StartRun();
    // EXPECT lets the loop reach EndRun after a failure, so the next run still begins from a clean
    // state.
    EXPECT_TRUE(Settle(ObjectPool::Get<R_AssetBundleManifest>()->SetAssetVersion("1")))
        << "run " << run;
    EndRun();
  }
  StartRun();  // TearDown ends a run
}

// A configuration whose reader refuses every text, with its reason.
struct StrictConfig {
  // LoadAsset hands the asset's text to this reader. The reason written here has to turn up in the
  // promise's error, which the test checks word for word.
  static std::optional<StrictConfig> FromJson(std::string_view, std::string* error) {
    if (error != nullptr) *error = "not a strict configuration";
    return std::nullopt;
  }
};

TEST_F(AssetBundleFlowTest, AssetsComeOutOfLoadedBundlesAndMissingOnesFail) {
  ASSERT_TRUE(Settle(*ObjectPool::Get<UC_LoadInitialAssetBundles>()->Load(Prepare())));
  auto& texts = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<LocalizationTexts>(
      "localization", "LocalizatedTexts", LoadingAssetType::Synchronous);
  ASSERT_TRUE(Settle(texts)) << texts.Error();
  EXPECT_FALSE(texts.Value()->keys.empty());
  struct Case {
    const char* bundle;
    const char* asset;
    LoadingAssetType type;
    ZqErrorCode code;
  };
  // A name missing from a loaded bundle and a bundle the manifest does not know give different
  // codes. The missing asset is tried both ways, since both kinds of load must report it alike.
  const Case cases[] = {
      {"localization", "Missing", LoadingAssetType::Synchronous,
       ZqErrorCode::AssetNotFoundInBundle},
      {"localization", "Missing", LoadingAssetType::Asynchronous,
       ZqErrorCode::AssetNotFoundInBundle},
      {"not_a_bundle", "Any", LoadingAssetType::Synchronous, ZqErrorCode::AssetBundleHash},
  };
  for (const Case& c : cases) {
    auto& asset =
        ObjectPool::Get<UC_LoadAsset>()->LoadAsset<engine::TextAsset>(c.bundle, c.asset, c.type);
    EXPECT_FALSE(Settle(asset)) << c.asset;
    EXPECT_EQ(asset.Error().errorCode, c.code) << c.bundle << " " << c.asset;
  }
  // A text that is there but is not the configuration asked for says why, for both loads.
  for (LoadingAssetType type : {LoadingAssetType::Synchronous, LoadingAssetType::Asynchronous}) {
    auto& unreadable = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<StrictConfig>(
        "local_notifications", "LocalNotificationsConfig", type);
    EXPECT_FALSE(Settle(unreadable));
    EXPECT_EQ(unreadable.Error().errorCode, ZqErrorCode::AssetNotFoundInBundle);
    EXPECT_NE(
        unreadable.Error().ToString().find(
            "Could not read Asset (LocalNotificationsConfig) in Bundle (local_notifications): "
            "not a strict configuration"),
        std::string::npos)
        << unreadable.Error().ToString();
  }
}

TEST_F(AssetBundleFlowTest, ShippedCachedFontAndLanguageDecideWhatIsKeptDownloadedOrDropped) {
  // The list is not needed here, but the manifest read on the way registers the hashed names
  // looked up below. No bundle is loaded, so the Chinese font is still to be downloaded when it is
  // listed.
  Prepare();
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>();
  std::string zhFont;
  std::string koFont;
  cache->TryGetBundleHashedName("font_zh_hans", zhFont);
  cache->TryGetBundleHashedName("font_ko", koFont);
  // The Korean font ships with the application: kept whatever the language.
  std::filesystem::copy_file(
      std::filesystem::path(ZQ_PACKED_BUNDLES_DIR) / "AssetBundle" / "Android" / koFont,
      folder_ / "shipped" / koFont);
  struct Case {
    EGameLanguages language;
    bool zhListed;
    bool zhDownloaded;
  };
  // In English the Chinese font is dropped from the list; in Chinese it is listed and has to be
  // downloaded.
  const Case cases[] = {{EGameLanguages::en_GB, false, false}, {EGameLanguages::zh_CN, true, true}};
  for (const Case& c : cases) {
    auto prefs = UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>();
    // The settings are read, changed in one field and written back, so the other preferences keep
    // their values.
    SettingsPreferences settings = prefs->GetSettingsPreferences();
    settings.Language = c.language;
    prefs->SetSettingsPreferences(settings);
    auto& list = ObjectPool::Get<UC_LoadInitialAssetBundles>()->GetInitialBundles();
    ASSERT_TRUE(Settle(list));
    std::optional<BundleDownloadInfo> zh;
    std::optional<BundleDownloadInfo> ko;
    for (const auto& entry : list.Value()) {
      if (entry.Name == "font_zh_hans") zh = entry;
      if (entry.Name == "font_ko") ko = entry;
    }
    EXPECT_EQ(zh.has_value(), c.zhListed);
    // A dropped font has no entry to look at, so the first case's zhDownloaded is not used.
    if (zh) EXPECT_EQ(zh->ToDownload, c.zhDownloaded);
    // Neither language is Korean, yet the font stays listed because the application carries it,
    // and for the same reason it needs no download.
    ASSERT_TRUE(ko.has_value());
    EXPECT_FALSE(ko->ToDownload);
  }
  // A truncated shipped bundle does not stop the start: the content host gives it again.
  std::filesystem::resize_file(folder_ / "shipped" / koFont, 100);
  // Counted from here, so that the requests made by the preparation do not matter.
  const int requests = transport_.contentRequests;
  auto bundle = ObjectPool::Get<R_AssetBundle>()->LoadAssetBundle({"font_ko", false}, false);
  EXPECT_TRUE(Settle(*bundle)) << bundle->Error();
  EXPECT_EQ(transport_.contentRequests, requests + 1);
}

}  // namespace
}  // namespace zq
