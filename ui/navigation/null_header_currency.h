// NullHeaderCurrency: the do-nothing widget the home header hands out for a currency it has no
// widget for, so callers need no null checks. IncreaseCurrency neither animates nor calls its
// callback: a caller that waits for that callback must not wait on a currency without a widget.
#pragma once

#include "ui/navigation/i_header_currency.h"

namespace zq {

class NullHeaderCurrency final : public IHeaderCurrency {
 public:
  void Setup() override {}
  void IncreaseCurrency(const Server::PlayerDataCurrency&, const Server::UserProgression&, bool,
                        std::function<void()>) override {}
  void SetInteractableButton(bool) override {}
  void Recycle() override {}
};

}  // namespace zq
