// ProjectContextInstaller: the composition root. It fills the project container, the one that
// lives for the whole run across every scene change and in-app restart, in a fixed order:
// it stores the container in Containers first, runs the global installers and its own binding
// groups (general services, storage, notifications, localization, tutorial, the log switch, the
// web request system, analytics, audio, the account link, signals, data sources, use cases,
// helpers, the JSON serializer, store packs), and registers the start-up builders of the
// unique-instance locator and the object pool, once per process.
//
//   zq::ProjectContextSettings settings;
//   settings.installWebRequestSystem = [&](di::Container& c) { InstallBackend(c); };
//   std::shared_ptr<di::Container> project = zq::ProjectContextInstaller::Build(settings);
//
// Build installs and then finishes the container: the non-lazy services (the five analytics
// reporters, the storefront and the account link) are made and the initialisable ones (the two
// notification managers) initialised, in binding order. The vendor SDKs are the platform's
// stand-ins (platform/sdk/), each bound single behind its interface and started with its keys
// from the SDK settings. Groups of subsystems with nothing to bind yet say so where they run. Scene
// services are bound by the scene installers (scene_installers.h), in child containers of this one.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "economy/claims/claim_manager.h"
#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/sdk/common/sdk_settings.h"

namespace zq {

struct ProjectContextSettings {
  // Binds IWebRequestSystem (and the backend connection beneath it) in the container; without
  // it the web request system is left unbound (tests of the container alone).
  std::function<void(di::Container&)> installWebRequestSystem;
  // Whether the log switch turns the engine's own log output off. A headless run keeps it: its
  // log is the only account of what it did.
  bool switchEngineLogOff = true;
  // The vendor SDKs' keys and identifiers. Absent, they are read from the built-in resource
  // "Settings/SdkSettings"; a missing or malformed one is logged and leaves every key empty, so
  // the SDKs refuse to start.
  std::optional<sdk::SdkSettings> sdkSettings;
  // The claim groups (group id to the badges leading to it). Absent, they are read from the
  // built-in resource "Settings/ClaimGroupsConfig"; a missing or malformed one is logged and
  // leaves no group.
  std::optional<ClaimPaths> claimPaths;
  // Loads a claim badge template from its bundle; without one no badge template loads (each
  // request says so in the log).
  ClaimManager::ClaimGraphicLoader claimGraphicLoader;
};

class ProjectContextInstaller final : public di::Installer {
 public:
  ProjectContextInstaller(std::shared_ptr<di::Container> container,
                          ProjectContextSettings settings);

  // The steps, in order.
  void InstallBindings() override;

  // A new project container, installed (and stored in Containers) and finished.
  static std::shared_ptr<di::Container> Build(ProjectContextSettings settings = {});

  // Teardown: disposes what the container must dispose and unbinds everything.
  void Teardown();

 private:
  void InstallGeneral();
  void InstallClaims();
  void InstallLocalNotifications();
  void InstallLocalization();
  void InstallTutorial();
  void InstallMonetization();
  void InstallStoreService();
  void InstallAuthentication();
  void InstallAnalytics();
  void InstallDeviceLink();
  void InstallSignals();
  void InstallDataSources();
  void InstallUseCases();
  void InstallJsonSerializer();
  void InstallStorePacks();
  void InstallAppCenter();

  std::shared_ptr<di::Container> container_;
  ProjectContextSettings settings_;
  // The SDK settings the steps use: the given ones or the resource's.
  sdk::SdkSettings sdk_;
};

}  // namespace zq
