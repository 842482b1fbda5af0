// IConnectionIssueOverlay: the blocking screen the web request system shows while it retries a
// request after a network failure, and the connection-error popup it opens when the retries are
// used up (whose only button restarts the game). The UI toolkit's connection-issue screen
// implements it; until it exists, LoggingConnectionIssueOverlay stands in.
#pragma once

namespace zq {

class IConnectionIssueOverlay {
 public:
  virtual ~IConnectionIssueOverlay() = default;

  // Shown (true) before each retry; hidden (false) when any request settles. While the popup
  // shows, calls change nothing.
  virtual void ManageConnectionIssue(bool hasIssue) = 0;
  // The request could not be sent after its last retry.
  virtual void ShowConnectionErrorPopUp() = 0;
};

}  // namespace zq
