/*
 * Fetches the pending legal conditions, then the pending consents, and brings both to the player
 * in one panel. Run chains the two requests, ShowPanel adds a confirmation item to its own copy of
 * the consents, and AcceptConsents takes that item off again and posts the rest. These two must
 * stay in step: the item has to be added last and still be last in what the panel hands back, or a
 * real consent would be dropped. Failures go to InitUtils::ConsentPlatformError together with the
 * result.
 */
#include "startup/init/init_legal_step.h"

#include <memory>
#include <string>

#include "account/plx/i_legal_conditions_system.h"
#include "account/plx/i_legal_consents_system.h"
#include "base/time.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "startup/init/i_init_legal_panel.h"
#include "startup/init/init_utils.h"
#include "startup/init/p_init_legal_panel.h"
#include "startup/init/p_init_scene.h"

namespace zq {

namespace {

void AcceptConsents(const std::shared_ptr<Consents>& answered, InitStepResult result) {
  auto consentsSystem = Containers::TryResolve<ILegalConsentsSystem>();
  if (!consentsSystem || !answered) {
    InitUtils::ConsentPlatformError("no consents system is bound", result);
    return;
  }
  // The last item is the panel's own confirmation, not one of the platform's consents.
  if (!answered->ConsentsList.empty()) answered->ConsentsList.pop_back();
  // With two pending consents the panel hands back three items, and two are left to post here.
  consentsSystem->AcceptConsents(
      *answered,
      [result] {
        LoggerUtil::Log(LoggerTags::Default, "Legal: the player's answers are recorded");
        result.Continue();
      },
      [result](const std::string& error) {
        InitUtils::ConsentPlatformError("the answers could not be posted: " + error, result);
      });
}

void ShowPanel(const std::string& terms, const Consents& pending, InitStepResult result) {
  P_InitScene* scene = P_InitScene::Current();
  // A copy on the heap, because the pending consents are only lent for this call while the panel
  // keeps its list until the player answers. It also keeps the extra item out of the list that was
  // passed in.
  auto consents = std::make_shared<Consents>(pending);
  // Without a scene there is nothing to localize with, so the text key itself becomes the label.
  const std::string confirmation = scene
                                       ? scene->Localized("legal_confirmation_popup_last_consents")
                                       : "legal_confirmation_popup_last_consents";
  // Starts as not accepted, so that the player has to check it; an item accepted from the start
  // would make the forced confirmation meaningless.
  consents->ConsentsList.push_back(std::make_shared<Consent>(
      "", confirmation, std::chrono::time_point_cast<base::Milliseconds>(base::UtcNow()),
      Consent::State::NotAccepted));
  // Index of the item just added: two pending consents make a list of three, and forced is 2. It
  // has to be computed after push_back.
  const int forced = static_cast<int>(consents->ConsentsList.size()) - 1;
  auto onAccept = [result](std::shared_ptr<Consents> answered) {
    AcceptConsents(answered, result);
  };
  LoggerUtil::Log(LoggerTags::Default, "Legal: {0} consents to answer{1}",
                  pending.ConsentsList.size(), terms.empty() ? "" : ", with the privacy policy");
  auto onShowFailed = [result](const ZqError& error) {
    InitUtils::ConsentPlatformError("the legal panel could not be shown: " + error.ToString(),
                                    result);
  };
  // Both panels get the same arguments and callbacks, so a change to one call must be made to the
  // other as well.
  if (auto panel = Containers::TryResolve<IInitLegalPanel>()) {
    panel->ShowConsentsAndTerms(terms, consents, true, forced, onAccept, onShowFailed);
  } else if (scene && scene->legalPanel) {
    scene->legalPanel->ShowConsentsAndTerms(terms, consents, true, forced, onAccept, onShowFailed);
  } else {
    InitUtils::ConsentPlatformError("no legal panel to show the consents", result);
  }
}

}  // namespace

void InitLegalStep::Run(InitStepResult result) {
  auto conditions = Containers::TryResolve<ILegalConditionsSystem>();
  auto consents = Containers::TryResolve<ILegalConsentsSystem>();
  if (!conditions || !consents) {
    InitUtils::ConsentPlatformError("no legal systems are bound", result);
    return;
  }
  // The requests run one after the other because the panel needs both results at once. The
  // consents system is captured for the second request, which is made only when the first has
  // answered.
  conditions->GetPendingLegalConditionsToAccept(
      [result, consents](const LegalConditionsToAccept& pending) {
        // The legal condition may be null when no policy is pending; the empty text then stands
        // for that, both in the log and for the panel.
        const std::string terms =
            pending.LegalCondition ? pending.LegalCondition->HtmlFile : std::string();
        consents->GetPendingConsentsToAccept(
            [result, terms](const Consents& pendingConsents) {
              if (pendingConsents.ConsentsList.empty()) {
                LoggerUtil::Log(LoggerTags::Default, "Legal: nothing to accept");
                result.Continue();
                return;
              }
              ShowPanel(terms, pendingConsents, result);
            },
            [result](const std::string& error) {
              InitUtils::ConsentPlatformError("pending consents: " + error, result);
            });
      },
      [result](const std::string& error) {
        InitUtils::ConsentPlatformError("pending privacy policy: " + error, result);
      });
}

}  // namespace zq
