/*
 * Checks how typed signals travel from Fire to their subscribers. A signal type has to be declared
 * before it is fired or subscribed to, and its declaration decides whether firing it unheard is
 * silent, a warning or an error. The fixture collects the bus's warnings in a list that tests can
 * count. Subscriptions are removed by method, by equal callback or by token, even while a Fire is
 * running. The last test links two containers to show how a child bus uses or hides its parent's
 * declarations.
 */
#include "platform/di/signal_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/container.h"

namespace {

struct TabSelected {
  int tab = 0;
};
struct GoBack {};
struct Pause {};
struct Undeclared {};

class SignalBusTest : public ::testing::Test {
 protected:
  SignalBusTest() {
    // Collecting the messages lets a test tell a warned Fire from a silent one. Both members are
    // already built when the constructor body runs, so the handler can safely refer to the list.
    bus.SetMissingSubscriberHandler([this](const std::string& m) { warnings.push_back(m); });
  }
  di::SignalBus bus;
  std::vector<std::string> warnings;
};

TEST_F(SignalBusTest, UndeclaredSignalIsAnError) {
  EXPECT_THROW(bus.Fire<Undeclared>(), di::SignalError);
  EXPECT_THROW(bus.Subscribe<Undeclared>([] {}), di::SignalError);
  EXPECT_NO_THROW(bus.TryFire<Undeclared>());
  bus.DeclareSignal<Pause>();
  EXPECT_THROW(bus.DeclareSignal<Pause>(), di::SignalError);
}

// With nobody subscribed, GoBack stays silent, Pause adds one warning naming its type, and
// TabSelected throws. TryFire then leaves the count at 1, so it does not warn even where Fire
// does.
TEST_F(SignalBusTest, MissingSubscriberDependsOnDeclaration) {
  bus.DeclareSignal<GoBack>().OptionalSubscriber();
  bus.DeclareSignal<Pause>();
  bus.DeclareSignal<TabSelected>().RequireSubscriber();

  bus.Fire<GoBack>();
  EXPECT_TRUE(warnings.empty());
  bus.Fire<Pause>();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Pause"), std::string::npos) << warnings[0];
  bus.TryFire<Pause>();
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_THROW(bus.Fire(TabSelected{1}), di::SignalError);
}

TEST_F(SignalBusTest, SubscribersRunInOrderWithTheValue) {
  bus.DeclareSignal<TabSelected>();
  std::vector<std::string> log;
  bus.Subscribe<TabSelected>(
      [&](const TabSelected& s) { log.push_back("a" + std::to_string(s.tab)); });
  // A subscriber may leave out the signal parameter; it still runs in its turn, after the one that
  // reads tab 3.
  bus.Subscribe<TabSelected>([&] { log.push_back("b"); });
  bus.Fire(TabSelected{3});
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "b"}));
}

struct Listener {
  void OnTab(const TabSelected& s) { tabs.push_back(s.tab); }
  void OnGoBack() { ++back; }
  std::vector<int> tabs;
  int back = 0;
};

TEST_F(SignalBusTest, MethodSubscriptionsAreRemovedByEquality) {
  bus.DeclareSignal<TabSelected>().OptionalSubscriber();
  bus.DeclareSignal<GoBack>().OptionalSubscriber();
  Listener first, second;
  bus.Subscribe<TabSelected>(&first, &Listener::OnTab);
  bus.Subscribe<TabSelected>(&second, &Listener::OnTab);
  bus.Subscribe<GoBack>(&first, &Listener::OnGoBack);
  bus.Fire(TabSelected{1});
  // Object and method together identify a subscription: removing first's OnTab leaves second's
  // OnTab and first's OnGoBack in place. That is why first saw only tab 1 while second saw 1 and
  // 2.
  bus.Unsubscribe<TabSelected>(&first, &Listener::OnTab);
  bus.Fire(TabSelected{2});
  bus.Fire<GoBack>();
  EXPECT_EQ(first.tabs, (std::vector<int>{1}));
  EXPECT_EQ(second.tabs, (std::vector<int>{1, 2}));
  EXPECT_EQ(first.back, 1);
  EXPECT_FALSE(bus.TryUnsubscribe<TabSelected>(&first, &Listener::OnTab));
  EXPECT_THROW(bus.Unsubscribe<TabSelected>(&first, &Listener::OnTab), di::SignalError);
}

TEST_F(SignalBusTest, CallbacksAreRemovedByEquality) {
  bus.DeclareSignal<TabSelected>().OptionalSubscriber();
  Listener listener;
  base::Callback<void(const TabSelected&)> lambda = [&](const TabSelected& s) {
    listener.tabs.push_back(-s.tab);
  };
  bus.Subscribe<TabSelected>(lambda);
  bus.Subscribe<TabSelected>(
      base::Callback<void(const TabSelected&)>::Bind(&listener, &Listener::OnTab));
  bus.Fire(TabSelected{1});
  bus.Unsubscribe<TabSelected>(
      base::Callback<void(const TabSelected&)>::Bind(&listener, &Listener::OnTab));
  bus.Fire(TabSelected{2});
  auto copy = lambda;
  // A copy of the callback counts as equal to the subscribed one, just as a freshly bound object
  // and method did above. Tab 3 is then fired to nobody, which the optional declaration allows.
  EXPECT_TRUE(bus.TryUnsubscribe<TabSelected>(copy));
  bus.Fire(TabSelected{3});
  EXPECT_EQ(listener.tabs, (std::vector<int>{-1, 1, -2}));
  EXPECT_FALSE(bus.TryUnsubscribe<TabSelected>(lambda));
}

TEST_F(SignalBusTest, TokensAndChangesDuringFire) {
  bus.DeclareSignal<Pause>().OptionalSubscriber();
  std::vector<std::string> log;
  di::SignalSubscription second;
  di::SignalSubscription added;
  // The tokens are captured by reference because `second` is assigned only after this lambda
  // exists. Changes made during a Fire take effect at once for removals but not for additions: the
  // first Fire runs neither "second" nor "added".
  auto first = bus.Subscribe<Pause>([&] {
    log.push_back("first");
    bus.Unsubscribe(second);
    added = bus.Subscribe<Pause>([&] { log.push_back("added"); });
  });
  second = bus.Subscribe<Pause>([&] { log.push_back("second"); });
  bus.Fire<Pause>();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  // The first subscriber must go before the next Fire. Run again, it would unsubscribe `second` a
  // second time, and a spent token throws, as the checks below show for `first`.
  bus.Unsubscribe(first);
  bus.Fire<Pause>();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
  EXPECT_FALSE(bus.TryUnsubscribe(first));
  EXPECT_THROW(bus.Unsubscribe(first), di::SignalError);
  EXPECT_EQ(bus.SubscriberCount<Pause>(), 1u);
}

TEST(SignalBusHierarchy, ChildSeesParentDeclarationsAndCanHideThem) {
  di::Container project;
  di::InstallSignalBus(project);
  auto project_bus = project.Resolve<di::SignalBus>();
  project_bus->DeclareSignal<TabSelected>().OptionalSubscriber();
  project_bus->DeclareSignal<GoBack>().OptionalSubscriber();

  di::Container scene(&project);
  di::InstallSignalBus(scene);
  auto scene_bus = scene.Resolve<di::SignalBus>();
  ASSERT_NE(scene_bus, project_bus);
  EXPECT_EQ(scene_bus->Parent(), project_bus);
  // Declaring GoBack again is allowed here because this is another bus; on one bus a second
  // declaration throws.
  scene_bus->DeclareSignal<GoBack>().OptionalSubscriber();

  int project_tabs = 0, project_back = 0, scene_back = 0;
  project_bus->Subscribe<TabSelected>([&] { ++project_tabs; });
  project_bus->Subscribe<GoBack>([&] { ++project_back; });
  // This subscription joins the project's TabSelected, so one Fire through the scene bus reaches
  // both counters' lambdas and gives 2. Once the token is removed, the project's own Fire adds
  // just one more, giving 3.
  auto token = scene_bus->Subscribe<TabSelected>([&] { ++project_tabs; });
  scene_bus->Subscribe<GoBack>([&] { ++scene_back; });

  scene_bus->Fire<TabSelected>();  // the project's signal, through the scene bus
  EXPECT_EQ(project_tabs, 2);
  scene_bus->Fire<GoBack>();  // the scene's own declaration
  EXPECT_EQ(project_back, 0);
  EXPECT_EQ(scene_back, 1);
  scene_bus->Unsubscribe(token);
  project_bus->Fire<TabSelected>();
  EXPECT_EQ(project_tabs, 3);
  EXPECT_THROW(project_bus->Fire<Undeclared>(), di::SignalError);
}

}  // namespace
