// APremiumGachaView: the premium gacha card of the market as the use cases see it: a pooled
// component of a card template that binds itself to its view model. The gacha screens give the
// concrete view.
#pragma once

#include <memory>

#include "economy/gacha/premium_gacha_view_model.h"
#include "frame/pool/poolable_component.h"

namespace zq {

class APremiumGachaView : public PoolableComponent {
 public:
  virtual void Init(std::shared_ptr<PremiumGachaViewModel> model) = 0;
};

}  // namespace zq
