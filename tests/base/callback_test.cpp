/*
 * Exercises base::Callback as a value: what it calls, when two callbacks compare equal, when one
 * counts as empty and what its copies share. Counter gives bound methods a visible total, while
 * Twice and Thrice stand in for free functions. A target is wrapped by Bind or by conversion,
 * called or compared, and the effect is then read from the target itself.
 */
#include "base/callback.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// Add and Sub share a signature and differ in effect, so an equality check between them depends on
// the method alone.
struct Counter {
  int32_t total = 0;
  void Add(int32_t v) { total += v; }
  void Sub(int32_t v) { total -= v; }
  int32_t Peek(int32_t v) const { return total + v; }
};

struct Named {
  virtual ~Named() = default;
  int32_t id = 7;
};
// Named comes first and has a virtual destructor and a field, which pushes the Counter part away
// from the start of the object.
struct Derived : Named, Counter {};

int32_t Twice(int32_t v) {
  return 2 * v;
}
int32_t Thrice(int32_t v) {
  return 3 * v;
}

using IntCb = base::Callback<void(int32_t)>;
using RetCb = base::Callback<int32_t(int32_t)>;

TEST(CallbackTest, CallsWhatItHolds) {
  Counter c;
  IntCb bound = IntCb::Bind(&c, &Counter::Add);
  int32_t seen = 0;
  IntCb lambda = [&seen](int32_t v) { seen = v; };
  bound(5);
  lambda(9);
  EXPECT_EQ(c.total, 5);
  EXPECT_EQ(seen, 9);

  RetCb fn = &Twice;
  EXPECT_EQ(fn(4), 8);
  // Add has already left total at 5, so Peek(1) gives 5 + 1 = 6.
  RetCb peek = RetCb::Bind(&c, &Counter::Peek);
  EXPECT_EQ(peek(1), 6);
}

TEST(CallbackTest, EqualityFollowsIdentity) {
  Counter a, b;
  const Counter* constA = &a;
  IntCb lambda = [](int32_t) {};
  // This copies the callback, not the lambda. Wrapping an equal-looking lambda again would give a
  // different identity.
  IntCb lambdaCopy = lambda;
  IntCb sameLooking = [](int32_t) {};

  struct Case {
    const char* what;
    bool equal;
    bool expected;
  };
  const Case cases[] = {
      {"same object, same method", IntCb::Bind(&a, &Counter::Add) == IntCb::Bind(&a, &Counter::Add),
       true},
      {"other object", IntCb::Bind(&a, &Counter::Add) == IntCb::Bind(&b, &Counter::Add), false},
      {"other method", IntCb::Bind(&a, &Counter::Add) == IntCb::Bind(&a, &Counter::Sub), false},
      {"copy of a lambda", lambda == lambdaCopy, true},
      {"another lambda with the same body", lambda == sameLooking, false},
      {"lambda vs bound", lambda == IntCb::Bind(&a, &Counter::Add), false},
      {"empty vs empty", IntCb() == IntCb(), true},
      {"empty vs lambda", IntCb() == lambda, false},
      {"same free function", RetCb(&Twice) == RetCb(&Twice), true},
      {"other free function", RetCb(&Twice) == RetCb(&Thrice), false},
      {"const method via const and non-const pointer",
       RetCb::Bind(&a, &Counter::Peek) == RetCb::Bind(constA, &Counter::Peek), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.equal, c.expected) << c.what;
}

TEST(CallbackTest, BindingThroughDerivedPointerMatchesBasePointer) {
  // Counter is the second base of Derived, so its address differs from the Derived one.
  Derived d;
  Counter* asBase = &d;
  // Stops the test if both addresses agree, because the equality below would then prove nothing
  // about pointer adjustment.
  ASSERT_NE(static_cast<void*>(&d), static_cast<void*>(asBase));
  IntCb viaDerived = IntCb::Bind(&d, &Counter::Add);
  IntCb viaBase = IntCb::Bind(asBase, &Counter::Add);
  EXPECT_EQ(viaDerived, viaBase);
  viaDerived(3);
  EXPECT_EQ(d.total, 3);
}

TEST(CallbackTest, BindsMethodsWithCompatibleParameters) {
  struct Sink {
    std::string last;
    void Take(std::string s) { last = std::move(s); }
  } sink;
  using StrCb = base::Callback<void(const std::string&)>;
  // Take wants a std::string by value while the signature passes a const reference, so the call
  // has to convert by copying.
  StrCb cb = StrCb::Bind(&sink, &Sink::Take);
  StrCb again = StrCb::Bind(&sink, &Sink::Take);
  cb("hello");
  EXPECT_EQ(sink.last, "hello");
  EXPECT_EQ(cb, again);
}

TEST(CallbackTest, EmptinessAndDiscardedResults) {
  IntCb empty;
  EXPECT_FALSE(empty);
  // An empty std::function is itself an object, yet wrapping it must still give an empty callback.
  std::function<void(int32_t)> emptyFn;
  EXPECT_FALSE(IntCb(emptyFn));
  int32_t calls = 0;
  IntCb discards = [&calls](int32_t v) { return ++calls + v; };  // result dropped
  ASSERT_TRUE(discards);
  discards(1);
  EXPECT_EQ(calls, 1);
}

TEST(CallbackTest, CopiesShareTheFunctorState) {
  int32_t n = 0;
  // n is captured by value, so the count lives in the functor. The copy returns 2, not 1, because
  // both callbacks run the same one.
  base::Callback<int32_t()> counter = [n]() mutable { return ++n; };
  auto copy = counter;
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(copy(), 2);
}

TEST(CallbackTest, MoveOnlyArgumentsAreForwarded) {
  // A unique_ptr can't be copied, so the argument has to be moved all the way to the lambda.
  base::Callback<int32_t(std::unique_ptr<int32_t>)> take = [](std::unique_ptr<int32_t> p) {
    return *p;
  };
  EXPECT_EQ(take(std::make_unique<int32_t>(42)), 42);
}

}  // namespace
