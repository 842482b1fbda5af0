// P_ConnectionIssueScreen: the blocking screen shown while the web request system retries a
// request after a network error, and its popup once the retries are used up. The popup's only
// button restarts the game; while it shows, further ManageConnectionIssue calls change nothing.
// Instance() is the live screen (null once its object is destroyed, by a restart say).
//
// UiConnectionIssueOverlay is what the web request system holds: it forwards to the live screen
// and to a fallback (the headless client's, which logs and may end the run). The popup goes to
// the screen when one lives and `popupOnScreen` is set; otherwise to the fallback.
#pragma once

#include <memory>

#include "backend/transport/i_connection_issue_overlay.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "ui/connection/p_connection_issue_popup.h"

namespace zq {

class P_ConnectionIssueScreen : public engine::Component, public IConnectionIssueOverlay {
 public:
  static void DescribeFields(engine::FieldList<P_ConnectionIssueScreen>& f) {
    f.Add("_issuePopup", &P_ConnectionIssueScreen::_issuePopup);
  }

  static P_ConnectionIssueScreen* Instance() { return instance_.Get(); }
  // The screen and its popup, laid out at 1080 x 1920 on a canvas of their own above the rest,
  // under `parent`.
  static P_ConnectionIssueScreen* Create(engine::GameObject* parent);

  void ManageConnectionIssue(bool hasIssue) override;
  void ShowConnectionErrorPopUp() override;
  bool IsShowingPopUp() const { return _showingPopUp; }

  engine::Ref<P_ConnectionIssuePopup> _issuePopup;

 protected:
  void Awake() override;

 private:
  void OnPopupButton();

  bool _showingPopUp = false;
  static inline engine::Ref<P_ConnectionIssueScreen> instance_;
};

class UiConnectionIssueOverlay final : public IConnectionIssueOverlay {
 public:
  UiConnectionIssueOverlay(std::shared_ptr<IConnectionIssueOverlay> fallback, bool popupOnScreen)
      : fallback_(std::move(fallback)), popupOnScreen_(popupOnScreen) {}

  void ManageConnectionIssue(bool hasIssue) override;
  void ShowConnectionErrorPopUp() override;

 private:
  std::shared_ptr<IConnectionIssueOverlay> fallback_;
  bool popupOnScreen_;
};

}  // namespace zq
