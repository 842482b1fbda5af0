/*
 * Forwards start-up and existence checks to the engine's shipped-files reader, after turning a
 * bundle name into a path.
 */
#include "backend/assets/i_streaming_assets_facade.h"
#include "frame/utils/streaming_assets_path_helper.h"
#include "platform/engine/bundles/shipped_files.h"

namespace zq {

void StreamingAssetsFacade::Initialize() {
  engine::ShippedFiles::Initialize();
}

bool StreamingAssetsFacade::FileExists(const std::string& bundleName) {
  const std::string path = StreamingAssetsPathHelper::GetPath(bundleName);
  // An empty path counts as absent without asking the engine.
  return !path.empty() && engine::ShippedFiles::Exists(path);
}

}  // namespace zq
