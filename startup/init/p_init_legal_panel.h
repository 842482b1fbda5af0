// P_InitLegalPanel: the Init scene's own plain legal panel, used while no richer panel is bound
// under IInitLegalPanel: the privacy policy's text (markup left out), one row per consent that
// the player taps to check or uncheck, "Accept all" and "Accept". Accept does nothing until the
// forced consent is checked; both hand the consents back and hide the panel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "startup/init/i_init_legal_panel.h"
#include "ui/buttons/common_button.h"

namespace zq {

class P_InitLegalPanel : public engine::Component, public IInitLegalPanel {
 public:
  static constexpr size_t kMaxRows = 6;

  // The panel's objects under `parent` ("LegalPanel": "LegalConsent0".., "LegalAcceptAll",
  // "LegalAccept"), hidden.
  static P_InitLegalPanel* Create(engine::GameObject* parent);

  void ShowConsentsAndTerms(const std::string& terms, std::shared_ptr<Consents> consents,
                            bool showAcceptAll, int forceToAcceptConsent,
                            std::function<void(std::shared_ptr<Consents>)> onUserAccept,
                            std::function<void(const ZqError&)> onShowFailed) override;
  bool IsShown() const { return GetGameObject().ActiveSelf(); }
  // Whether Accept would accept now (the forced consent is checked).
  bool CanAccept() const;

  // The text of a policy document without its markup, at most `maxChars` bytes (cut at a
  // character boundary).
  static std::string PlainText(const std::string& html, size_t maxChars);

  engine::Ref<engine::Label> terms;
  std::vector<engine::Ref<CommonButton>> rows;
  engine::Ref<CommonButton> acceptAllButton;
  engine::Ref<CommonButton> acceptButton;

 private:
  void Refresh();
  void Toggle(size_t index);
  void Accept(bool all);

  std::shared_ptr<Consents> consents_;
  int forced_ = -1;
  std::function<void(std::shared_ptr<Consents>)> onUserAccept_;
};

}  // namespace zq
