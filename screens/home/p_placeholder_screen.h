// P_PlaceholderScreen: a home screen whose content is not built yet (squad, line-up, shop,
// gacha). It reports its set-up at once and otherwise behaves as any screen: visible when shown,
// inert when hidden, back to the pool when the scene is left. Its template shows a title and a
// short "coming soon" note.
#pragma once

#include <functional>

#include "platform/engine/fields.h"
#include "ui/presenters/a_screen.h"

namespace zq {

class P_PlaceholderScreen : public AScreen {
 public:
  static void DescribeFields(engine::FieldList<P_PlaceholderScreen>& f) { DescribeScreenFields(f); }
  void Setup(std::function<void()> pOnSetupCompleteCallback) override {
    if (pOnSetupCompleteCallback) pOnSetupCompleteCallback();
  }
};

}  // namespace zq
