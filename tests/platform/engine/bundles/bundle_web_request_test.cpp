/*
 * Runs bundle requests from start to finish against an in-process host and a cache folder on disk.
 * A request goes out through the transport, the engine's frames pump it, and its callback delivers
 * either a bundle or an error. The tests count how often the host answered and look into the cache
 * to see where the bytes came from and whether they were kept. A bundle's name stays taken while
 * it is loaded, so a test drops one result before asking for the same name again. The cache's own
 * rules are tested last.
 */
#include "platform/engine/bundles/bundle_web_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/bundles/asset_bundle_writer.h"
#include "platform/engine/diagnostics.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"

namespace engine {
namespace {

// A data folder of its own, a transport whose in-process host "cdn.test" serves `files_`, and
// the engine that pumps it.
class BundleWebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel out of each other's
    // folders. What an earlier run may have left there is removed before the test begins.
    folder_ = std::filesystem::temp_directory_path() /
              ("zq_bundle_request_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Transfers move forward only when the transport is pumped, so without this hook running
    // frames would never complete a download.
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    transport_.RegisterLocalHost("cdn.test", [this](const HttpRequest& request) {
      // Counted before the lookup, so a 404 counts as an answer too. The file table is read at
      // each request, which lets a test change the content between two runs.
      ++served_;
      const std::string path = request.url.substr(std::string("https://cdn.test/").size());
      auto it = files_.find(path);
      if (it == files_.end()) return HttpResponse::WithStatus(404, "missing");
      return HttpResponse::WithStatus(200, it->second);
    });
    bytes_ = AssetBundleWriter::Pack({{"Config.json", R"({"a":1})"}}).value();
    // The version is the hash of the exact bytes served. A test that changes the served bytes but
    // not the version gets a mismatch.
    version_ = Hash128::Compute(bytes_);
    files_["ui"] = bytes_;
  }
  void TearDown() override {
    std::error_code ec;
    // The overload with an error code does not throw if the folder cannot be removed.
    std::filesystem::remove_all(folder_, ec);
  }

  // Takes the version at the time of the call, so a test that changes it must do so first. Each
  // call makes a new cache object on the same folder, which is how Options().cache sees what an
  // earlier request stored.
  BundleWebRequestOptions Options(std::string url = "https://cdn.test/ui") {
    BundleWebRequestOptions options;
    options.url = std::move(url);
    options.bundleName = "ui";
    options.version = version_;
    options.checkContent = true;
    options.cache = BundleCache(folder_ / "cache");
    return options;
  }

  BundleWebRequestResult Run(BundleWebRequestOptions options) {
    std::optional<BundleWebRequestResult> result;
    // The callback writes to the local `result`, and `request` is kept until the wait is over. If
    // the wait gives up, the caller gets an empty result without a bundle, which its own checks
    // then report.
    auto request = BundleWebRequest::Send(transport_, std::move(options),
                                          [&](const BundleWebRequestResult& r) { result = r; });
    EXPECT_FALSE(result.has_value()) << "completed inside Send";
    engine_.RunUntil([&] { return result.has_value(); }, 2.0);
    return result.value_or(BundleWebRequestResult{});
  }

  std::filesystem::path folder_;
  TestEngine engine_;
  CurlTransport transport_;
  std::map<std::string, std::string> files_;
  std::string bytes_;
  Hash128 version_;
  int served_ = 0;
};

TEST_F(BundleWebRequestTest, ADownloadIsCachedAndTheNextRequestIsServedFromTheCache) {
  BundleWebRequestResult first = Run(Options());
  ASSERT_TRUE(first.bundle) << first.error;
  EXPECT_FALSE(first.fromCache);
  EXPECT_TRUE(first.bundle->LoadAsset<TextAsset>("Config"));
  EXPECT_TRUE(Options().cache.IsVersionCached("ui", version_));
  // The name "ui" must be free again, or the second request would be refused as already loaded.
  first.bundle.reset();

  BundleWebRequestResult second = Run(Options());
  ASSERT_TRUE(second.bundle) << second.error;
  EXPECT_TRUE(second.fromCache);
  // Still one answer from the host, so the second bundle cannot have come from the network.
  EXPECT_EQ(served_, 1);
  // The cached bundle inflates its entry when it is read, to the bytes that were packed.
  auto config = second.bundle->LoadAsset<TextAsset>("Config");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->Text(), R"({"a":1})");
}

// What goes into the cache has had every entry checked: a download whose hash matches but
// whose entry is damaged is refused at the open and never stored, so a later run cannot take
// it from the cache.
TEST_F(BundleWebRequestTest, ADownloadWithADamagedEntryIsRefusedAndNotCached) {
  std::string damaged = bytes_;
  // The entry's header takes 30 bytes and its name 11, so byte 45 lies past both.
  damaged[45] = static_cast<char>(damaged[45] ^ 0x5A);  // in the entry's data
  files_["ui"] = damaged;
  // The version is made to match the damaged bytes. The hash check therefore passes, and only the
  // check of the entry itself can refuse them.
  version_ = Hash128::Compute(damaged);
  ScopedEngineErrorCapture errors;
  BundleWebRequestResult result = Run(Options());
  EXPECT_FALSE(result.bundle);
  EXPECT_FALSE(result.hashMismatch);
  EXPECT_NE(result.error.find("Config.json"), std::string::npos) << result.error;
  EXPECT_FALSE(Options().cache.IsVersionCached("ui", version_));
  EXPECT_FALSE(AssetBundle::IsLoaded("ui"));
}

TEST_F(BundleWebRequestTest, ATamperedCacheEntryIsRefusedAndDownloadedAgain) {
  ASSERT_TRUE(Options().cache.Store("ui", version_, bytes_));
  const std::filesystem::path entry = folder_ / "cache" / "ui" / version_.ToString();
  {
    // Opening for both reading and writing keeps the rest of the file; writing alone would empty
    // it. The inner block closes the file, so the changed byte is on disk before the request reads
    // it.
    std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(45);
    file.put('#');
  }
  ScopedEngineErrorCapture errors;
  BundleWebRequestResult result = Run(Options());
  ASSERT_TRUE(result.bundle) << result.error;
  // The bad entry costs one download and an engine error, but the caller still gets its bundle.
  EXPECT_FALSE(result.fromCache);
  EXPECT_EQ(served_, 1);
  EXPECT_FALSE(errors.Messages().empty());
  // The entry was replaced by the good download.
  EXPECT_EQ(Options().cache.Load("ui", version_), bytes_);
}

TEST_F(BundleWebRequestTest, FailuresSayWhatWentWrongAndCacheNothing) {
  struct Case {
    const char* name;
    std::string served;  // what the host answers for "ui" (empty: 404)
    uint64_t maxBytes;
    bool hashMismatch;
  };
  const std::string other = AssetBundleWriter::Pack({{"Other.json", "{}"}}).value();
  // The expected version stays that of `bytes_` throughout. Other content is a whole archive with
  // the wrong hash. The last case serves the right bytes, so only the 16-byte cap can refuse them:
  // a single entry header is already longer.
  const Case cases[] = {
      {"other content", other, BundleWebRequestOptions::kDefaultMaxBytes, true},
      {"not found", "", BundleWebRequestOptions::kDefaultMaxBytes, false},
      {"larger than the cap", bytes_, 16, false},
  };
  for (const Case& c : cases) {
    if (c.served.empty()) {
      files_.erase("ui");
    } else {
      files_["ui"] = c.served;
    }
    BundleWebRequestOptions options = Options();
    options.maxBytes = c.maxBytes;
    BundleWebRequestResult result = Run(options);
    EXPECT_FALSE(result.bundle) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
    // In each case the host did answer, so none of them counts as a network error.
    EXPECT_FALSE(result.networkError) << c.name;
    EXPECT_EQ(result.hashMismatch, c.hashMismatch) << c.name;
    // This also keeps the cases apart: a stored version would let the next one succeed from the
    // cache.
    EXPECT_FALSE(Options().cache.IsVersionCached("ui", version_)) << c.name;
    EXPECT_FALSE(AssetBundle::IsLoaded("ui")) << c.name;
  }
}

TEST_F(BundleWebRequestTest, AShippedFileIsReadFromItsPathAndNotCached) {
  const std::filesystem::path shipped = folder_ / "ui";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(shipped, std::ios::binary) << bytes_;
  BundleWebRequestResult result = Run(Options(shipped.string()));
  ASSERT_TRUE(result.bundle) << result.error;
  // A plain path goes past the host, and since the file is already on disk no second copy is
  // stored.
  EXPECT_EQ(served_, 0);
  EXPECT_FALSE(Options().cache.IsVersionCached("ui", version_));
  result.bundle.reset();

  BundleWebRequestResult missing = Run(Options((folder_ / "absent").string()));
  EXPECT_FALSE(missing.bundle);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(BundleWebRequestTest, ABundleThatIsLoadedIsNotLoadedAgain) {
  BundleWebRequestResult first = Run(Options());
  ASSERT_TRUE(first.bundle);
  // `first` still holds its bundle here, and that alone makes the second request fail; the bytes
  // themselves are good.
  BundleWebRequestResult second = Run(Options());
  EXPECT_FALSE(second.bundle);
  EXPECT_NE(second.error.find("already loaded"), std::string::npos) << second.error;
}

TEST_F(BundleWebRequestTest, AnAbortedRequestNeverCallsBack) {
  bool called = false;
  auto request = BundleWebRequest::Send(transport_, Options(),
                                        [&](const BundleWebRequestResult&) { called = true; });
  request->Abort();
  // Frames in which the transfer could have finished, so a callback that survived the abort would
  // show.
  engine_.RunFrames(5);
  EXPECT_FALSE(called);
}

TEST(BundleCacheTest, OnlyPlainNamesAreCachedAndANewVersionReplacesTheOld) {
  // The cache sits one level inside a folder of the test's own, so a name escaping it would
  // land where nothing else writes.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("zq_bundle_cache_" + std::to_string(::getpid()));
  // With the cache one level down, the name "../x" would end up as "x" in `root`, which is where
  // the check after the loop looks.
  const std::filesystem::path folder = root / "cache";
  std::filesystem::remove_all(root);
  BundleCache cache(folder);
  const Hash128 v1{0, 1};
  const Hash128 v2{0, 2};
  for (std::string_view bad : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_FALSE(cache.Store(bad, v1, "bytes")) << bad;
    EXPECT_FALSE(cache.IsVersionCached(bad, v1)) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "x"));
  ASSERT_TRUE(cache.Store("ui", v1, "one"));
  // Storing v2 drops v1, so a bundle name keeps one version at a time.
  ASSERT_TRUE(cache.Store("ui", v2, "two"));
  EXPECT_FALSE(cache.IsVersionCached("ui", v1));
  EXPECT_EQ(cache.Load("ui", v2), "two");
  // A cache made without a folder has nowhere to write and reports that by returning false.
  EXPECT_FALSE(BundleCache().Store("ui", v1, "kept nowhere"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
