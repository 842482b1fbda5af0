// ClaimGraphic: the badge picture itself, a pooled scene component instantiated from a badge
// template under the object that shows it. Set(true) shows it, Set(false) hides it.
#pragma once

#include "frame/pool/poolable_component.h"

namespace zq {

class ClaimGraphic : public PoolableComponent {
 public:
  void Set(bool active);
};

}  // namespace zq
