/*
 * Loads the standard template, then the offer one, and hands each to its own pool helper, from
 * which Create takes instances. Each Initialize raises a load number that its loader answers
 * carry, so answers of an earlier Initialize are dropped together with their callback. Loader
 * answers also check a weak reference to alive_ before they touch the helper.
 */
#include "store/stores/store_prefabs_instance_helper.h"

#include <typeindex>
#include <utility>

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"

namespace zq {

namespace {

void LoadFromBundles(const std::string& bundle, const std::string& name,
                     std::function<void(std::shared_ptr<AP_BaseCurrencyPack>)> loaded) {
  // The success and the failure handler both need the callback, and a moved function can go to
  // only one of them, so they share it.
  auto shared = std::make_shared<std::function<void(std::shared_ptr<AP_BaseCurrencyPack>)>>(
      std::move(loaded));
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<AP_BaseCurrencyPack>(bundle, name, LoadingAssetType::Synchronous)
      .OnSuccess([shared](const std::shared_ptr<AP_BaseCurrencyPack>& view) { (*shared)(view); })
      .OnFail([shared, name](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Shop, "The pack view {0} cannot be loaded: {1}", name,
                             error.ToString());
        (*shared)(nullptr);
      });
}

}  // namespace

void StorePrefabsInstanceHelper::RegisterComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // The registry is global and every constructor comes through here, so a component that is
  // already registered is left alone.
  if (registry.Find(std::type_index(typeid(AP_BaseCurrencyPack))) == nullptr) {
    registry.Register<AP_BaseCurrencyPack>("AP_BaseCurrencyPack");
  }
}

StorePrefabsInstanceHelper::StorePrefabsInstanceHelper(TemplateLoader loader)
    : loader_(loader ? std::move(loader) : TemplateLoader(&LoadFromBundles)),
      adHocStandard_(std::make_shared<PrefabPoolHelper<AP_BaseCurrencyPack>>()),
      adHocOffer_(std::make_shared<PrefabPoolHelper<AP_BaseCurrencyPack>>()) {
  RegisterComponents();
}

StorePrefabsInstanceHelper::~StorePrefabsInstanceHelper() {
  // Instances go back while the templates they were made from are still held; the members are
  // destroyed only after this body.
  adHocStandard_->RecycleAllInstances();
  adHocOffer_->RecycleAllInstances();
}

void StorePrefabsInstanceHelper::Load(const char* name,
                                      PrefabPoolHelper<AP_BaseCurrencyPack>& helper,
                                      std::shared_ptr<AP_BaseCurrencyPack>& kept,
                                      std::function<void()> then) {
  // Captured by value: if Initialize runs twice before the loader answers, the first answer
  // carries 1 while load_ is 2, and it is ignored.
  const uint64_t load = load_;
  loader_(kBundle, name,
          [this, alive = std::weak_ptr<char>(alive_), load, name, &helper, &kept,
           then = std::move(then)](std::shared_ptr<AP_BaseCurrencyPack> view) {
            // A later Initialize, or the helper's end, makes this answer stale.
            if (!alive.lock() || load != load_) return;
            kept = std::move(view);
            // The template is stored first because the pool helper gets only a raw pointer. A
            // failed load registers null, which replaces the template of an earlier load.
            helper.RegisterPrefab(kept.get());
            if (!kept) {
              LoggerUtil::LogError(LoggerTags::Shop, "No pack view template {0}", name);
            }
            then();
          });
}

void StorePrefabsInstanceHelper::Initialize(std::function<void()> callback) {
  // Initialised again once both loads of this call have answered.
  ++load_;
  isInitialized_ = false;
  Load(kStandardTemplate, *adHocStandard_, standardTemplate_,
       [this, callback = std::move(callback)]() mutable {
         // The offer template is requested only after the standard one has answered, so the
         // innermost callback marks the end of both loads, failed ones included.
         Load(kOfferTemplate, *adHocOffer_, offerTemplate_, [this, callback = std::move(callback)] {
           isInitialized_ = true;
           if (callback) callback();
         });
       });
}

AP_BaseCurrencyPack* StorePrefabsInstanceHelper::Create(
    const std::shared_ptr<IPurchasableStoreItem>& item, engine::GameObject* parent) {
  if (!item) return nullptr;
  PrefabPoolHelper<AP_BaseCurrencyPack>& helper = item->IsOffer() ? *adHocOffer_ : *adHocStandard_;
  AP_BaseCurrencyPack* view = helper.GetNewInstance(parent, false);
  if (!view) {
    LoggerUtil::LogError(LoggerTags::Shop, "No pack view to show {0} with", item->Id());
    return nullptr;
  }
  view->SetInfo(item);
  return view;
}

}  // namespace zq
