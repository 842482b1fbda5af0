// UC_ShowUiPresenter: one showing of a presenter, as a pooled use case. It loads the template
// named by the parameters (bundle and asset) as an AUiPresenter<M>, takes a pooled instance of it
// under the container, calls Show(params) and fulfils its promise with the instance. A load
// failure fails the promise with the load's error and ends in the fatal error popup (restart).
// The use case goes back to the pool after the load settles.
#pragma once

#include <memory>

#include "backend/assets/uc_load_asset.h"
#include "frame/pool/object_pool.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "ui/presenters/a_ui_presenter.h"

namespace zq {

class UC_ShowUiPresenter final : public PoolableClass {
 public:
  using FailureHandler = void (*)(const ZqError&);

  template <class M>
  Promise<IAUiPresenter*>& Show(std::shared_ptr<M> pParams, engine::GameObject* pContainer,
                                FailureHandler onFailure) {
    parameters_ = pParams;
    container_ = pContainer;
    auto self = Self<UC_ShowUiPresenter>();
    const uint64_t generation = PoolGeneration();
    auto& load = ObjectPool::Get<UC_LoadAsset>()->LoadAsset<AUiPresenter<M>>(
        pParams->AssetBundleName(), pParams->AssetName(), LoadingAssetType::Synchronous);
    load.OnSuccess([self, generation](const std::shared_ptr<AUiPresenter<M>>& prefab) {
          if (!self->IsServing(generation)) return;
          auto* instance = ObjectPool::Get<AUiPresenter<M>>(*prefab, self->container_.Get(), false);
          auto params = std::dynamic_pointer_cast<M>(self->parameters_);
          if (!instance || !params) {
            self->_promise.ReportFail(
                ZqError(ZqErrorCode::AssetNotFoundInBundle, "The presenter could not be made"));
            return;
          }
          instance->Show(params);
          self->_promise.Fulfill(instance);
        })
        .OnFail([self, generation, onFailure](const ZqError& error) {
          if (!self->IsServing(generation)) return;
          self->_promise.ReportFail(error);
          if (onFailure) onFailure(error);
        })
        .Finally([self] { self->DelayedRecycle(); });
    return _promise;
  }

 private:
  void OnRecycled() override {
    _promise.Reset();
    parameters_.reset();
    container_.Reset();
  }

  std::shared_ptr<AUiPresenterParams> parameters_;
  engine::Ref<engine::GameObject> container_;
  Promise<IAUiPresenter*> _promise;
};

}  // namespace zq
