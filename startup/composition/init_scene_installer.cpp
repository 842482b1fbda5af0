/*
 * Binds what the Init scene offers the start-up: a pooled server caller, the legal panel and the
 * crash-reporting and version use cases.
 */
#include "startup/composition/init_scene_installer.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "frame/pool/object_pool.h"
#include "records/startup_records.h"
#include "startup/composition/uc_initialize_app_center.h"
#include "startup/init/uc_get_compatible_version.h"
#include "startup/init/ui_init_legal_panel.h"

namespace zq {

void InitSceneInstaller::InstallBindings(di::Container& scene) {
  using Caller = COM_CallMethodOnServer<Server::GetPlayerCompatibilityVersionRequest,
                                        Server::GetPlayerCompatibilityVersionResponse>;
  // A factory lets its holder take a caller from the pool at each creation instead of keeping one.
  scene.BindFactory<Caller>().FromMethod([](di::Container&) { return ObjectPool::Get<Caller>(); });
  // The legal question on the toolkit's consents-and-terms panel.
  scene.Bind<IInitLegalPanel>().To<UiInitLegalPanel>().AsSingle();
  // Both use cases are made anew per resolve, so no member state carries over, while the legal
  // panel is one shared object.
  scene.Bind<IInitializeAppCenter>().To<UC_InitializeAppCenter>().AsTransient();
  scene.Bind<IUC_GetCompatibleVersion>().To<UC_GetCompatibleVersion>().AsTransient();
}

}  // namespace zq
