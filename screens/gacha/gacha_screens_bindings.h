// The gacha screens' part of the Home scene: the prize-wheel screen and the boxed gacha panel as
// the gacha use cases' output ports (IShowRouletteScreen, IShowBoxedGachaPanel), the match
// rewards' boxed gacha (IOpenMatchBoxedGacha), the end of a box (IUC_EndBoxedGacha), and the
// screens' component names for their templates.
#pragma once

#include "platform/di/container.h"

namespace zq {

void InstallGachaScreensBindings(di::Container& scene);
void RegisterGachaScreenComponents();

}  // namespace zq
