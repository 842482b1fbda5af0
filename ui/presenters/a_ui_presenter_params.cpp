/*
 * Fills the template names from a path and resets recycled parameters; bundle and asset names
 * survive recycling, whereas the layer does not.
 */
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

void AUiPresenterParams::SetAssetBundlePath(const AssetBundlePath& path) {
  SetAssetBundleName(zq::AssetBundleName::ToText(path.AssetBundleName()).value_or(""));
  SetAssetName(AssetPrebafName::ToText(path.AssetPrefabName()).value_or(""));
}

void AUiPresenterParams::OnRecycled() {
  deepLinkInfo_.clear();
  container_ = initialContainer_;
  ResetParams();
}

}  // namespace zq
