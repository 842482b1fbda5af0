/*
 * Provides the caches of server data, some bound in the project container together with the
 * readers over them, two registered as builders in UniqueInstanceLocator. Each group is guarded by
 * a check on its cache, so a repeated call adds nothing and a cache bound earlier is kept. In that
 * case the group's reader is not bound here either and has to come from whoever bound the cache.
 */
#include "startup/init/data_caches_installer.h"

#include <memory>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/competitions/r_tours.h"
#include "backend/content/ds_cache_content.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void InstallDataCaches(di::Container& project) {
  if (!project.HasBinding<IDS_Cache_ServerData>()) {
    auto serverData = std::make_shared<DS_Cache_ServerData>();
    project.Bind<IDS_Cache_ServerData>().FromInstance(serverData);
    project.Bind<R_ServerData>().FromInstance(std::make_shared<R_ServerData>(serverData));
    // The callback is handed to CloudScriptCalls and may outlive the container; a shared pointer
    // in it would keep the cache alive. Once the cache is gone, the callback returns 0.
    std::weak_ptr<DS_Cache_ServerData> weak = serverData;
    CloudScriptCalls::SetCompatibleRevisionSource([weak] {
      auto held = weak.lock();
      return held ? held->CompatibleVersionServer() : 0;
    });
  }
  if (!project.HasBinding<DS_Cache_Leagues>()) {
    auto leagues = std::make_shared<DS_Cache_Leagues>();
    project.Bind<DS_Cache_Leagues>().FromInstance(leagues);
    project.Bind<IR_Leagues>().FromInstance(std::make_shared<R_Leagues>(leagues));
  }
  if (!project.HasBinding<DS_Cache_Announcements>()) {
    auto announcements = std::make_shared<DS_Cache_Announcements>();
    project.Bind<DS_Cache_Announcements>().FromInstance(announcements);
    project.Bind<IR_Announcements>().FromInstance(std::make_shared<R_Announcements>(announcements));
  }
  if (!project.HasBinding<DS_CacheAlbum>()) {
    project.Bind<DS_CacheAlbum>().FromInstance(std::make_shared<DS_CacheAlbum>());
  }
  if (!project.HasBinding<DS_Cache_GlobalConfiguration>()) {
    project.Bind<DS_Cache_GlobalConfiguration>().FromInstance(
        std::make_shared<DS_Cache_GlobalConfiguration>());
  }
  // This check asks the locator, not the container, so a call with a new project container leaves
  // a registered builder in place.
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
    UniqueInstanceLocator::RegisterClassBuilder<IDS_Cache_PlayerCurrencies>(
        [] { return std::make_shared<DS_Cache_PlayerCurrencies>(); });
  }
  if (!UniqueInstanceLocator::HasBuilder<DS_Cache_PendingClaims>()) {
    UniqueInstanceLocator::RegisterClassBuilder<DS_Cache_PendingClaims>(
        [] { return std::make_shared<DS_Cache_PendingClaims>(); });
  }
}

}  // namespace zq
