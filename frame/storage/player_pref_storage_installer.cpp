/*
 * Maps the ILocalStorage interface to one PlayerPrefLocalStorage shared by everything the
 * container resolves.
 */
#include "frame/storage/player_pref_storage_installer.h"

#include "frame/storage/player_pref_local_storage.h"

namespace zq {

void PlayerPrefStorageInstaller::InstallBindings() {
  GetContainer().Bind<ILocalStorage>().To<PlayerPrefLocalStorage>().AsSingle();
}

}  // namespace zq
