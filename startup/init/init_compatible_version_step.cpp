/*
 * Asks for the compatible versions through the bound IUC_GetCompatibleVersion, or through a new
 * UC_GetCompatibleVersion when there is none, and passes the outcome on as the step's answer.
 */
#include "startup/init/init_compatible_version_step.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "startup/init/p_init_scene.h"
#include "startup/init/uc_get_compatible_version.h"

namespace zq {

void InitCompatibleVersionStep::Run(InitStepResult result) {
  if (P_InitScene* scene = P_InitScene::Current()) scene->SetStatus("loading_getInitialData");
  LoggerUtil::Log(LoggerTags::Server, "Asking for the compatible versions");
  std::shared_ptr<IUC_GetCompatibleVersion> versions =
      Containers::TryResolve<IUC_GetCompatibleVersion>();
  // A missing binding is no error here, unlike in the consent-login and legal steps, which report
  // one.
  if (!versions) versions = std::make_shared<UC_GetCompatibleVersion>();
  // The start-up's own failure path: its init error popup offers the retry.
  versions->GetCompatibleVersion([result] { result.Continue(); },
                                 [result](const ZqError& error) { result.Fail(error); });
}

}  // namespace zq
