// ShippedUiFixture: a test on the bundles the build packed, as the UI loads them after start-up:
// the UI components registered, the streaming assets at the packed bundles, a web request
// system over a curl transport pumped each frame in the project container, and every packed
// bundle registered in the bundle cache. TearDown forgets all of it. Tests that add their own
// set-up call ShippedUiFixture::SetUp() first.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backend/transport/web_request_system.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/di/container.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/http/curl_transport.h"
#include "platform/engine/test_engine.h"
#include "tests/backend/assets/shipped_bundles.h"
#include "ui/scenes/ui_scenes.h"

namespace zq::testing {

class ShippedUiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    StreamingAssetsPathHelper::SetStreamingAssetsFolder(ShippedBundlesFolder());
    web_ = std::make_shared<WebRequestSystem>(WebRequestSystemConfig(), transport_);
    auto project = std::make_shared<di::Container>();
    project->Bind<IWebRequestSystem>().FromInstance(web_);
    Containers::SetProject(project);
    engine_.AddEarlyUpdate("http", [this] { transport_.Pump(); });
    RegisterShippedBundles(ShippedBundlesFolder());
  }
  void TearDown() override {
    // Loads a test started and did not wait for (a card's picture, say) finish first, so none
    // is left holding its callbacks when the caches go.
    engine_.RunFrames(10);
    web_->OnAppRestart();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    Containers::Reset();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    StreamingAssetsPathHelper::SetStreamingAssetsFolder("StreamingAssets");
  }

  engine::TestEngine engine_;
  engine::CurlTransport transport_;
  std::shared_ptr<WebRequestSystem> web_;
};

}  // namespace zq::testing
