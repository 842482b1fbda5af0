// P_GachaCoinsBar: the market's sliding bar of the three gacha coins ("AGC" attack, "PGC" pass,
// "DGC" defence). Setup reads every balance, writes the three counts, follows later changes
// until Clear, and then calls its callback. A failed read is logged and the set-up still
// completes (the counts keep what they showed, "0" on a new bar), so that whoever waits for the
// bar (the market's set-up, and through it the home navigation) is never left waiting.
//
//   bar->Setup([this] { OnCoinsBarReady(); });   // the match-rewards panel passes no callback
//   bar->Show(/*pInstant=*/true, nullptr);
//   ...
//   bar->Clear();                                // stops following the balances
#pragma once

#include <functional>
#include <memory>

#include "backend/currencies/player_data_currency.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "ui/animators/rect_transform_animator.h"

namespace zq {

class P_GachaCoinsBar : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_GachaCoinsBar>& f) {
    f.Add("attackCurrency", &P_GachaCoinsBar::attackCurrency)
        .Add("passCurrency", &P_GachaCoinsBar::passCurrency)
        .Add("defenseCurrency", &P_GachaCoinsBar::defenseCurrency)
        .Add("rectTransformAnimator", &P_GachaCoinsBar::rectTransformAnimator)
        .Add("openPositionY", &P_GachaCoinsBar::openPositionY)
        .Add("closedPositionY", &P_GachaCoinsBar::closedPositionY);
  }

  void Setup(std::function<void()> pOnSetupComplete);
  void Show(bool pInstant, std::function<void()> pCallback);
  void Hide(bool pInstant, std::function<void()> pCallback);
  void Clear();
  // Writes the count of "AGC", "PGC" or "DGC"; other currencies are ignored.
  void UpdateCurrency(const std::shared_ptr<PlayerDataCurrency>& pCurrency, bool hasToAnimate);

  engine::Ref<engine::Label> attackCurrency;
  engine::Ref<engine::Label> passCurrency;
  engine::Ref<engine::Label> defenseCurrency;
  engine::Ref<RectTransformAnimator> rectTransformAnimator;
  float openPositionY = 0.f;
  float closedPositionY = 0.f;
  std::function<void()> OnSetupComplete;

 protected:
  void Awake() override;
  void OnDestroy() override { Clear(); }

 private:
  void Move(float y, bool instant, std::function<void()> callback);

  bool subscribed_ = false;
  uint64_t setup_ = 0;
};

}  // namespace zq
