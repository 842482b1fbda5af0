// StorePrefabsInstanceHelper: the two templates of the real-money pack view, the standard one
// ("ShopItem") and the offer one ("ShopItemOffer"), both of bundle "shop", and the instances
// made from them. Created by the in-app purchase system, whose initialisation waits for it.
//
//   helper.Initialize([] { ... });            // loads both templates again, then calls back
//                                             // (not IsInitialized until then)
//   AP_BaseCurrencyPack* view = helper.Create(item, parent);   // the offer one for an offer
//
// A template that cannot be loaded is logged and leaves its helper without a template: the
// initialisation still ends (the purchases do not wait on a view), and Create then answers
// nullptr with a log line.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/game_object.h"
#include "store/stores/ap_base_currency_pack.h"

namespace zq {

class StorePrefabsInstanceHelper {
 public:
  static constexpr const char* kBundle = "shop";
  static constexpr const char* kStandardTemplate = "ShopItem";
  static constexpr const char* kOfferTemplate = "ShopItemOffer";

  // Loads one template: calls back once with it, or with nullptr when it cannot be loaded.
  using TemplateLoader =
      std::function<void(const std::string& bundle, const std::string& name,
                         std::function<void(std::shared_ptr<AP_BaseCurrencyPack>)> loaded)>;

  // Makes the pack view's component known to templates (done by the constructor too).
  static void RegisterComponents();

  // Without a loader, templates come from the asset bundles (UC_LoadAsset).
  explicit StorePrefabsInstanceHelper(TemplateLoader loader = nullptr);
  ~StorePrefabsInstanceHelper();
  StorePrefabsInstanceHelper(const StorePrefabsInstanceHelper&) = delete;
  StorePrefabsInstanceHelper& operator=(const StorePrefabsInstanceHelper&) = delete;

  bool IsInitialized() const { return isInitialized_; }
  PrefabPoolHelper<AP_BaseCurrencyPack>& AdHocStandard() { return *adHocStandard_; }
  PrefabPoolHelper<AP_BaseCurrencyPack>& AdHocOffer() { return *adHocOffer_; }

  void Initialize(std::function<void()> callback);
  // A new view of the item under `parent`, given the item; nullptr without a template.
  AP_BaseCurrencyPack* Create(const std::shared_ptr<IPurchasableStoreItem>& item,
                              engine::GameObject* parent);

 private:
  void Load(const char* name, PrefabPoolHelper<AP_BaseCurrencyPack>& helper,
            std::shared_ptr<AP_BaseCurrencyPack>& kept, std::function<void()> then);

  TemplateLoader loader_;
  std::shared_ptr<PrefabPoolHelper<AP_BaseCurrencyPack>> adHocStandard_;
  std::shared_ptr<PrefabPoolHelper<AP_BaseCurrencyPack>> adHocOffer_;
  // The loaded templates, kept alive while instances are made from them.
  std::shared_ptr<AP_BaseCurrencyPack> standardTemplate_;
  std::shared_ptr<AP_BaseCurrencyPack> offerTemplate_;
  bool isInitialized_ = false;
  uint64_t load_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
