// The gacha screens' part of the Home scene: the prize-wheel screen as the gacha use cases'
// output port (IShowRouletteScreen), and the screens' component names for their templates.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallGachaScreensBindings(di::Container& scene);
void RegisterGachaScreenComponents();

}  // namespace zq
