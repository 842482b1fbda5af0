/*
 * Each method builds a new signal and hands it to FireOnSceneBus with a short phrase naming the
 * action. Bar visibility and button state travel as separate signals, so hiding the bar sends
 * nothing about its buttons.
 */
#include "ui/navigation/top_currencies_panel_helper.h"

#include "ui/navigation/bar_signal_bus.h"
#include "ui/navigation/bar_signals.h"

namespace zq {

using bars::TopCurrenciesBarBuyButtonsSignal;
using bars::TopCurrenciesBarSignal;

void TopCurrenciesPanelHelper::ShowTopCurrenciesBar() {
  FireOnSceneBus(TopCurrenciesBarSignal(TopCurrenciesBarSignal::AnimationType::Show),
                 "show the currencies bar");
}

void TopCurrenciesPanelHelper::HideTopCurrenciesBar() {
  FireOnSceneBus(TopCurrenciesBarSignal(TopCurrenciesBarSignal::AnimationType::Hide),
                 "hide the currencies bar");
}

// Calls are not counted here: two disables and one enable send false, false, true.
void TopCurrenciesPanelHelper::EnableTopCurrenciesBarBuyButtons() {
  FireOnSceneBus(TopCurrenciesBarBuyButtonsSignal(true), "enable the buy buttons");
}

void TopCurrenciesPanelHelper::DisableTopCurrenciesBarBuyButtons() {
  FireOnSceneBus(TopCurrenciesBarBuyButtonsSignal(false), "disable the buy buttons");
}

}  // namespace zq
