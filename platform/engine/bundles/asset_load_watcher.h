// engine::SetAssetLoadWatcherForTesting: for tests, a function called with the bundle's name
// and the asset's before each load of one asset by name (AssetBundle::LoadAsset and
// LoadAssetAsync), in the order of the loads. A load it answers false for gives null, as a
// missing asset does. An empty function (the default) lets every load through.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using AssetLoadWatcher = std::function<bool(const std::string& bundle, std::string_view asset)>;
void SetAssetLoadWatcherForTesting(AssetLoadWatcher watcher);

}  // namespace engine
