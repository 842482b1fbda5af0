#include "screens/collection/collection_bindings.h"

#include <memory>

#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/component_registry.h"
#include "screens/collection/p_language_popup.h"
#include "screens/collection/p_set_name_popup.h"
#include "screens/collection/p_settings_popup.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/profile_popups.h"
#include "ui/widgets/input_field.h"

namespace zq {

namespace {

class ProfilePopups final : public IShowSetNamePopup, public IShowSettingsPopup {
 public:
  void ShowSetName(std::function<void(const std::string&)> onDisplayNameUpdated) override {
    UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
    if (ui == nullptr) return;
    auto params = ObjectPool::Get<SetNamePopupParams>();
    params->OnDisplayNameUpdated = std::move(onDisplayNameUpdated);
    ui->Show(params);
  }
  void ShowSettings() override {
    if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
      ui->Show(ObjectPool::Get<SettingsPopupParams>());
    }
  }
};

}  // namespace

void InstallCollectionScreensBindings(di::Container& scene) {
  auto popups = std::make_shared<ProfilePopups>();
  scene.Bind<IShowSetNamePopup>().FromInstance(popups);
  scene.Bind<IShowSettingsPopup>().FromInstance(popups);
}

void RegisterCollectionComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  if (registry.Find("P_SetNamePopup") != nullptr) return;
  if (registry.Find("InputField") == nullptr) registry.Register<InputField>("InputField");
  registry.Register<P_SetNamePopup>("P_SetNamePopup");
  registry.Register<SwitchButton>("SwitchButton");
  registry.Register<P_SettingsPopup>("P_SettingsPopup");
  registry.Register<LanguageButton>("LanguageButton");
  registry.Register<P_LanguagePopup>("P_LanguagePopup");
}

}  // namespace zq
