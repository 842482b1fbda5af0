// R_GameAsset<T>: one asset out of a bundle, as a pooled repository. It asks the bundle loader
// for the bundle by plain name (never downloading it: a bundle not loaded yet is read from the
// shipped files or the engine's cache), passes on the bundle's progress and failure, and takes
// the asset out of it:
//
//   - T an engine component type: the template named by the asset (always synchronously) and
//     its component of type T (the template's own, for the caller to copy);
//   - T an engine asset type (TextAsset, Template, ...): the asset of that type;
//   - T a configuration type with `static std::optional<T> FromJson(std::string_view,
//     std::string*)`: the text asset of that name read as T.
//
// A missing asset or component fails with ZqError {AssetNotFoundInBundle, "Could not find ..."};
// a configuration text that is there but does not read, with "Could not read ...: <reason>".
// The promise carries a shared_ptr: a component's keeps its template alive.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "backend/assets/loading_asset_type.h"
#include "backend/assets/r_asset_bundle.h"
#include "frame/locator/type_name.h"
#include "frame/pool/object_pool.h"
#include "frame/pool/poolable_class.h"
#include "platform/engine/component.h"

namespace zq {

template <class T>
class R_GameAsset final : public PoolableClass {
 public:
  using AssetPromise = Promise<std::shared_ptr<T>>;

  AssetPromise& LoadAsset(const std::string& bundleName, const std::string& assetName,
                          LoadingAssetType type) {
    if (type != LoadingAssetType::Asynchronous && type != LoadingAssetType::Synchronous) {
      throw std::invalid_argument("Invalid loading type");
    }
    _assetPromise.Finally(DelayedRecycle);
    _bundleName = bundleName;
    _assetName = assetName;
    auto bundle = ObjectPool::Get<R_AssetBundle>()->LoadAssetBundle(
        BundleDownloadInfo(bundleName, false), false);
    auto self = this->template Self<R_GameAsset<T>>();
    const uint64_t generation = PoolGeneration();
    bundle->OnProgress([self, generation](float initial, float current, float total) {
      if (!self->IsServing(generation)) return;
      self->_assetPromise.ConfigureProgress(initial, total);
      self->_assetPromise.ReportProgress(current);
    });
    bundle->OnFail([self, generation](const ZqError& error) {
      if (self->IsServing(generation)) self->_assetPromise.ReportFail(error);
    });
    bundle->OnSuccess([self, generation, type](const std::shared_ptr<const LoadedBundle>& loaded) {
      if (self->IsServing(generation)) self->TakeAsset(loaded, type);
    });
    return _assetPromise;
  }

 private:
  void TakeAsset(const std::shared_ptr<const LoadedBundle>& bundle, LoadingAssetType type) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      auto prefab = bundle ? bundle->LoadAsset<engine::Template>(_assetName) : nullptr;
      if (!prefab) {
        Fail("Could not find any asset for: Asset Bundle Name (" + _bundleName +
             ") and Asset Name (" + _assetName + ") and Type (" + FullTypeName<T>() + ")");
        return;
      }
      T* component = prefab->template GetComponent<T>();
      if (!component) {
        Fail("Could not find Component (" + FullTypeName<T>() + ") in Asset (" + _assetName + ")");
        return;
      }
      _assetPromise.Fulfill(std::shared_ptr<T>(prefab, component));
    } else if (type == LoadingAssetType::Synchronous) {
      std::string reason;
      std::shared_ptr<T> asset = bundle ? Read(*bundle, &reason) : nullptr;
      Deliver(std::move(asset), reason);
    } else {
      auto self = this->template Self<R_GameAsset<T>>();
      const uint64_t generation = PoolGeneration();
      using Stored = std::conditional_t<std::is_base_of_v<engine::Asset, T>, T, engine::TextAsset>;
      auto request = bundle->LoadAssetAsync<Stored>(_assetName);
      request->OnCompleted([self, generation, bundle](const engine::AssetBundleRequest<Stored>&) {
        if (!self->IsServing(generation)) return;
        std::string reason;
        std::shared_ptr<T> asset = self->Read(*bundle, &reason);
        self->Deliver(std::move(asset), reason);
      });
    }
  }

  // A text asset that is there but does not read leaves the reader's reason in `reason`.
  std::shared_ptr<T> Read(const LoadedBundle& bundle, std::string* reason) const {
    if constexpr (std::is_base_of_v<engine::Asset, T>) {
      return bundle.LoadAsset<T>(_assetName);
    } else {
      auto text = bundle.LoadAsset<engine::TextAsset>(_assetName);
      if (!text) return nullptr;
      std::optional<T> value = T::FromJson(text->Text(), reason);
      return value ? std::make_shared<T>(std::move(*value)) : nullptr;
    }
  }

  void Deliver(std::shared_ptr<T> asset, const std::string& reason) {
    if (!asset && !reason.empty()) {
      Fail("Could not read Asset (" + _assetName + ") in Bundle (" + _bundleName + "): " + reason);
      return;
    }
    if (!asset) {
      Fail("Could not find Asset (" + _assetName + ") in Bundle (" + _bundleName + ")");
      return;
    }
    _assetPromise.Fulfill(std::move(asset));
  }

  void Fail(const std::string& details) {
    _assetPromise.ReportFail(ZqError(ZqErrorCode::AssetNotFoundInBundle, details));
  }

  void OnRecycled() override {
    _assetPromise.Reset();
    _assetName.clear();
    _bundleName.clear();
  }

  AssetPromise _assetPromise;
  std::string _assetName;
  std::string _bundleName;
};

}  // namespace zq
