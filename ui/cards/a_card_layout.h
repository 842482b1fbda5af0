// ACardLayout: the base of the card layouts, pooled components taken from the card templates.
#pragma once

#include "frame/pool/poolable_component.h"

namespace zq {

class ACardLayout : public PoolableComponent {};

}  // namespace zq
