/*
 * Puts the consents and terms to the player through the scene's UI manager, or through the Init
 * scene's own panel when there is no manager. Either way the caller's callbacks travel with the
 * question, so the answer goes straight back to the caller.
 */
#include "startup/init/ui_init_legal_panel.h"

#include <utility>

#include "account/legal/legal_panel_params.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "startup/init/p_init_legal_panel.h"
#include "startup/init/p_init_scene.h"
#include "ui/manager/ui_manager.h"

namespace zq {

void UiInitLegalPanel::ShowConsentsAndTerms(
    const std::string& terms, std::shared_ptr<Consents> consents, bool showAcceptAll,
    int forceToAcceptConsent, std::function<void(std::shared_ptr<Consents>)> onUserAccept,
    std::function<void(const ZqError&)> onShowFailed) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (ui == nullptr) {
    // Both the scene and its panel can be missing; then nothing can be shown and the caller is
    // told through onShowFailed, if it gave one.
    if (P_InitScene* scene = P_InitScene::Current(); scene && scene->legalPanel) {
      scene->legalPanel->ShowConsentsAndTerms(terms, std::move(consents), showAcceptAll,
                                              forceToAcceptConsent, std::move(onUserAccept),
                                              std::move(onShowFailed));
    } else if (onShowFailed) {
      onShowFailed(ZqError(ZqErrorCode::Unknown, "there is no UI manager nor Init scene panel"));
    }
    return;
  }
  // The parameters carry the accept callback to the panel. onShowFailed stays out of them and is
  // attached to the promise that Show returns.
  auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
  params->Terms = terms;
  params->Consents = std::move(consents);
  params->ShowAcceptAll = showAcceptAll;
  params->ForceToAcceptConsent = forceToAcceptConsent;
  params->OnUserAccept = std::move(onUserAccept);
  // The panel's promise fails when its template cannot be made; the error popup the UI manager
  // shows then is not the start-up's answer, so the step hears of it too.
  ui->Show(params).OnFail([onShowFailed = std::move(onShowFailed)](const ZqError& error) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "Legal: the consents panel could not be shown: " + error.ToString());
    if (onShowFailed) onShowFailed(error);
  });
}

}  // namespace zq
