/*
 * Checks how SDK settings are read, from the settings file in the source tree and from small JSON
 * literals. Parsing gives either settings or an error, so the tests check the result before
 * reading through it. Load takes its text from the engine's resources, so its test builds an
 * engine first.
 */
#include "platform/sdk/common/sdk_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/json/json_writer.h"
#include "platform/engine/test_engine.h"

namespace sdk {
namespace {

std::string ShippedSettings() {
  // A file that cannot be opened leaves the text empty instead of raising an error, so callers
  // must check the parsed result.
  std::ifstream file(std::string(ZQ_SOURCE_DIR) + "/content/resources/Settings/SdkSettings.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SdkSettingsTest, TheShippedAssetGivesEverySdkItsKeys) {
  auto settings = SdkSettings::FromJson(ShippedSettings());
  ASSERT_TRUE(settings) << settings.Error().ToString();
  EXPECT_EQ(settings->Attribution.DeveloperKey.size(), 22u);
  EXPECT_EQ(settings->Ads.AppKey.size(), 48u);
  EXPECT_FALSE(settings->CrashReporting.AppSecret.empty());
  EXPECT_FALSE(settings->LiveOps.AccessToken.empty());
  EXPECT_FALSE(settings->Purchases.Products.empty());
  EXPECT_FALSE(settings->Social.AppId.empty());
  EXPECT_FALSE(settings->Push.SenderId.empty());
}

TEST(SdkSettingsTest, SecretsNeverShowInTheTextForm) {
  auto settings = SdkSettings::FromJson(ShippedSettings());
  ASSERT_TRUE(settings);
  const std::string text = base::json::ToText(*settings);
  // An empty secret would be found at position 0 and fail the check, so the settings file must
  // fill in all five.
  for (const std::string& secret :
       {settings->Attribution.DeveloperKey, settings->CrashReporting.AppSecret,
        settings->LiveOps.AccessToken, settings->Ads.AppKey, settings->Social.ClientToken}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
  }
}

TEST(SdkSettingsTest, LoadReadsTheResourceAndReportsItsAbsence) {
  engine::TestEngine engine;
  // Must run before RegisterText below, while nothing is registered under the path.
  auto missing = SdkSettings::Load();
  EXPECT_FALSE(missing);
  engine::Resources::RegisterText(std::string(SdkSettings::kResourcePath),
                                  R"({"Ads": {"AppKey": "abc", "TestMode": true}})");
  auto loaded = SdkSettings::Load();
  ASSERT_TRUE(loaded) << loaded.Error().ToString();
  EXPECT_EQ(loaded->Ads.AppKey, "abc");
  EXPECT_TRUE(loaded->Ads.TestMode);
  EXPECT_EQ(loaded->Purchases.Store, "GooglePlay");  // absent keys keep their defaults
}

TEST(SdkSettingsTest, AWrongValueIsAnErrorNamingItsKey) {
  auto settings = SdkSettings::FromJson(R"({"Ads": {"TestMode": "yes"}})");
  ASSERT_FALSE(settings);
  EXPECT_NE(settings.Error().ToString().find("TestMode"), std::string::npos);
}

}  // namespace
}  // namespace sdk
