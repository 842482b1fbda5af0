#include "startup/composition/init_scene_installer.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/records/startup_records.h"
#include "frame/pool/object_pool.h"

namespace zq {

void InitSceneInstaller::InstallBindings(di::Container& scene) {
  using Caller = COM_CallMethodOnServer<Server::GetPlayerCompatibilityVersionRequest,
                                        Server::GetPlayerCompatibilityVersionResponse>;
  scene.BindFactory<Caller>().FromMethod([](di::Container&) { return ObjectPool::Get<Caller>(); });
}

}  // namespace zq
