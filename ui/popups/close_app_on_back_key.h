// CloseAppOnBackKey: the Home scene's answer to GoBackHomeSignal (the back key with nothing
// open): the two-button leave-the-game popup, shown through IUC_ShowWindow. Its first button asks
// the application to quit (GeneralUtils::QuitApp); its second, the close button and the back key
// only close it.
//
//   CloseAppOnBackKey closeApp(*sceneContainer);   // lives as long as the Home scene
//
// It subscribes on the container's signal bus and resolves the show use case there at each
// signal; a container without a bus subscribes nothing (logged), one without IUC_ShowWindow logs
// the press and shows nothing.
#pragma once

#include <memory>

#include "platform/di/container.h"
#include "platform/di/signal_bus.h"

namespace zq {

class CloseAppOnBackKey {
 public:
  explicit CloseAppOnBackKey(di::Container& sceneContainer);
  ~CloseAppOnBackKey();
  CloseAppOnBackKey(const CloseAppOnBackKey&) = delete;
  CloseAppOnBackKey& operator=(const CloseAppOnBackKey&) = delete;

  void OnGoBackHome();

 private:
  di::Container& container_;
  std::shared_ptr<di::SignalBus> bus_;
  di::SignalSubscription subscription_;
};

}  // namespace zq
