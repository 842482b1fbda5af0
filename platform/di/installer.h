// Base of the installers that fill a container: each says in InstallBindings what it binds.
// Installers that need settings take them in their constructor after the container.
//
//   class WebRequestInstaller : public di::Installer {
//    public:
//     WebRequestInstaller(di::Container& c, WebRequestConfig config)
//         : Installer(c), config_(std::move(config)) {}
//     void InstallBindings() override {
//       GetContainer().Bind<IWebRequestSystem>().To<WebRequestSystem>()
//           .WithArguments(config_)
//           .FromMethod([](di::Container& c, const WebRequestConfig& config) { ... })
//           .AsSingle();
//     }
//    private:
//     WebRequestConfig config_;
//   };
//
//   di::Install<WebRequestInstaller>(container, config);   // builds it and runs InstallBindings
#pragma once

#include <utility>

#include "platform/di/container.h"

namespace di {

class Installer {
 public:
  explicit Installer(di::Container& container) : container_(container) {}
  virtual ~Installer() = default;
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  virtual void InstallBindings() = 0;

 protected:
  // The container being installed (named so as not to hide the type in installers).
  di::Container& GetContainer() const { return container_; }

 private:
  di::Container& container_;
};

// Builds an installer of the container with the given settings and runs it.
template <class I, class... Args>
void Install(Container& container, Args&&... args) {
  I installer(container, std::forward<Args>(args)...);
  installer.InstallBindings();
}

}  // namespace di
