// P_FxPoolable: marks an effect template handed out by the object pool; it adds nothing to the
// pooled component. P_ConfettiLauncher: the confetti template's marker, without behaviour.
#pragma once

#include "frame/pool/poolable_component.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"

namespace zq {

class P_FxPoolable : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_FxPoolable>&) {}
};

class P_ConfettiLauncher : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_ConfettiLauncher>&) {}
};

}  // namespace zq
