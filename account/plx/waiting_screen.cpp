/*
 * Forwards show and hide requests to the overlay, which is resolved anew on each call, so no
 * pointer is kept between them.
 */
#include "account/plx/waiting_screen.h"

#include "backend/cloudscript/i_waiting_screen.h"
#include "frame/locator/containers.h"

namespace zq::plx_waiting {

void Show() {
  if (auto screen = Containers::TryResolve<IWaitingScreen>()) screen->ShowWaitingToServerScreen();
}

void Hide() {
  if (auto screen = Containers::TryResolve<IWaitingScreen>()) screen->HideWaitingToServerScreen();
}

}  // namespace zq::plx_waiting
