/*
 * Runs the steps that come before Init as a chain of callbacks: settings, then localization, then
 * the device link, then the scene change. Missing tables or a missing or failed device link are
 * logged and do not stop the chain.
 */
#include "startup/pre_init/p_pre_init_scene.h"

#include "backend/user/i_device_link_system.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/storage/uc_player_prefs.h"
#include "platform/engine/resources.h"

namespace zq {
namespace {

// Returns empty tables when the resource is missing or cannot be parsed, so localization is still
// initialised with the saved language.
LocalizationTexts LoadShippedTables(const std::string& path) {
  auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) {
    LoggerUtil::LogWarning(LoggerTags::Default, "No shipped localization tables at {0}", path);
    return {};
  }
  std::string error;
  auto tables = LocalizationTexts::FromJson(asset->Text(), &error);
  if (!tables) {
    LoggerUtil::LogError(LoggerTags::Default, "Shipped localization tables unreadable: {0}", error);
    return {};
  }
  return *tables;
}

// Shared by the three ways the device link step can end: no service, started, or failed.
void LoadInit() {
  UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->LoadScene(EScene::Init);
}

}  // namespace

void P_PreInitScene::Initialize(std::function<void()>) {
  // No completion callback is kept: the Init scene hides the loading screen.
  const std::string tablesPath = _localization;
  // The handler captures a copy of the path and not this, so it does not depend on the scene
  // script still existing when the settings arrive.
  ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
      [tablesPath](const SettingsPreferences& settings) {
        LoggerUtil::Log(LoggerTags::Default, "Settings read: language {0}",
                        EGameLanguagesName(settings.Language));
        UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->Init(
            LoadShippedTables(tablesPath), settings.Language);
        LoggerUtil::Log(LoggerTags::Default, "Localization started");

        // Looked up in the project container, which may be absent; the pointer then stays null and
        // is treated like a missing binding.
        std::shared_ptr<IDeviceLinkSystem> deviceLink;
        if (di::Container* project = Containers::Project()) {
          deviceLink = project->TryResolve<IDeviceLinkSystem>();
        }
        if (!deviceLink) {
          LoggerUtil::LogWarning(LoggerTags::Default, "No device link service bound");
          LoadInit();
          return;
        }
        // Init is requested from the callbacks and not after this call, so the scene does not
        // change before the device link has answered.
        deviceLink->Initialize(
            [] {
              LoggerUtil::Log(LoggerTags::Default, "Device link started");
              LoadInit();
            },
            [] {
              LoggerUtil::LogWarning(LoggerTags::Default, "Device link failed to start");
              LoadInit();
            });
      });
}

}  // namespace zq
