// Small stand-ins for the project services whose subsystems are not built yet (the social
// storefront, the account link, local notifications, the tutorial). Each sits behind the
// contract the real service will bind, starts as the real one does (the notification managers
// wait for Initialize), says so in one log line, and otherwise records what it was asked. The
// vendor SDKs beneath them are the platform's own (platform/sdk/). Each stand-in is replaced when
// its own subsystem is built; nothing outside the composition root names them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/user/i_device_link_system.h"
#include "frame/storage/i_local_storage.h"
#include "platform/di/lifecycle.h"
#include "platform/sdk/common/sdk_settings.h"
#include "platform/sdk/social/social_login.h"
#include "startup/init/i_init_services.h"
#include "ui/manager/ui_manager.h"

namespace zq {

class IWebRequestSystem;

// The social storefront login (its real contract comes with the account subsystem).
class IStorefrontSystem {
 public:
  virtual ~IStorefrontSystem() = default;
  virtual bool IsLoggedIn() const = 0;
};

// Over the social login SDK; it only keeps its configuration until the account link asks it to
// log in.
class StandInStorefrontSystem final : public IStorefrontSystem {
 public:
  StandInStorefrontSystem(std::vector<std::string> permissions,
                          std::shared_ptr<sdk::social::ISocialLogin> socialLogin);
  bool IsLoggedIn() const override { return socialLogin_ && socialLogin_->IsLoggedIn(); }
  const std::vector<std::string>& Permissions() const { return permissions_; }

 private:
  std::vector<std::string> permissions_;
  std::shared_ptr<sdk::social::ISocialLogin> socialLogin_;
};

// The account link over the storefront: reads its stored link state when made, never links.
class StandInDeviceLinkPlayFabSystem final : public IDeviceLinkSystem {
 public:
  static constexpr const char* kStorageKey = "STORAGE_FACEBOOK_KEY";

  StandInDeviceLinkPlayFabSystem(std::shared_ptr<ILocalStorage> localStorage,
                                 std::shared_ptr<IStorefrontSystem> storefront,
                                 std::shared_ptr<IWebRequestSystem> webRequestSystem);

  void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) override;
  bool IsTheUserLinkedWithFacebookStorefront() const override { return false; }

 private:
  std::shared_ptr<ILocalStorage> localStorage_;
  std::shared_ptr<IStorefrontSystem> storefront_;
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

// Local notifications of collected gachas and of the energy refill.
class IGachaLocalNotificationManager {
 public:
  virtual ~IGachaLocalNotificationManager() = default;
};
class IEnergyLocalNotificationManager {
 public:
  virtual ~IEnergyLocalNotificationManager() = default;
};

class StandInLocalNotificationManager : public di::IInitializable, public di::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;
  bool Initialized() const { return initialized_; }

 protected:
  explicit StandInLocalNotificationManager(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  bool initialized_ = false;
};

class StandInGachaLocalNotificationManager final : public StandInLocalNotificationManager,
                                                   public IGachaLocalNotificationManager {
 public:
  StandInGachaLocalNotificationManager()
      : StandInLocalNotificationManager("GachaLocalNotificationManager") {}
};

class StandInEnergyLocalNotificationManager final : public StandInLocalNotificationManager,
                                                    public IEnergyLocalNotificationManager {
 public:
  StandInEnergyLocalNotificationManager()
      : StandInLocalNotificationManager("EnergyLocalNotificationManager") {}
};

// What the start-up starts after the bundles: the notification managers above (each once) and
// the app analytics, which only says so.
class StandInInitServices final : public IInitServices {
 public:
  void InitializeLocalNotifications() override;
  void InitializeAppCenter() override;
};

// The tutorial: no chapter ever plays, so the back key is never held back.
class ITutorialManager : public ITutorialPlayingQuery {};

class StandInTutorialManager final : public ITutorialManager {
 public:
  bool IsPlayingTutorialChapter() override { return false; }
};

}  // namespace zq
