// The waiting-for-server overlay as the consent-platform systems show and hide it: the bound
// IWaitingScreen, or nothing where none is bound.
#pragma once

namespace zq::plx_waiting {

void Show();
void Hide();

}  // namespace zq::plx_waiting
