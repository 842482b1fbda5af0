// The market's wiring: its component types for the templates, and the premium gacha cards'
// output port in the home scene's container.
#pragma once

#include "platform/di/container.h"

namespace zq {

void RegisterMarketComponents();
void InstallMarketBindings(di::Container& scene);

}  // namespace zq
