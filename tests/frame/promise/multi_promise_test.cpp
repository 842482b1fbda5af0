/*
 * Combines child promises into one and checks when the whole settles, with which value or error,
 * and what progress it reports. Registration subscribes to the children; from then on their
 * settlements count down to fulfilment, or a single failure fails the whole. Progress is composed
 * from all children but passed on at most once per frame, so the fixture replaces the frame clock
 * with a counter that the tests move by hand.
 */
#include "frame/promise/multi_promise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zq {
namespace {

using State = IBasePromise::EPromiseState;
using Child = std::shared_ptr<IPromise<std::string>>;

class MultiPromiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source reads a fixture member through this, so TearDown has to remove it before the
    // fixture goes away.
    FrameClock::SetSource([this] { return frame; });
  }
  void TearDown() override { FrameClock::SetSource(nullptr); }

  static std::shared_ptr<Promise<std::string>> Make() {
    return std::make_shared<Promise<std::string>>();
  }

  int32_t frame = 0;
  MultiPromise<std::string> multi;
};

TEST_F(MultiPromiseTest, FulfilledWithTheMainValueOnceEveryPromiseIsFulfilled) {
  auto main = Make();
  auto dep1 = Make();
  auto dep2 = Make();
  multi.RegisterPromises(main, {dep1, dep2});
  std::string value;
  multi.OnSuccess([&](const std::string& v) { value = v; });

  dep1->Fulfill("d1");
  main->Fulfill("main");
  // Two of three children are done. The main value has arrived but is held back until dep2 settles
  // too.
  EXPECT_EQ(multi.State(), State::Pending);
  dep2->Fulfill("d2");
  EXPECT_EQ(multi.State(), State::Fulfilled);
  EXPECT_EQ(value, "main");
}

TEST_F(MultiPromiseTest, WithoutMainTheDefaultValueAndWithNothingItStaysPending) {
  auto dep = Make();
  multi.RegisterPromises(nullptr, {dep});
  dep->Fulfill("ignored");
  EXPECT_EQ(multi.State(), State::Fulfilled);
  EXPECT_EQ(multi.Value(), "");

  MultiPromise<std::string> empty;
  // With no children there is no settlement to trigger fulfilment.
  empty.RegisterPromises(nullptr, {});
  EXPECT_EQ(empty.State(), State::Pending);
}

TEST_F(MultiPromiseTest, AlreadySettledDependenciesCountDuringRegistration) {
  auto main = Make();
  auto done = Make();
  done->Fulfill("done");
  multi.RegisterPromises(main, {done});
  // Two children were registered, but the settled one was counted off during the call, which
  // leaves main.
  EXPECT_EQ(multi.PendingCounter(), 1);
  main->Fulfill("m");
  EXPECT_EQ(multi.State(), State::Fulfilled);

  MultiPromise<std::string> failing;
  auto failed = Make();
  failed->ReportFail(ZqError(ZqErrorCode::AssetBundleNull));
  failing.RegisterPromises(Make(), {failed});
  EXPECT_EQ(failing.State(), State::Failed);
  EXPECT_EQ(failing.Error().errorCode, ZqErrorCode::AssetBundleNull);
}

TEST_F(MultiPromiseTest, OneFailingDependencyFailsItWhateverTheOthersDo) {
  auto main = Make();
  auto good = Make();
  auto bad = Make();
  multi.RegisterPromises(main, {good, bad});
  int failures = 0;
  multi.OnFail([&](const ZqError&) { ++failures; });
  good->Fulfill("g");
  bad->ReportFail(ZqError(ZqErrorCode::AssetBundleHash, "hash"));
  // Comes after the failure and changes nothing: the state stays failed and the callback count
  // stays at one.
  main->Fulfill("m");
  EXPECT_EQ(multi.State(), State::Failed);
  EXPECT_EQ(multi.Error().errorDetails, "hash");
  EXPECT_EQ(failures, 1);
}

TEST_F(MultiPromiseTest, ProgressIsAggregatedAtMostOncePerFrame) {
  auto a = Make();
  auto b = Make();
  a->ConfigureProgress(0.f, 100.f);
  b->ConfigureProgress(0.f, 300.f);
  multi.RegisterPromises(a, {b});
  std::vector<std::vector<float>> reports;
  multi.OnProgress([&](float i, float c, float t) { reports.push_back({i, c, t}); });

  frame = 1;
  a->ReportProgress(10.f);
  b->ReportProgress(20.f);  // same frame: dropped, not deferred
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], (std::vector<float>{0.f, 10.f, 400.f}));

  frame = 2;
  b->ReportProgress(30.f);
  ASSERT_EQ(reports.size(), 2u);
  // Composed anew from the children's latest values: 10 from a plus 30 from b. The 20 dropped in
  // frame 1 was replaced and is not added on top.
  EXPECT_EQ(reports[1], (std::vector<float>{0.f, 40.f, 400.f}));
  EXPECT_EQ(multi.CurrentProgress(), 40.f);
  EXPECT_EQ(multi.TotalProgress(), 400.f);
}

TEST_F(MultiPromiseTest, MultiplyComposition) {
  auto a = Make();
  auto b = Make();
  a->ConfigureProgress(1.f, 2.f);
  b->ConfigureProgress(3.f, 4.f);
  multi.SetProgressCompositionType(EProgressComposition::MULTIPLY);
  multi.RegisterPromises(a, {b});
  a->ReportProgress(5.f);
  b->ReportProgress(6.f);
  // A new frame lets the next report through, and by now both children hold their values. The
  // products are 1 * 3 = 3, 5 * 6 = 30 and 2 * 4 = 8.
  frame = 1;
  a->ReportProgress(5.f);
  EXPECT_EQ(multi.InitialProgress(), 3.f);
  EXPECT_EQ(multi.CurrentProgress(), 30.f);
  EXPECT_EQ(multi.TotalProgress(), 8.f);
}

TEST_F(MultiPromiseTest, ResetDetachesTheChildrenOfTheEarlierRegistration) {
  auto oldMain = Make();
  multi.RegisterPromises(oldMain, {});
  multi.Reset();
  EXPECT_TRUE(multi.AllPromises().empty());

  auto newMain = Make();
  auto newDep = Make();
  multi.RegisterPromises(newMain, {newDep});
  // A child of the earlier registration no longer counts towards the new one.
  oldMain->Fulfill("old");
  newDep->Fulfill("dep");
  // Two children are pending after the new registration. If the old one still counted, it and
  // newDep would bring the counter to zero and fulfil the promise without newMain.
  EXPECT_EQ(multi.State(), State::Pending);
  newMain->Fulfill("new");
  EXPECT_EQ(multi.State(), State::Fulfilled);
  EXPECT_EQ(multi.Value(), "new");
}

TEST_F(MultiPromiseTest, ChildrenOutlivingTheMultiPromiseCallNobody) {
  auto child = Make();
  {
    // Destroyed before its child settles. A callback left on the child would run against a dead
    // object in the calls after this block.
    MultiPromise<std::string> shortLived;
    shortLived.RegisterPromises(child, {});
  }
  child->ReportProgress(3.f);
  child->Fulfill("late");
  EXPECT_EQ(child->State(), State::Fulfilled);
}

}  // namespace
}  // namespace zq
