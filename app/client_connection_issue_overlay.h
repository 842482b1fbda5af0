// zq::ClientConnectionIssueOverlay: the connection-issue screen of the running client. It logs
// as LoggingConnectionIssueOverlay does and, when the connection-error popup opens (the backend
// could not be reached after every retry), tells the app, which ends the run with its
// connection-error exit code: headless, nobody is there to press the popup's button.
#pragma once

#include <functional>
#include <utility>

#include "backend/transport/logging_connection_issue_overlay.h"

namespace zq {

class ClientConnectionIssueOverlay final : public IConnectionIssueOverlay {
 public:
  explicit ClientConnectionIssueOverlay(std::function<void()> onConnectionError)
      : onConnectionError_(std::move(onConnectionError)) {}

  void ManageConnectionIssue(bool hasIssue) override { logging_.ManageConnectionIssue(hasIssue); }
  void ShowConnectionErrorPopUp() override {
    logging_.ShowConnectionErrorPopUp();
    if (onConnectionError_) onConnectionError_();
  }

 private:
  LoggingConnectionIssueOverlay logging_;
  std::function<void()> onConnectionError_;
};

}  // namespace zq
