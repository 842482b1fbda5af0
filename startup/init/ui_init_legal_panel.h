// UiInitLegalPanel: the start-up's legal question on the UI toolkit's consents-and-terms panel
// ("LegalAndTermsConsentsPopup" of bundle "ui"), shown through the scene's UI manager. The Init
// scene installer binds it once the scene has a UI manager; the templates are known by the time
// the legal step runs, since the bundles step comes first.
//
//   auto panel = std::make_shared<UiInitLegalPanel>();
//   panel->ShowConsentsAndTerms(policyHtml, consents, true, forced, onAccept);
//
// With no UI manager in the scene it falls back to the Init scene's own plain panel, so the
// question is always asked.
#pragma once

#include "startup/init/i_init_legal_panel.h"

namespace zq {

class UiInitLegalPanel final : public IInitLegalPanel {
 public:
  void ShowConsentsAndTerms(const std::string& terms, std::shared_ptr<Consents> consents,
                            bool showAcceptAll, int forceToAcceptConsent,
                            std::function<void(std::shared_ptr<Consents>)> onUserAccept,
                            std::function<void(const ZqError&)> onShowFailed) override;
};

}  // namespace zq
