// The bundles the build packed (ZQ_PACKED_BUNDLES_DIR), registered by name and hash in the
// bundle cache as the start-up's asset steps record them, so tests can load templates from them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "backend/assets/ds_cache_asset_bundle.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/bundles/asset_bundle_manifest.h"

namespace zq::testing {

// The packed bundles' folder, as the engine's streaming assets hold them.
inline std::filesystem::path ShippedBundlesFolder() {
  return std::filesystem::path(ZQ_PACKED_BUNDLES_DIR) / "AssetBundle" / "Android";
}

// Reads the manifest bundle of `folder` and registers every bundle it lists.
inline void RegisterShippedBundles(const std::filesystem::path& folder = ShippedBundlesFolder()) {
  std::ifstream in(folder / "Android_1", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto opened = engine::AssetBundle::LoadFromMemory("Android_1", bytes.str());
  ASSERT_TRUE(opened) << opened.error;
  std::shared_ptr<engine::AssetBundleManifest> manifest;
  for (const std::string& name : opened.bundle->GetAllAssetNames()) {
    if (!manifest) manifest = opened.bundle->LoadAsset<engine::AssetBundleManifest>(name);
  }
  ASSERT_NE(manifest, nullptr);
  UniqueInstanceLocator::GetClass<DS_Cache_AssetBundle>()->RegisterAllBundles(*manifest);
}

}  // namespace zq::testing
