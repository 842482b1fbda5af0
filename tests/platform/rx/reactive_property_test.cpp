/*
 * Checks a value holder that hands its current value to a subscriber inside Subscribe and notifies
 * again when SetValue changes it. Subscribe returns a Disposable whose lifetime is the
 * subscription's lifetime, so the tests keep it in a local, and expected counts include that first
 * call. The harder cases change things while a notification is running: callbacks end
 * subscriptions, add them, set the value again or destroy the property.
 */
#include "platform/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(ReactiveProperty, SubscriberGetsCurrentValueAtOnceThenChanges) {
  rx::ReactiveProperty<int> p{3};
  std::vector<int> seen;
  auto sub = p.Subscribe([&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{3}));
  p.SetValue(4);
  p.SetValue(4);  // same value: no notification
  p.SetValue(5);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
  p.SetValueAndForceNotify(5);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 5}));
  EXPECT_EQ(p.Value(), 5);
}

// The first callback runs for the initial empty string and for "a", giving 2. The scoped one adds
// its first call and then ends, so "c" reaches nobody.
TEST(ReactiveProperty, DisposingTheHandleStopsNotifications) {
  rx::ReactiveProperty<std::string> p;
  int calls = 0;
  auto sub = p.Subscribe([&] { ++calls; });
  p.SetValue("a");
  sub.Dispose();
  p.SetValue("b");
  EXPECT_EQ(calls, 2);
  {
    auto scoped = p.Subscribe([&] { ++calls; });
  }  // the handle's end is the subscription's end
  p.SetValue("c");
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(p.HasObservers());
}

TEST(ReactiveProperty, DisposeInsideTheCallback) {
  rx::ReactiveProperty<int> p{0};
  std::vector<std::string> log;
  // Declared before Subscribe so that the callback can capture it. During the first call, with 0,
  // the handle is not assigned yet, which is why the callback disposes only on 1.
  rx::Disposable self;
  self = p.Subscribe([&](int v) {
    log.push_back("self " + std::to_string(v));
    if (v == 1) self.Dispose();
  });
  auto other = p.Subscribe([&](int v) { log.push_back("other " + std::to_string(v)); });
  p.SetValue(1);
  p.SetValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"self 0", "other 0", "self 1", "other 1", "other 2"}));
}

// A subscriber added during a round gets the current value from Subscribe itself and must not be
// called again by that round, so "added 1" appears once.
TEST(ReactiveProperty, ChangesToTheListDuringNotification) {
  rx::ReactiveProperty<int> p{0};
  std::vector<std::string> log;
  rx::Disposable second;
  rx::Disposable added;
  auto first = p.Subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    if (v == 1) {
      second.Dispose();  // not run in this round
      added = p.Subscribe([&](int w) { log.push_back("added " + std::to_string(w)); });
    }
  });
  second = p.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  log.clear();
  p.SetValue(1);
  p.SetValue(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "added 1", "first 2", "added 2"}));
}

// The property is destroyed while its SetValue is still on the stack, so the notification loop
// must notice this before it touches the object again. The first call adds 0 to later; a wrongly
// delivered 1 would show.
TEST(ReactiveProperty, SourceDestroyedInsideItsCallback) {
  auto p = std::make_unique<rx::ReactiveProperty<int>>(0);
  int later = 0;
  auto killer = p->Subscribe([&](int v) {
    if (v == 1) p.reset();
  });
  auto after = p->Subscribe([&](int v) { later += v; });
  p->SetValue(1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(later, 0);  // skipped: its source is gone
  killer.Dispose();     // handles outliving the source do nothing
  after.Dispose();
}

// After Dispose the property still stores values but no longer sends them. A late subscriber gets
// no value, only its completion call, which raises completed to 2.
TEST(ReactiveProperty, DisposeCompletesAndSilences) {
  rx::ReactiveProperty<bool> p{false};
  int values = 0;
  int completed = 0;
  auto sub = p.Subscribe([&](bool) { ++values; }, [&] { ++completed; });
  p.Dispose();
  p.SetValue(true);
  EXPECT_TRUE(p.Value());
  EXPECT_EQ(values, 1);
  EXPECT_EQ(completed, 1);
  auto late = p.Subscribe([&](bool) { ++values; }, [&] { ++completed; });
  EXPECT_EQ(values, 1);
  EXPECT_EQ(completed, 2);
}

// The nested SetValue(2) runs a full round before the outer round goes on, so the second
// subscriber hears 2 and then 1. Its last callback carries 1 while Value() is 2; code that needs
// the current value must read Value().
TEST(ReactiveProperty, NestedSetReachesEveryoneWithTheLatestLast) {
  rx::ReactiveProperty<int> p{0};
  std::vector<int> second_seen;
  auto first = p.Subscribe([&](int v) {
    if (v == 1) p.SetValue(2);
  });
  auto second = p.Subscribe([&](int v) { second_seen.push_back(v); });
  p.SetValue(1);
  EXPECT_EQ(p.Value(), 2);
  EXPECT_EQ(second_seen, (std::vector<int>{0, 2, 1}));
}

// Where also filters the first value: the empty optional never reaches the callback, which may
// therefore dereference. Skip(1) drops the initial true, so only the later false and true are
// recorded.
TEST(ReactiveProperty, WhereAndSkip) {
  rx::ReactiveProperty<std::optional<int>> data;
  rx::ReactiveProperty<bool> open{true};
  std::vector<int> shown;
  int closes = 0;
  std::vector<bool> enabled;
  auto a = data.Where([](const std::optional<int>& d) { return d.has_value(); })
               .Subscribe([&](const std::optional<int>& d) { shown.push_back(*d); });
  auto b = open.Where([](bool o) { return !o; }).Subscribe([&] { ++closes; });
  auto c = open.Skip(1).Subscribe([&](bool o) { enabled.push_back(o); });
  data.SetValue(4);
  data.SetValue(std::nullopt);
  open.SetValue(false);
  open.SetValue(true);
  EXPECT_EQ(shown, (std::vector<int>{4}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
}

// A callback that owns another subscription of the same property: ending the first ends the
// second from inside the list's own clean-up.
TEST(ReactiveProperty, CallbackOwningAnotherSubscription) {
  rx::ReactiveProperty<int> p{0};
  int other_calls = 0;
  // Both passes share p, which holds 2 when the second begins. The owner's callback then calls
  // Dispose already inside Subscribe, while owner is still empty, and this has no effect. On the
  // next SetValue the other subscriber, being older, is called before the owner's callback ends
  // both: first call plus one makes 2. Disposing outside a callback leaves just the first call.
  for (bool inside_callback : {false, true}) {
    SCOPED_TRACE(inside_callback);
    other_calls = 0;
    auto other = std::make_shared<rx::Disposable>(p.Subscribe([&] { ++other_calls; }));
    rx::Disposable owner;
    owner = p.Subscribe([other, &owner, inside_callback](int v) {
      if (inside_callback && v != 0) owner.Dispose();
    });
    other.reset();  // only the owner's callback holds it now
    if (!inside_callback) owner.Dispose();
    p.SetValue(p.Value() + 1);
    p.SetValue(p.Value() + 1);
    EXPECT_FALSE(p.HasObservers());
    EXPECT_EQ(other_calls, inside_callback ? 2 : 1);
  }
}

struct Record {
  int x;
};

// Record has no operator==, so an equal value cannot be recognised and SetValue notifies each time
// it is called here.
TEST(ReactiveProperty, TypesWithoutEqualityAlwaysNotify) {
  rx::ReactiveProperty<Record> p{Record{1}};
  int calls = 0;
  auto sub = p.Subscribe([&] { ++calls; });
  p.SetValue(Record{1});
  EXPECT_EQ(calls, 2);
}

}  // namespace
