// The bar helpers fire the home bars' signals on the scene container's bus; the header's null
// currency widget does nothing, not even its callback.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/locator/containers.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "tests/ui/recorded_log.h"
#include "ui/navigation/nav_bar_panel_helper.h"
#include "ui/navigation/null_header_currency.h"
#include "ui/navigation/top_currencies_panel_helper.h"

namespace zq {
namespace {

using bars::BottomNavBarSignal;
using bars::TopCurrenciesBarBuyButtonsSignal;
using bars::TopCurrenciesBarSignal;

// Gives each test a fresh signal bus inside a container, with one handler per signal that appends
// the payload to a list. A test calls a helper and then reads the lists, which show what was fired
// and in which order.
class BarHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Containers::Reset();
    auto scene = std::make_shared<di::Container>();
    bus_ = std::make_shared<di::SignalBus>();
    bus_->DeclareSignal<BottomNavBarSignal>();
    bus_->DeclareSignal<TopCurrenciesBarSignal>();
    bus_->DeclareSignal<TopCurrenciesBarBuyButtonsSignal>();
    bus_->Subscribe<BottomNavBarSignal>(
        [this](const BottomNavBarSignal& s) { bottom_.push_back(s.Animation); });
    bus_->Subscribe<TopCurrenciesBarSignal>(
        [this](const TopCurrenciesBarSignal& s) { top_.push_back(s.Animation); });
    bus_->Subscribe<TopCurrenciesBarBuyButtonsSignal>(
        [this](const TopCurrenciesBarBuyButtonsSignal& s) {
          buy_.push_back(s.AreBuyCurrencyButtonsInteractable);
        });
    scene->Bind<di::SignalBus>().FromInstance(bus_);
    // The helpers are built without arguments, so they can reach the bus only through this global
    // registration. TearDown has to undo it, or the next test would find this one's container.
    Containers::SetProject(scene);
  }
  void TearDown() override { Containers::Reset(); }

  std::shared_ptr<di::SignalBus> bus_;
  std::vector<BottomNavBarSignal::AnimationType> bottom_;
  std::vector<TopCurrenciesBarSignal::AnimationType> top_;
  std::vector<bool> buy_;
};

TEST_F(BarHelpersTest, EachCallFiresItsSignalOnce) {
  NavBarPanelHelper nav;
  nav.SetNavigationBottomBarStatus(BottomNavBarSignal::AnimationType::Hide);
  nav.SetNavigationBottomBarStatus(BottomNavBarSignal::AnimationType::Show);
  EXPECT_EQ(bottom_, (std::vector{BottomNavBarSignal::AnimationType::Hide,
                                  BottomNavBarSignal::AnimationType::Show}));

  TopCurrenciesPanelHelper top;
  top.HideTopCurrenciesBar();
  top.ShowTopCurrenciesBar();
  top.DisableTopCurrenciesBarBuyButtons();
  top.EnableTopCurrenciesBarBuyButtons();
  // The tokens bar calls add nothing to any of the three lists, as the exact comparisons below
  // confirm.
  top.ShowTokensBar();
  top.HideTokensBar();
  EXPECT_EQ(top_, (std::vector{TopCurrenciesBarSignal::AnimationType::Hide,
                               TopCurrenciesBarSignal::AnimationType::Show}));
  // Disable sends false and Enable sends true, in the order of the calls.
  EXPECT_EQ(buy_, (std::vector{false, true}));
  // Still the two entries from the first helper: the top bar's calls must not reach the bottom
  // bar's signal.
  EXPECT_TRUE(bottom_.size() == 2u);
}

TEST_F(BarHelpersTest, WithoutABusTheCallIsLoggedAndHarmless) {
  // Only the registration goes. The fixture still holds the bus with its handlers, so empty lists
  // mean that the helpers did not reach it, not that nobody was listening.
  Containers::Reset();
  testing::RecordedLog capture;
  NavBarPanelHelper().SetNavigationBottomBarStatus(BottomNavBarSignal::AnimationType::Show);
  TopCurrenciesPanelHelper().ShowTopCurrenciesBar();
  EXPECT_TRUE(bottom_.empty());
  EXPECT_TRUE(top_.empty());
  EXPECT_TRUE(capture.Contains(ELogUtilType::Error, "No signal bus"));
}

TEST(NullHeaderCurrencyTest, IncreaseCurrencyNeverCallsBack) {
  NullHeaderCurrency widget;
  // Called through the interface, as code that does not know which widget it holds would do.
  IHeaderCurrency& currency = widget;
  bool called = false;
  currency.Setup();
  Server::PlayerDataCurrency credits;
  credits.Id = "CR";
  credits.Value = 100;
  currency.IncreaseCurrency(credits, Server::UserProgression{}, true, [&called] { called = true; });
  currency.SetInteractableButton(true);
  currency.Recycle();
  // Checked after Recycle, so a callback merely postponed until then would be caught too.
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zq
