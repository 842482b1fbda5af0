// DisplayItemViewModel: one display line of a pack popup (a currency the pack gives, with its
// text and description), and the two commands through which the popup's presenter asks the line
// to play its gain animation and the line reports that the animation has ended.
//
//   DisplayItemViewModel line("HC", "200", "pack_gems_description");
//   line.ExecuteGainCurrencyAnimation.Subscribe([](const Server::Currency& c) { ... });
//   line.OnGainCurrencyAnimationEnded.Execute();
#pragma once

#include <string>
#include <utility>

#include "platform/rx/reactive_command.h"
#include "records/shared_values.h"

namespace zq {

class DisplayItemViewModel {
 public:
  DisplayItemViewModel(std::string currencyId, std::string currencyText, std::string description)
      : CurrencyId(std::move(currencyId)),
        CurrencyText(std::move(currencyText)),
        Description(std::move(description)) {}
  DisplayItemViewModel(const DisplayItemViewModel&) = delete;
  DisplayItemViewModel& operator=(const DisplayItemViewModel&) = delete;

  std::string CurrencyId;
  std::string CurrencyText;
  std::string Description;
  rx::ReactiveCommand<Server::Currency> ExecuteGainCurrencyAnimation;
  rx::ReactiveCommand<> OnGainCurrencyAnimationEnded;
};

}  // namespace zq
