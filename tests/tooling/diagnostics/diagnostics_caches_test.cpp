// The inspector caches: the server-calls log (its totals, the secrets it masks, the clear on
// restart that also destroys its object) and the asset-bundle debugger's four lists, refilled
// only once their maps are registered; and the analytics test event.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_bundle_writer.h"
#include "platform/engine/test_engine.h"
#include "platform/sdk/analytics/tracking/local_event_tracking.h"
#include "tooling/diagnostics/app_center_tester.h"
#include "tooling/diagnostics/ds_cache_asset_bundle_debuger.h"
#include "tooling/diagnostics/ds_cache_server_calls_log.h"

namespace zq {
namespace {

// Gives each test its own engine and clears the located instances afterwards, so that no cache
// object passes from one test to the next.
class DiagnosticsCachesTest : public ::testing::Test {
 protected:
  // Runs before the engine member is destroyed, so the cleared components still have their engine.
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }
  engine::TestEngine engine_;
};

// Follows one log from its creation through its totals to the clear, then asks for it again and
// expects a new one.
TEST_F(DiagnosticsCachesTest, TheCallsLogAddsUpRepliesAndClearsWithItsObjectOnRestart) {
  auto* log = UniqueInstanceLocator::GetSceneComponent<DS_Cache_ServerCallsLog>();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->serverCalls.empty());
  EXPECT_EQ(log->totalBytes, 0);
  // The space is reserved in advance while the list itself is still empty.
  EXPECT_GE(log->serverCalls.capacity(), DS_Cache_ServerCallsLog::kInitialCapacity);

  // Calls and replies go into separate lists that need not match: by the first check there are two
  // calls but three replies, since "Broken" was never registered as a call.
  log->RegisterServerCall("GetServerTime");
  log->RegisterServerResponse("GetServerTime", 300);
  log->RegisterServerCall("PlayMatch");
  log->RegisterServerResponse("PlayMatch", 2000);
  // A bad size never lowers the total, and the total never wraps.
  log->RegisterServerResponse("Broken", -50);
  EXPECT_EQ(log->serverCalls, (std::vector<std::string>{"GetServerTime", "PlayMatch"}));
  ASSERT_EQ(log->serverCallBytes.size(), 3u);
  EXPECT_EQ(log->serverCallBytes[1].methodName, "PlayMatch");
  EXPECT_EQ(log->serverCallBytes[1].bytes, 2000);
  // The reply of size -50 is still listed, but with 0 bytes.
  EXPECT_EQ(log->serverCallBytes[2].bytes, 0);
  // 300 + 2000 + 0 = 2300.
  EXPECT_EQ(log->totalBytes, 2300);
  // Added to 2300 this would make 2147485300, more than a 32-bit signed integer holds, so the
  // total stops at 2147483647.
  log->RegisterServerResponse("Huge", 2147483000);
  EXPECT_EQ(log->totalBytes, 2147483647);

  // It is kept across scene loads and goes with the restart's clear.
  EXPECT_TRUE(log->GetGameObject().GetScene().IsPersistent());
  // The reference turns false once the object is destroyed, which a plain pointer could not show.
  // It has to be taken before the clear.
  engine::Ref<engine::GameObject> object(&log->GetGameObject());
  UniqueInstanceLocator::ClearAll();
  // The log can still be read here because the clear only empties it and schedules the
  // destruction. The object goes in the next engine step, so the old pointer must not be used
  // after that.
  EXPECT_TRUE(log->serverCalls.empty());
  EXPECT_EQ(log->totalBytes, 0);
  engine_.Step();
  EXPECT_FALSE(object);
  // Asking again after the clear creates a new log, which starts from zero.
  auto* fresh = UniqueInstanceLocator::GetSceneComponent<DS_Cache_ServerCallsLog>();
  EXPECT_TRUE(fresh->serverCalls.empty());
  EXPECT_EQ(fresh->totalBytes, 0);
}

TEST(ServerCallsLogMaskTest, SecretsAreMaskedAndPlainNamesKept) {
  struct Case {
    std::string in;
    std::string out;
  };
  // A masked value ends at a separator such as an ampersand, a semicolon, a space or a closing
  // quote, and the text after it is kept. Case does not matter. "monkey" stays although it ends in
  // "key", while "player_password" is masked because the underscore starts a new word. An empty
  // value has nothing to mask.
  const std::vector<Case> cases = {
      {"GetServerTime", "GetServerTime"},
      {"GetData?SessionTicket=ABC123-xyz&v=2", "GetData?SessionTicket=***&v=2"},
      {"Login token: eyJhbGciOi.x.y done", "Login token: *** done"},
      {R"({"sessionTicket":"T-1","name":"x"})", R"({"sessionTicket":"***","name":"x"})"},
      {"X-Auth=abc;key=k1;monkey=banana", "X-Auth=***;key=***;monkey=banana"},
      {"password=", "password="},
      {"Set player_password=hunter2", "Set player_password=***"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DS_Cache_ServerCallsLog::MaskSecrets(c.in), c.out) << c.in;
  }
}

// Calls and replies are stored by two different methods, so both are checked for the masking.
TEST_F(DiagnosticsCachesTest, TheCallsLogNeverStoresATicketInTheClear) {
  auto* log = UniqueInstanceLocator::GetSceneComponent<DS_Cache_ServerCallsLog>();
  log->RegisterServerCall("Run?ticket=SECRET42");
  log->RegisterServerResponse("Run?ticket=SECRET42", 10);
  EXPECT_EQ(log->serverCalls[0].find("SECRET42"), std::string::npos);
  EXPECT_EQ(log->serverCallBytes[0].methodName.find("SECRET42"), std::string::npos);
}

// Packs a single small file into a bundle and loads it from memory, so no file on disk is needed.
// The check is an EXPECT because the ASSERT macros return without a value and cannot be used in
// this function.
std::shared_ptr<const LoadedBundle> Bundle(const std::string& name) {
  std::string error;
  auto bytes = engine::AssetBundleWriter::Pack({{"a.json", "{}"}}, &error);
  EXPECT_TRUE(bytes) << error;
  return engine::AssetBundle::LoadFromMemory(name, *bytes).bundle;
}

// Walks through the debugger's life: updates before registration, a partial registration, a full
// refill, a refill after a change, and the clear.
TEST_F(DiagnosticsCachesTest, TheBundleDebuggerMirrorsItsFourListsOnlyOnceRegistered) {
  auto* debugger = UniqueInstanceLocator::GetSceneComponent<DS_Cache_AssetBundle_Debuger>();
  ASSERT_NE(debugger, nullptr);
  // Nothing registered: each update does nothing.
  debugger->nameToHash = {"left"};
  debugger->UpdateBundleCache();
  debugger->UpdateBundleSizes();
  debugger->UpdateNames();
  debugger->UpdateDebugger();
  EXPECT_EQ(debugger->nameToHash, std::vector<std::string>{"left"});
  EXPECT_TRUE(debugger->assetBundlesDicKeys.empty());

  DS_Cache_AssetBundle_Debuger::BundlePromises bundles;
  // The three bundles cover the three states of a promise: fulfilled, still open and failed.
  auto loaded = std::make_shared<LoadedBundlePromise>();
  const auto home = Bundle("home");
  loaded->Fulfill(home);
  bundles["home"] = loaded;
  bundles["match"] = std::make_shared<LoadedBundlePromise>();  // still loading
  auto failed = std::make_shared<LoadedBundlePromise>();
  failed->ReportFail(ZqError(ZqErrorCode::AssetBundleNull));
  bundles["shop"] = failed;
  DS_Cache_AssetBundle_Debuger::BundleSizes sizes = {{"home", 1024}, {"match", 4096}};
  DS_Cache_AssetBundle_Debuger::NameMap hashes = {{"home", "h1"}, {"match", "h2"}};
  DS_Cache_AssetBundle_Debuger::NameMap hashed = {{"home", "home_h1"}, {"match", "match_h2"}};
  DS_Cache_AssetBundle_Debuger::NameMap notHashed = {{"home_h1", "home"}, {"match_h2", "match"}};

  // The names wait for all three maps.
  debugger->RegisterCachedBundlesDic(bundles);
  debugger->RegisterAssetBundleSizesDic(sizes);
  debugger->UpdateNames();
  // The bundle and size maps are registered by now, but the name maps are not, so the marker is
  // still there.
  EXPECT_EQ(debugger->nameToHash, std::vector<std::string>{"left"});
  debugger->RegisterNamesDics(hashes, hashed, notHashed);

  debugger->UpdateBundleCache();
  debugger->UpdateBundleSizes();
  debugger->UpdateNames();
  EXPECT_EQ(debugger->assetBundlesDicKeys, (std::vector<std::string>{"home", "match", "shop"}));
  ASSERT_EQ(debugger->assetBundlesDicValues.size(), 3u);
  EXPECT_EQ(debugger->assetBundlesDicValues[0], home);
  // Bundles that are loading or have failed keep their place with a null value, so keys and values
  // still match by index.
  EXPECT_EQ(debugger->assetBundlesDicValues[1], nullptr);
  EXPECT_EQ(debugger->assetBundlesDicValues[2], nullptr);
  EXPECT_EQ(debugger->assetBundleSizesDicKeys, (std::vector<std::string>{"home", "match"}));
  EXPECT_EQ(debugger->assetBundleSizesDicValues, (std::vector<int64_t>{1024, 4096}));
  // Each line joins two maps: "home_h1" leads to the name "home", and that name leads to its hash
  // "h1".
  EXPECT_EQ(debugger->nameBreakdown,
            (std::vector<std::string>{"home_h1 -> home + h1", "match_h2 -> match + h2"}));
  EXPECT_EQ(debugger->nameToHash, (std::vector<std::string>{"home -> h1", "match -> h2"}));
  EXPECT_EQ(debugger->nameToHashedName,
            (std::vector<std::string>{"home -> home_h1", "match -> match_h2"}));
  EXPECT_EQ(debugger->hashedNameToName,
            (std::vector<std::string>{"home_h1 -> home", "match_h2 -> match"}));

  // A refill follows the maps: nothing is listed twice.
  sizes.erase("match");
  debugger->UpdateBundleSizes();
  EXPECT_EQ(debugger->assetBundleSizesDicKeys, std::vector<std::string>{"home"});

  // Clear drops the references: the maps may go, later updates touch nothing.
  EXPECT_TRUE(debugger->GetGameObject().GetScene().IsPersistent());
  // Taken before the clear so that the end of the object can be observed.
  engine::Ref<engine::GameObject> object(&debugger->GetGameObject());
  debugger->Clear();
  EXPECT_TRUE(debugger->nameBreakdown.empty());
  EXPECT_TRUE(debugger->assetBundlesDicValues.empty());
  bundles.clear();
  // The debugger has let go of the map, so this update leaves the list empty.
  debugger->UpdateBundleCache();
  EXPECT_TRUE(debugger->assetBundlesDicKeys.empty());
  // The destruction requested by Clear() takes effect in this step; until then the debugger could
  // still be called.
  engine_.Step();
  EXPECT_FALSE(object);
}

// The local tracking keeps its events in memory, so the sent event can be read back with its name
// and properties.
TEST(AppCenterTesterTest, SendsTheScreenViewOfCompetitions) {
  auto tracking = std::make_shared<sdk::analytics::LocalEventTracking>([] { return true; });
  AppCenterTester tester(tracking);
  tester.SendEvent();
  ASSERT_EQ(tracking->Events().size(), 1u);
  EXPECT_EQ(tracking->Events()[0].Name, "Qrv.Apps.Android.ScreenView");
  EXPECT_EQ(tracking->Events()[0].Props,
            (sdk::analytics::Properties{{"Qrv.ScreenName", "Competitions"}}));
  // The tester accepts a null service, and sending must then pass without a crash.
  AppCenterTester(nullptr).SendEvent();  // no service: only the log line
}

}  // namespace
}  // namespace zq
