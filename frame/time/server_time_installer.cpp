/*
 * Registers a clock builder with the locator, then makes the container ask the locator, so both
 * routes lead to one clock.
 */
#include "frame/time/server_time_installer.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/time/server_time_system.h"

namespace zq {

void ServerTimeInstaller::InstallBindings() {
  // A builder registered earlier wins and is left in place.
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    UniqueInstanceLocator::RegisterClassBuilder<IServerTimeSystem>(
        [] { return std::make_shared<ServerTimeSystem>(); });
  }
  GetContainer()
      .Bind<IServerTimeSystem>()
      .FromMethod([](di::Container&) {
        return UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>();
      })
      .AsTransient();
}

}  // namespace zq
