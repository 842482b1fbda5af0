/*
 * Exercises base::Event: the order handlers run in, how they are removed, and what happens when a
 * handler changes, moves or destroys the event while it is being raised. Handlers append to a log
 * or bump a counter, and the tests compare that trace with the expected one. Fixture tests share
 * one recorder and one event, while the lifetime and copy tests build their own events because
 * they destroy or move them.
 */
#include "base/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Recorder {
  std::vector<std::string> log;
  void A(int32_t v) { log.push_back("A" + std::to_string(v)); }
  void B(int32_t v) { log.push_back("B" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
 protected:
  // A handler that logs its name.
  base::Callback<void(int32_t)> Logs(std::string name) {
    // Each call builds a new functor, so two results for the same name don't compare equal. The
    // name is copied, but the log is reached through the fixture.
    return [this, name](int32_t v) { rec.log.push_back(name + std::to_string(v)); };
  }
  // Declared before the event so that it is destroyed after it: registered handlers point into
  // this object.
  Recorder rec;
  base::Event<void(int32_t)> ev;
};

TEST_F(EventTest, RunsInOrderWithDuplicates) {
  ev.Add(&rec, &Recorder::A);
  ev.Add(Logs("x"));
  ev.Add(&rec, &Recorder::A);
  ev.Raise(1);
  ev(2);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A1", "x1", "A1", "A2", "x2", "A2"}));
  EXPECT_EQ(ev.Count(), 3u);
}

TEST_F(EventTest, RemoveByValueTakesTheLatestEqualRegistration) {
  ev.Add(&rec, &Recorder::A);
  ev.Add(&rec, &Recorder::B);
  ev.Add(&rec, &Recorder::A);
  ev.Add(&rec, &Recorder::B);
  // Of A, B, A, B the third entry goes, leaving A, B, B. Removing the first one instead would log
  // B0, A0, B0.
  EXPECT_TRUE(ev.Remove(&rec, &Recorder::A));
  ev.Raise(0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A0", "B0", "B0"}));
  // An equal callback built separately is enough to remove the remaining A, after which there is
  // none left to find.
  EXPECT_TRUE(ev.Remove(base::Callback<void(int32_t)>::Bind(&rec, &Recorder::A)));
  EXPECT_FALSE(ev.Remove(&rec, &Recorder::A));
  EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(EventTest, RemoveLambdaNeedsTheSameCallback) {
  auto handler = Logs("x");
  ev.Add(handler);
  EXPECT_FALSE(ev.Remove(Logs("x")));  // looks the same, is another lambda
  EXPECT_TRUE(ev.Remove(handler));
  EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, RemoveByHandle) {
  base::EventHandle h1 = ev.Add(Logs("a"));
  base::EventHandle h2 = ev.Add(Logs("b"));
  base::EventHandle h3 = ev.Add(Logs("c"));
  EXPECT_NE(h1, h2);
  EXPECT_TRUE(h2);
  EXPECT_TRUE(ev.Remove(h2));
  // A used handle finds nothing the second time, and neither does a default handle or a number
  // that was never given out.
  EXPECT_FALSE(ev.Remove(h2));
  EXPECT_FALSE(ev.Remove(base::EventHandle{}));
  EXPECT_FALSE(ev.Remove(base::EventHandle(999)));
  ev.Raise(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"a1", "c1"}));
  EXPECT_TRUE(ev.Remove(h3));
  EXPECT_TRUE(ev.Remove(h1));
  EXPECT_TRUE(ev.Empty());
  EXPECT_FALSE(ev.Add(base::Callback<void(int32_t)>()));  // empty handler: no registration
  EXPECT_TRUE(ev.Empty());
}

TEST_F(EventTest, HandlersAddedDuringRaiseWaitForTheNextOne) {
  ev.Add([this](int32_t v) {
    rec.log.push_back("first" + std::to_string(v));
    // The guard limits the addition to the first raise, so the second one logs "late" once.
    if (v == 1) ev.Add(Logs("late"));
  });
  ev.Raise(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"first1"}));
  ev.Raise(2);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST_F(EventTest, HandlerRemovedDuringRaiseIsSkipped) {
  // Captured by reference below and assigned later, so the handler sees the real handle by the
  // time the event is raised.
  base::EventHandle victim;
  auto removeB = [&](int32_t) { ev.Remove(&rec, &Recorder::B); };
  ev.Add(removeB);
  ev.Add(&rec, &Recorder::B);
  ev.Add([&](int32_t) { ev.Remove(victim); });
  victim = ev.Add(Logs("victim"));
  ev.Add(&rec, &Recorder::A);
  // The first handler removes B and the third removes the victim, both before their turn, so A
  // alone logs. Five registrations less two leaves three.
  ev.Raise(1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A1"}));
  EXPECT_EQ(ev.Count(), 3u);
  // After the raise the removed entries are gone and handles still work.
  rec.log.clear();
  ev.Raise(2);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"A2"}));
}

TEST_F(EventTest, HandlerRemovingItselfAndReaddingRunsOncePerRaise) {
  base::EventHandle self;
  int32_t runs = 0;
  // A std::function can name itself through the reference capture, which lets the body register
  // itself again.
  std::function<void(int32_t)> body = [&](int32_t) {
    ++runs;
    // Must come before self is overwritten, or the old registration could no longer be reached and
    // the count would grow with each raise.
    ev.Remove(self);
    self = ev.Add(body);
  };
  self = ev.Add(body);
  ev.Raise(0);
  EXPECT_EQ(runs, 1);
  ev.Raise(0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(EventTest, ClearDuringRaiseStopsTheRest) {
  // Clear also drops the handler that is running. The one added afterwards survives the clear but
  // waits for the next raise, so the count is 1 and nothing is logged yet.
  ev.Add([&](int32_t) {
    ev.Clear();
    ev.Add(Logs("after-clear"));
  });
  ev.Add(&rec, &Recorder::A);
  ev.Raise(1);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(ev.Count(), 1u);
  ev.Raise(2);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"after-clear2"}));
}

TEST(EventLifetimeTest, DestroyedFromItsOwnHandler) {
  // Held by pointer so that a handler can destroy the event while Raise is still on the stack.
  auto ev = std::make_unique<base::Event<void(int32_t)>>();
  int32_t after = 0;
  ev->Add([&](int32_t) { ev.reset(); });
  ev->Add([&](int32_t) { ++after; });
  ev->Raise(1);  // must not touch the freed event (ASan checks)
  EXPECT_EQ(ev, nullptr);
  EXPECT_EQ(after, 0);
}

TEST(EventLifetimeTest, DestroyedFromANestedRaise) {
  auto ev = std::make_unique<base::Event<void(int32_t)>>();
  std::vector<int32_t> seen;
  // Depth 0 logs 0 and raises again; depth 1 logs 1 and destroys the event. Both raises must then
  // stop, so neither 100 nor 101 appears.
  ev->Add([&](int32_t depth) {
    seen.push_back(depth);
    if (depth == 0) {
      ev->Raise(1);
    } else {
      ev.reset();
    }
  });
  ev->Add([&](int32_t depth) { seen.push_back(100 + depth); });
  ev->Raise(0);
  EXPECT_EQ(ev, nullptr);
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
}

TEST(EventLifetimeTest, NestedRaiseSeesLaterAdditions) {
  base::Event<void(int32_t)> ev;
  std::vector<std::string> log;
  ev.Add([&](int32_t depth) {
    log.push_back("outer" + std::to_string(depth));
    if (depth == 0) {
      // The nested raise starts after this addition and runs it. The outer raise began earlier and
      // skips it, so "added0" is never logged.
      ev.Add([&](int32_t d) { log.push_back("added" + std::to_string(d)); });
      ev.Raise(1);
    }
  });
  ev.Raise(0);
  EXPECT_EQ(log, (std::vector<std::string>{"outer0", "outer1", "added1"}));
}

TEST(EventLifetimeTest, HandlerThrowingLeavesTheEventUsable) {
  base::Event<void()> ev;
  base::EventHandle thrower = ev.Add([&] {
    // Removing itself before throwing means the second raise meets the counter alone. The first
    // raise ends at the exception, so calls reaches 1 and not 2.
    ev.Remove(thrower);
    throw std::runtime_error("boom");
  });
  int32_t calls = 0;
  ev.Add([&] { ++calls; });
  EXPECT_THROW(ev.Raise(), std::runtime_error);
  ev.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventCopyTest, CopiesAndMovesKeepRegistrations) {
  std::vector<int32_t> seen;
  base::Event<void(int32_t)> a;
  base::EventHandle h = a.Add([&](int32_t v) { seen.push_back(v); });
  base::Event<void(int32_t)> b = a;
  b.Raise(1);
  // The handle came from a but works on b, so copying keeps handle values. a still has its own
  // registration to move on.
  EXPECT_TRUE(b.Remove(h));
  base::Event<void(int32_t)> c = std::move(a);
  EXPECT_TRUE(a.Empty());  // NOLINT(bugprone-use-after-move): moved-from state
  c.Raise(2);
  // The moved-to event must not hand out h again, or an old handle could remove a newer handler.
  base::EventHandle next = c.Add([](int32_t) {});
  EXPECT_NE(next, h);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));
}

TEST(EventCopyTest, MovedFromInsideItsOwnRaise) {
  base::Event<void()> a;
  base::Event<void()> b;
  int32_t runs = 0;
  // The running handler moves its own registration into b along with the other one, which is why b
  // ends up with 2.
  a.Add([&] { b = std::move(a); });
  a.Add([&] { ++runs; });
  a.Raise();  // a is emptied during its raise: the second handler is skipped
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(a.Empty());  // NOLINT(bugprone-use-after-move): moved-from state
  EXPECT_EQ(b.Count(), 2u);
  std::vector<base::Event<void()>> many(3);
  many[0].Add([&] { ++runs; });
  many.resize(100);  // moves the events
  // The handler has to be found through the event's new place in the vector.
  many[0].Raise();
  EXPECT_EQ(runs, 1);
}

TEST(EventArgsTest, PassesReferencesThrough) {
  base::Event<void(std::string&)> ev;
  // Both handlers append to the caller's own string. A copy made on the way would leave it empty.
  ev.Add([](std::string& s) { s += "a"; });
  ev.Add([](std::string& s) { s += "b"; });
  std::string s;
  ev.Raise(s);
  EXPECT_EQ(s, "ab");
}

}  // namespace
