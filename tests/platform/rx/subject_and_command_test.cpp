/*
 * Checks three pieces built around subscriptions: a Subject, which passes on events without
 * keeping a value; a ReactiveCommand, whose Execute notifies subscribers only while a bool source
 * allows it; and a CompositeDisposable, which owns many subscriptions and ends them together. The
 * command copies its source's state by subscribing to it, so the tests also destroy either side
 * first. Callback counts depend on the source: a property calls back inside Subscribe, a Subject
 * does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/disposable.h"
#include "platform/rx/reactive_command.h"
#include "platform/rx/reactive_property.h"
#include "platform/rx/subject.h"

namespace {

// Equal values in a row are both delivered, unlike with a property. Completion is final: later
// values and a second completion are dropped, and a late subscriber is completed at once without
// being kept, so no observers remain although both handles are in scope.
TEST(Subject, NextCompletedAndLateSubscribers) {
  rx::Subject<int> s;
  std::vector<int> seen;
  int completed = 0;
  auto sub = s.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completed; });
  s.OnNext(1);
  s.OnNext(1);
  s.OnCompleted();
  s.OnNext(2);
  s.OnCompleted();
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));
  EXPECT_EQ(completed, 1);
  auto late = s.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completed; });
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(s.HasObservers());
}

TEST(Subject, DisposeInsideCallbackAndNoInitialValue) {
  rx::Subject<rx::Unit> s;
  int calls = 0;
  rx::Disposable sub;
  // A Subject makes no call inside Subscribe, so the handle is assigned before the callback can
  // dispose it.
  sub = s.Subscribe([&] {
    ++calls;
    sub.Dispose();
  });
  EXPECT_EQ(calls, 0);
  s.OnNext();
  s.OnNext();
  EXPECT_EQ(calls, 1);
}

TEST(ReactiveCommand, ExecuteNotifiesWithParameter) {
  rx::ReactiveCommand<std::string> tab_selected;
  std::vector<std::string> seen;
  auto sub = tab_selected.Subscribe([&](const std::string& t) { seen.push_back(t); });
  EXPECT_TRUE(tab_selected.Execute("current"));
  EXPECT_TRUE(tab_selected.Execute("finished"));
  EXPECT_EQ(seen, (std::vector<std::string>{"current", "finished"}));
}

// A refused Execute returns false and notifies nobody, so runs counts only the call made while
// enabled was true. The first false in can comes from Subscribe.
TEST(ReactiveCommand, CanExecuteFollowsItsSource) {
  rx::ReactiveProperty<bool> enabled{false};
  rx::ReactiveCommand<> enroll{enabled};
  int runs = 0;
  std::vector<bool> can;
  auto sub = enroll.Subscribe([&] { ++runs; });
  auto watch = enroll.CanExecute().Subscribe([&](bool c) { can.push_back(c); });
  EXPECT_FALSE(enroll.CanExecute().Value());  // taken from the property at once
  EXPECT_FALSE(enroll.Execute());
  EXPECT_EQ(runs, 0);
  enabled.SetValue(true);
  EXPECT_TRUE(enroll.Execute());
  enabled.SetValue(false);
  EXPECT_FALSE(enroll.Execute());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(can, (std::vector<bool>{false, true, false}));
}

// A Subject has no value to read, so the second argument sets the state until the first event. The
// parameters 1, 2 and 4 make the sum show which calls passed. After Dispose, Execute refuses even
// though CanExecute keeps its last value, true.
TEST(ReactiveCommand, SourceWithoutValueStartsFromInitialAndDisposeStops) {
  rx::Subject<bool> source;
  rx::ReactiveCommand<int> command{source, false};
  int sum = 0;
  int completed = 0;
  auto sub = command.Subscribe([&](int v) { sum += v; }, [&] { ++completed; });
  EXPECT_FALSE(command.Execute(1));
  source.OnNext(true);
  EXPECT_TRUE(command.Execute(2));
  command.Dispose();
  EXPECT_FALSE(command.Execute(4));
  source.OnNext(false);  // no longer followed
  EXPECT_TRUE(command.CanExecute().Value());
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(completed, 1);
}

TEST(ReactiveCommand, CommandOutlivedBySourceAndViceVersa) {
  auto source = std::make_unique<rx::ReactiveProperty<bool>>(true);
  { rx::ReactiveCommand<> command{*source}; }
  source->SetValue(false);  // the command's subscription ended with it
  // The source holds false by now. The command keeps that state after the source is destroyed, so
  // Execute is still refused.
  auto command = std::make_unique<rx::ReactiveCommand<>>(*source);
  source.reset();
  EXPECT_FALSE(command->Execute());
  command.reset();  // disposing a subscription whose source is gone does nothing
}

// Clear ends the current subscriptions and leaves the set usable; Dispose also closes it for later
// additions. Each Subscribe adds one call for the initial value, which gives 2, 3 and 4, while the
// SetValue calls add none. AddTo takes over the temporary handle, which would otherwise end the
// subscription at the end of the statement.
TEST(CompositeDisposable, DisposesAllAndLaterAdditionsAtOnce) {
  rx::ReactiveProperty<int> p{0};
  int calls = 0;
  rx::CompositeDisposable set;
  p.Subscribe([&] { ++calls; }).AddTo(set);
  rx::AddTo(p.Subscribe([&] { ++calls; }), set);
  EXPECT_EQ(set.Count(), 2u);
  EXPECT_EQ(calls, 2);
  set.Clear();
  EXPECT_FALSE(set.IsDisposed());
  p.SetValue(1);
  EXPECT_EQ(calls, 2);

  p.Subscribe([&] { ++calls; }).AddTo(set);
  set.Dispose();
  p.SetValue(2);
  EXPECT_EQ(calls, 3);
  p.Subscribe([&] { ++calls; }).AddTo(set);  // disposed at once, after its first value
  EXPECT_EQ(set.Count(), 0u);
  p.SetValue(3);
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(p.HasObservers());
}

TEST(CompositeDisposable, ReplacingASetEndsTheOldSubscriptions) {
  rx::ReactiveProperty<int> p{0};
  int calls = 0;
  rx::CompositeDisposable set;
  p.Subscribe([&] { ++calls; }).AddTo(set);
  // Assignment must dispose what the old set held, so the value 1 reaches nobody. The next
  // subscription then adds its first call and the value 2, which makes 3.
  set = rx::CompositeDisposable();
  p.SetValue(1);
  EXPECT_EQ(calls, 1);
  p.Subscribe([&] { ++calls; }).AddTo(set);  // the new set works
  p.SetValue(2);
  EXPECT_EQ(calls, 3);
}

// The first callback ends its own subscription and the next one during the round, so "b" must be
// skipped even in the round already under way.
TEST(CompositeDisposable, ClearFromInsideACallback) {
  rx::Subject<int> s;
  rx::CompositeDisposable set;
  std::vector<std::string> log;
  s.Subscribe([&] {
     log.push_back("a");
     set.Clear();
   }).AddTo(set);
  s.Subscribe([&] { log.push_back("b"); }).AddTo(set);
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

}  // namespace
