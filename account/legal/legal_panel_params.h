// The parameters of the legal panels: the privacy-policy panel, the consents panel and the
// consents-and-terms panel (account/legal/legal_panels.h). The panels only collect the player's
// choices and hand them back through OnUserAccept; the caller posts them to the consent
// platform.
//
//   auto params = ObjectPool::Get<LegalConsentsAndTermsPanelParams>();
//   params->Terms = policyHtml;
//   params->Consents = pending;             // shared: the answers are written into it
//   params->ShowAcceptAll = true;
//   params->ForceToAcceptConsent = static_cast<int>(pending->ConsentsList.size()) - 1;
//   params->OnUserAccept = [](std::shared_ptr<Consents> answered) { ... };
//   ui->Show(params);
//
// ForceToAcceptConsent is the index of the one consent that must be checked before the panel
// can be accepted; -1 means none. Recycling clears the showing's data.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/plx/plx_records.h"
#include "ui/presenters/a_ui_presenter_params.h"

namespace zq {

class LegalConditionsPanelParams final : public AUiPresenterParams {
 public:
  LegalConditionsPanelParams()
      : AUiPresenterParams("ui", "LegalConditionsPopup", ELayers::GENERIC_POPUP) {}

  std::optional<LegalCondition> LegalConditionsToAccept;
  std::function<void()> OnUserAccept;

 protected:
  void ResetParams() override {
    LegalConditionsToAccept.reset();
    OnUserAccept = nullptr;
  }
};

class LegalConsentsPanelParams : public AUiPresenterParams {
 public:
  LegalConsentsPanelParams()
      : AUiPresenterParams("ui", "LegalConsentsPopup", ELayers::GENERIC_POPUP) {}

  std::shared_ptr<zq::Consents> Consents;
  // Called with the same Consents, each item's Accepted holding the player's choice.
  std::function<void(std::shared_ptr<zq::Consents>)> OnUserAccept;
  int ForceToAcceptConsent = -1;
  bool ShowAcceptAll = false;

 protected:
  LegalConsentsPanelParams(std::string bundle, std::string asset, ELayers layer)
      : AUiPresenterParams(std::move(bundle), std::move(asset), layer) {}
  void ResetParams() override {
    Consents.reset();
    OnUserAccept = nullptr;
    ForceToAcceptConsent = -1;
    ShowAcceptAll = false;
  }
};

class LegalConsentsAndTermsPanelParams final : public LegalConsentsPanelParams {
 public:
  LegalConsentsAndTermsPanelParams()
      : LegalConsentsPanelParams("ui", "LegalAndTermsConsentsPopup", ELayers::GENERIC_POPUP) {}

  // The privacy policy as HTML, shown above the consents.
  std::string Terms;

 protected:
  void ResetParams() override {
    LegalConsentsPanelParams::ResetParams();
    Terms.clear();
  }
};

}  // namespace zq
