// AUiPresenterParams: the parameters of one showing of a presenter. They name the presenter's
// screen template (bundle and asset) and the UI layer it goes on, and carry the showing's data
// and callbacks. Taken from the object pool per showing and given back when the presenter is
// recycled; the constructor (run once, when the pool makes the object) sets bundle, asset and
// layer.
//
//   auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
//   params->Title = "...";
//   UniqueInstanceLocator::GetSceneComponent<UIManager>()->Show(params);
//
// Recycling clears the showing's data. The layer goes back to the one the constructor set, so
// that an object once sent to the error container is not handed out there again.
#pragma once

#include <string>

#include "backend/assets/asset_bundle_path.h"
#include "frame/pool/poolable_class.h"
#include "ui/presenters/e_layers.h"

namespace zq {

class AUiPresenterParams : public PoolableClass {
 public:
  virtual const std::string& AssetBundleName() const { return assetBundleName_; }
  virtual void SetAssetBundleName(std::string value) { assetBundleName_ = std::move(value); }
  virtual const std::string& AssetName() const { return assetName_; }
  virtual void SetAssetName(std::string value) { assetName_ = std::move(value); }
  virtual ELayers Container() const { return container_; }
  virtual void SetContainer(ELayers value) { container_ = value; }

  const std::string& DeepLinkInfo() const { return deepLinkInfo_; }
  // Stores the JSON text of the deep-link information.
  void RegisterDeepLinkInfo(std::string pInfoJson) { deepLinkInfo_ = std::move(pInfoJson); }

  void SendToErrorContainer() { SetContainer(ELayers::ERROR_POPUP); }
  // Bundle and template names from the path; a missing part gives an empty name.
  void SetAssetBundlePath(const AssetBundlePath& path);

  void OnRecycled() override;

 protected:
  AUiPresenterParams(std::string bundle, std::string asset, ELayers layer)
      : assetBundleName_(std::move(bundle)),
        assetName_(std::move(asset)),
        container_(layer),
        initialContainer_(layer) {}
  // The subclass's own reset, after the base's.
  virtual void ResetParams() {}

 private:
  std::string deepLinkInfo_;
  std::string assetBundleName_;
  std::string assetName_;
  ELayers container_;
  ELayers initialContainer_;
};

}  // namespace zq
