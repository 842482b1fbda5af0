/*
 * Turns overlay calls into log lines, using two flags to drop repeated states and to freeze the
 * screen state while the popup is up.
 */
#include "backend/transport/logging_connection_issue_overlay.h"

#include "frame/logging/logger_util.h"

namespace zq {

void LoggingConnectionIssueOverlay::ManageConnectionIssue(bool hasIssue) {
  if (showingPopUp_ || showing_ == hasIssue) return;
  showing_ = hasIssue;
  LoggerUtil::Log(LoggerTags::Server,
                  hasIssue ? "Connection issue: retrying" : "Connection issue: resolved");
}

void LoggingConnectionIssueOverlay::ShowConnectionErrorPopUp() {
  showingPopUp_ = true;
  LoggerUtil::LogWarning(LoggerTags::Server, "Connection error: the game will restart");
}

void LoggingConnectionIssueOverlay::PressPopUpButton() {
  if (!showingPopUp_) return;
  // Cleared first, since ManageConnectionIssue returns early while the popup flag is set.
  showingPopUp_ = false;
  ManageConnectionIssue(false);
  if (onRestart_) onRestart_();
}

}  // namespace zq
