// IWaitingScreen: the waiting-for-server overlay as the server callers drive it (UIManager's
// show and hide). Shows and hides are not counted: one hide hides it. Found through the
// containers; where none is bound, callers skip it.
#pragma once

namespace zq {

class IWaitingScreen {
 public:
  virtual ~IWaitingScreen() = default;
  virtual void ShowWaitingToServerScreen() = 0;
  virtual void HideWaitingToServerScreen() = 0;
};

}  // namespace zq
