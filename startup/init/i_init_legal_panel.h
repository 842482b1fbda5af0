// IInitLegalPanel: how the start-up shows the pending privacy policy together with the pending
// consents and gets the player's answers back. The UI toolkit's consents-and-terms panel is
// bound under this contract in the project container when it is there; without a binding the
// Init scene's own plain panel (P_InitLegalPanel) is used.
//
// `consents` is shared: the panel writes each item's Accepted and hands the same object to
// `onUserAccept`. `forceToAcceptConsent` is the index of the item that must be checked before
// the panel accepts (-1: none). `onShowFailed` is called when the panel cannot be shown (its
// template did not load, no panel to show it on): the start-up must not wait for an answer that
// cannot come.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/plx/plx_records.h"
#include "frame/errors/zq_error.h"

namespace zq {

class IInitLegalPanel {
 public:
  virtual ~IInitLegalPanel() = default;
  virtual void ShowConsentsAndTerms(const std::string& terms, std::shared_ptr<Consents> consents,
                                    bool showAcceptAll, int forceToAcceptConsent,
                                    std::function<void(std::shared_ptr<Consents>)> onUserAccept,
                                    std::function<void(const ZqError&)> onShowFailed) = 0;
};

}  // namespace zq
