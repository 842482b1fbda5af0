// RegisterShopComponents puts the shop's component types into the engine's registry, so that
// their templates can be read; the start-up calls it once, beside the home screens'.
#pragma once

namespace zq {

void RegisterShopComponents();

}  // namespace zq
