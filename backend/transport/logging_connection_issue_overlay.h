// LoggingConnectionIssueOverlay: the stand-in for the connection-issue screen until the UI
// toolkit builds it. It logs under the Server tag when the screen would show or hide and when
// the popup would open, and runs the popup's button callback (the restart) when told to press
// it.
#pragma once

#include <functional>

#include "backend/transport/i_connection_issue_overlay.h"

namespace zq {

class LoggingConnectionIssueOverlay final : public IConnectionIssueOverlay {
 public:
  // `onRestart` is what the popup's button does.
  explicit LoggingConnectionIssueOverlay(std::function<void()> onRestart = {})
      : onRestart_(std::move(onRestart)) {}

  void ManageConnectionIssue(bool hasIssue) override;
  void ShowConnectionErrorPopUp() override;

  bool IsShowing() const { return showing_; }
  bool IsPopUpShowing() const { return showingPopUp_; }
  // The popup's only button: hides the screen and restarts.
  void PressPopUpButton();

 private:
  std::function<void()> onRestart_;
  bool showing_ = false;
  bool showingPopUp_ = false;
};

}  // namespace zq
