/*
 * Pins down when a promise's callbacks run and in which order, above all when a callback changes
 * the promise that is calling it. Settling sets the state first, then runs the success or failure
 * list, then the finally list, and empties all lists at the end. Each step works on its list as it
 * stood when the step began, while a callback registered on a settled promise either runs at once
 * or is dropped. Reset returns the promise to pending, even in the middle of a settlement. Most
 * tests write to a shared log, so one comparison checks both order and count.
 */
#include "frame/promise/promise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zq {
namespace {

using State = IBasePromise::EPromiseState;

// Two different errors, so a test can tell whether the stored one was kept or replaced.
const ZqError kFirstError(ZqErrorCode::KeyNotFound, "first");
const ZqError kSecondError(ZqErrorCode::AssetBundleNull, "second");

// Records which callbacks ran, in order.
class PromiseTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;

  // The entry is copied into the callback, but the log is reached through this, so the callback
  // must not run after the fixture is gone.
  auto Note(std::string entry) {
    return [this, entry] { log.push_back(entry); };
  }
};

enum class Setup { Pending, Fulfilled, Failed };
enum class Registration { Success, Fail, Finally, Progress };

struct RegistrationCase {
  Setup setup;
  Registration registration;
  // Whether the callback runs inside the registering call itself.
  bool runsAtOnce;
  // For a pending promise: whether the callback runs once the promise is fulfilled (or fails,
  // for the failure callback).
  bool runsOnSettlement;
};

TEST_F(PromiseTest, RegistrationDependsOnTheStateAtTheMomentOfTheCall) {
  // Covers all twelve pairs of three states and four callback kinds. Progress does not run at once
  // in any state, and a settled promise drops a callback that does not fit its outcome.
  const RegistrationCase cases[] = {
      {Setup::Pending, Registration::Success, false, true},
      {Setup::Pending, Registration::Fail, false, true},
      {Setup::Pending, Registration::Finally, false, true},
      {Setup::Pending, Registration::Progress, false, true},
      {Setup::Fulfilled, Registration::Success, true, false},
      {Setup::Fulfilled, Registration::Fail, false, false},
      {Setup::Fulfilled, Registration::Finally, true, false},
      {Setup::Fulfilled, Registration::Progress, false, false},
      {Setup::Failed, Registration::Success, false, false},
      {Setup::Failed, Registration::Fail, true, false},
      {Setup::Failed, Registration::Finally, true, false},
      {Setup::Failed, Registration::Progress, false, false},
  };
  for (const RegistrationCase& c : cases) {
    // Names the failing row: tens give the setup and units the registration, so 22 is Finally on a
    // failed promise.
    SCOPED_TRACE(static_cast<int>(c.setup) * 10 + static_cast<int>(c.registration));
    Promise<int32_t> promise;
    // Settled before the registration, so that the callback meets a promise already in its final
    // state.
    if (c.setup == Setup::Fulfilled) promise.Fulfill(7);
    if (c.setup == Setup::Failed) promise.ReportFail(kFirstError);

    int calls = 0;
    int32_t seenValue = 0;
    ZqError seenError;
    switch (c.registration) {
      case Registration::Success:
        promise.OnSuccess([&](const int32_t& v) {
          ++calls;
          seenValue = v;
        });
        break;
      case Registration::Fail:
        promise.OnFail([&](const ZqError& e) {
          ++calls;
          seenError = e;
        });
        break;
      case Registration::Finally:
        promise.Finally([&] { ++calls; });
        break;
      case Registration::Progress:
        promise.OnProgress([&](float, float, float) { ++calls; });
        break;
    }
    EXPECT_EQ(calls, c.runsAtOnce ? 1 : 0);
    if (c.runsAtOnce && c.registration == Registration::Success) {
      EXPECT_EQ(seenValue, 7);
    }
    if (c.runsAtOnce && c.registration == Registration::Fail) {
      EXPECT_EQ(seenError, kFirstError);
    }

    if (c.setup == Setup::Pending) {
      // Each kind needs its own trigger. A progress callback waits for a report, not for
      // settlement, so the promise is still pending after this branch.
      if (c.registration == Registration::Progress) {
        promise.ReportProgress(5.f);
      } else if (c.registration == Registration::Fail) {
        promise.ReportFail(kSecondError);
      } else {
        promise.Fulfill(9);
      }
      EXPECT_EQ(calls, c.runsOnSettlement ? 1 : 0);
    }
    // Nothing registered runs a second time, whatever comes next.
    const int before = calls;
    promise.Fulfill(11);
    promise.ReportFail(kSecondError);
    if (c.registration != Registration::Fail && c.registration != Registration::Progress) {
      EXPECT_EQ(calls, before);
    }
  }
}

TEST_F(PromiseTest, FulfilRunsSuccessThenFinallyThenEmptiesEveryList) {
  Promise<int32_t> promise;
  promise.OnSuccess([&](const int32_t& v) { log.push_back("success1:" + std::to_string(v)); })
      .OnFail([&](const ZqError&) { log.push_back("fail"); })
      .Finally(Note("finally1"));
  // Registered after finally1 but runs before it, because order across kinds comes from the steps
  // and registration order counts only within one list.
  promise.OnSuccess([&](const int32_t&) { log.push_back("success2"); });
  promise.Finally(Note("finally2"));
  promise.OnProgress([&](float, float, float) { log.push_back("progress"); });

  promise.Fulfill(3);

  EXPECT_EQ(log, (std::vector<std::string>{"success1:3", "success2", "finally1", "finally2"}));
  EXPECT_EQ(promise.State(), State::Fulfilled);
  EXPECT_EQ(promise.SuccessListenerCount(), 0u);
  // The failure and progress lists are emptied as well, though their callbacks did not run.
  EXPECT_EQ(promise.FailListenerCount(), 0u);
  EXPECT_EQ(promise.FinallyListenerCount(), 0u);
  EXPECT_EQ(promise.ProgressListenerCount(), 0u);
}

TEST_F(PromiseTest, SecondFulfilAndLateFailure) {
  Promise<int32_t, std::string> promise;
  promise.Fulfill(1, "one");
  // Ignored: the first values stay, as the reads below show.
  promise.Fulfill(2, "two");
  int32_t number = 0;
  std::string text;
  promise.GetValues(number, text);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(text, "one");

  // Failing a fulfilled promise calls nobody but leaves it failed with the error stored.
  promise.ReportFail(kFirstError);
  EXPECT_EQ(promise.State(), State::Failed);
  EXPECT_EQ(promise.Error(), kFirstError);
  // Unlike a second Fulfill, a second failure replaces what is stored, so the late OnFail receives
  // kSecondError.
  promise.ReportFail(kSecondError);
  ZqError seen;
  promise.OnFail([&](const ZqError& e) { seen = e; });
  EXPECT_EQ(seen, kSecondError);
  bool success = false;
  // The present state decides, not the past: the promise was once fulfilled, but a success
  // callback no longer runs.
  promise.OnSuccess([&](const int32_t&, const std::string&) { success = true; });
  EXPECT_FALSE(success);
}

TEST_F(PromiseTest, SuccessRegisteredOnAFailedPromiseIsDroppedForGood) {
  Promise<> promise;
  promise.ReportFail(kFirstError);
  bool called = false;
  // Neither called nor kept. If it had been stored, the Fulfill after the Reset would run it.
  promise.OnSuccess([&] { called = true; });
  promise.Reset();
  promise.Fulfill();
  EXPECT_FALSE(called);
  EXPECT_EQ(promise.State(), State::Fulfilled);
}

// Bound member functions compare equal, so removal takes the latest equal registration.
struct NamedListener {
  std::vector<std::string>* log;
  std::string name;
  void OnDone(const int32_t&) { log->push_back(name); }
};

TEST_F(PromiseTest, DuplicatesRunTwiceAndRemovalTakesTheLatestEqualRegistration) {
  NamedListener a{&log, "a"};
  NamedListener b{&log, "b"};
  using Cb = Promise<int32_t>::SuccessCallback;
  Promise<int32_t> promise;
  promise.OnSuccess(Cb::Bind(&a, &NamedListener::OnDone));
  promise.OnSuccess(Cb::Bind(&b, &NamedListener::OnDone));
  promise.OnSuccess(Cb::Bind(&a, &NamedListener::OnDone));
  // Kept in a variable because removal needs a callback equal to the registered one, and copies of
  // this one compare equal.
  Cb lambda = [&](const int32_t&) { log.push_back("lambda"); };
  promise.OnSuccess(lambda);
  promise.OnSuccess(Cb::Bind(&b, &NamedListener::OnDone));

  // The list is a, b, a, lambda, b. Taking the latest a and then the lambda leaves a, b, b; taking
  // the first a would leave b, a, b.
  EXPECT_TRUE(promise.RemoveSuccessCallback(Cb::Bind(&a, &NamedListener::OnDone)));
  EXPECT_TRUE(promise.RemoveSuccessCallback(lambda));
  EXPECT_FALSE(promise.RemoveSuccessCallback(lambda));
  // Another lambda with the same body is another callback.
  EXPECT_FALSE(promise.RemoveSuccessCallback([&](const int32_t&) { log.push_back("lambda"); }));
  promise.Fulfill(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(PromiseTest, RegisteringDuringSettlementSeesTheSettledPromise) {
  Promise<int32_t> promise;
  promise.OnSuccess([&](const int32_t& v) {
    log.push_back("success1");
    // The state changes before the first callback runs, which is why the Finally and OnSuccess
    // registrations below run at once, ahead of success2, and the OnFail is dropped.
    EXPECT_EQ(promise.State(), State::Fulfilled);
    promise.Finally(Note("finally-inner"));
    promise.OnSuccess(
        [&](const int32_t& inner) { log.push_back("success-inner" + std::to_string(inner)); });
    promise.OnFail([&](const ZqError&) { log.push_back("fail-inner"); });
  });
  promise.OnSuccess([&](const int32_t&) { log.push_back("success2"); });
  promise.Finally(Note("finally-queued"));
  promise.Fulfill(4);
  EXPECT_EQ(log, (std::vector<std::string>{"success1", "finally-inner", "success-inner4",
                                           "success2", "finally-queued"}));
}

TEST_F(PromiseTest, RemovingDuringSettlementDoesNotChangeTheRunUnderWay) {
  Promise<> promise;
  Promise<>::SuccessCallback second = Note("success2");
  promise.OnSuccess([&] {
    log.push_back("success1");
    // Comes too late for this run: the success step already works on its own copy of the list, so
    // success2 still runs.
    promise.RemoveSuccessCallback(second);
    promise.RemoveAllListeners();
  });
  promise.OnSuccess(second);
  promise.Finally(Note("finally"));
  promise.Fulfill();
  // The lists were read when each step began: the finally list had been emptied by then.
  EXPECT_EQ(log, (std::vector<std::string>{"success1", "success2"}));
}

TEST_F(PromiseTest, ResetDuringSettlementStillRunsTheRemainingSteps) {
  Promise<int32_t> promise;
  promise.OnSuccess([&](const int32_t& v) {
    log.push_back("success1:" + std::to_string(v));
    // The promise is pending from here on, so the two registrations below are stored and do not
    // run at once.
    promise.Reset();
    promise.Finally(Note("finally-after-reset"));
    promise.OnSuccess([&](const int32_t&) { log.push_back("success-after-reset"); });
  });
  // Still receives 5 although the Reset has cleared the stored value: the run under way keeps the
  // values it started with.
  promise.OnSuccess([&](const int32_t& v) { log.push_back("success2:" + std::to_string(v)); });
  promise.Finally(Note("finally-before-reset"));
  promise.Fulfill(5);

  // The finally step read its list after the Reset, so it found the new callback and not the old
  // one.
  EXPECT_EQ(log, (std::vector<std::string>{"success1:5", "success2:5", "finally-after-reset"}));
  EXPECT_EQ(promise.State(), State::Pending);
  EXPECT_EQ(promise.Value(), 0);
  // The callback added after the Reset was removed without running when the settlement emptied the
  // lists.
  EXPECT_EQ(promise.SuccessListenerCount(), 0u);
  EXPECT_EQ(promise.FinallyListenerCount(), 0u);

  // Usable again as a fresh promise.
  log.clear();
  promise.OnSuccess([&](const int32_t& v) { log.push_back("again:" + std::to_string(v)); });
  promise.Fulfill(6);
  EXPECT_EQ(log, (std::vector<std::string>{"again:6"}));
}

TEST_F(PromiseTest, ResetAndRefulfilFromASuccessCallbackNests) {
  Promise<int32_t> promise;
  bool refulfilled = false;
  promise.OnSuccess([&](const int32_t& v) {
    log.push_back("outer:" + std::to_string(v));
    if (refulfilled) return;
    refulfilled = true;
    promise.Reset();
    promise.OnSuccess(
        [&](const int32_t& inner) { log.push_back("inner:" + std::to_string(inner)); });
    promise.Finally(Note("inner-finally"));
    // Runs a whole settlement inside the outer one, including its finally step, before this call
    // returns. The outer run then goes on with its own list and value, so outer2 logs 1 while the
    // promise already holds 2.
    promise.Fulfill(2);
  });
  promise.OnSuccess([&](const int32_t& v) { log.push_back("outer2:" + std::to_string(v)); });
  promise.Fulfill(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:1", "inner:2", "inner-finally", "outer2:1"}));
  EXPECT_EQ(promise.State(), State::Fulfilled);
  EXPECT_EQ(promise.Value(), 2);
}

TEST_F(PromiseTest, FailureRunsFailThenFinallyAndFailInsideFailRunsAtOnce) {
  Promise<int32_t> promise;
  promise.OnFail([&](const ZqError& e) {
    log.push_back("fail1:" + e.errorDetails);
    // The promise has already failed when fail1 runs, so this callback is called on the spot with
    // the stored error, before the finally step.
    promise.OnFail(
        [&](const ZqError& inner) { log.push_back("fail-inner:" + inner.errorDetails); });
  });
  promise.OnSuccess([&](const int32_t&) { log.push_back("success"); });
  promise.Finally(Note("finally"));
  promise.ReportFail(kFirstError);
  EXPECT_EQ(log, (std::vector<std::string>{"fail1:first", "fail-inner:first", "finally"}));
  // A failed promise ignores fulfilment; a Reset has to come first.
  promise.Fulfill(1);
  EXPECT_EQ(promise.State(), State::Failed);
}

TEST_F(PromiseTest, ProgressAndReset) {
  Promise<std::string> promise;
  std::vector<float> seen;
  promise.ConfigureProgress(10.f, 500.f);
  promise.OnProgress([&](float i, float c, float t) { seen = {i, c, t}; });
  promise.ReportProgress(42.f);
  EXPECT_EQ(seen, (std::vector<float>{10.f, 42.f, 500.f}));

  promise.ReportFail(kFirstError);
  promise.Reset();
  EXPECT_EQ(promise.State(), State::Pending);
  EXPECT_EQ(promise.InitialProgress(), 0.f);
  EXPECT_EQ(promise.TotalProgress(), 100.f);
  // Reset restores the range to 0 and 100 and clears the error, but the last reported progress
  // stays. Reusing a promise therefore starts from 42 here, not from zero.
  EXPECT_EQ(promise.CurrentProgress(), 42.f);
  EXPECT_EQ(promise.Error(), ZqError());

  promise.Fulfill("done");
  seen.clear();
  // Dropped because the promise is fulfilled, so the report below reaches nobody.
  promise.OnProgress([&](float i, float c, float t) { seen = {i, c, t}; });
  promise.ReportProgress(1.f);
  EXPECT_TRUE(seen.empty());
  promise.Reset();
  EXPECT_EQ(promise.Value(), "");
}

TEST_F(PromiseTest, ProgressListenerAddedDuringAReportRunsFromTheNextReport) {
  Promise<> promise;
  int inner = 0;
  promise.OnProgress([&](float, float, float) {
    log.push_back("outer");
    // Adds one more listener on every report. The first report leaves inner at 0; the second runs
    // the one added before and adds another, which gives 1. Walking the live list instead would
    // also run listeners added in the same report.
    promise.OnProgress([&](float, float, float) { ++inner; });
  });
  promise.ReportProgress(1.f);
  EXPECT_EQ(inner, 0);
  promise.ReportProgress(2.f);
  EXPECT_EQ(inner, 1);
  promise.RemoveProgressListeners();
  promise.ReportProgress(3.f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PromiseTest, FourValuesThroughTheInterface) {
  Promise<int32_t, std::string, bool, double> promise;
  IPromise<int32_t, std::string, bool, double>& asInterface = promise;
  std::string got;
  asInterface.OnSuccess(
      [&](const int32_t& a, const std::string& b, const bool& c, const double& d) {
        // The cast gives "2"; converting the double directly would add decimals to the text.
        got = std::to_string(a) + b + (c ? "t" : "f") + std::to_string(static_cast<int>(d));
      });
  asInterface.Fulfill(1, "x", true, 2.0);
  EXPECT_EQ(got, "1xt2");
}

}  // namespace
}  // namespace zq
