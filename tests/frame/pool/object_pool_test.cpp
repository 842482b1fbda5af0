/*
 * Lends pooled objects, takes them back and lends them again, checking which object comes out,
 * when it is parked and how often its hooks ran. ForceRecycle parks at once, while the delayed
 * forms wait for the scheduler, so they fire only when a test ticks it. In the sample use case the
 * promise drives the return: settling it runs a Finally callback that schedules the recycle. The
 * pool, the current scheduler and the logger are reached through static calls, so the fixture
 * resets them around each test.
 */
#include "frame/pool/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/logging/logger_util.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "platform/routines/scheduler.h"

namespace zq {
namespace {

// A pooled use case in the usual shape: it returns its own promise and goes back 0.1 s after
// the promise settles.
class UC_Sample : public PoolableClass {
 public:
  // Has to be called again for each hand-out: settling empties the callback lists, so without a
  // new Finally registration the object would not go back by itself.
  Promise<int32_t>& Run() {
    promise_.Finally(DelayedRecycle);
    return promise_;
  }
  Promise<int32_t>& promise() { return promise_; }
  void OnRecycled() override {
    ++recycles;
    // Makes the promise pending for the next borrower. On a promise that stayed settled, the
    // Finally in Run would fire at once and schedule the recycle before any work was done.
    promise_.Reset();
  }
  void PoolInit(bool useType) override {
    ++inits;
    PoolableClass::PoolInit(useType);
  }
  int inits = 0;
  int recycles = 0;

 private:
  Promise<int32_t> promise_;
};

class IR_Sample {
 public:
  virtual ~IR_Sample() = default;
  virtual std::string Name() const = 0;
};

class R_Sample : public PoolableClass, public IR_Sample {
 public:
  std::string Name() const override { return "R_Sample"; }
  void OnRecycled() override {}
};

// Never requested from the pool, so the pool has no stack for this type.
class NeverTaken : public PoolableClass {
 public:
  void OnRecycled() override {}
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ObjectPool::Clear();
    routines::Scheduler::SetCurrent(&scheduler);
    LoggerUtil::ResetForTesting();
    LoggerSettings settings;
    settings.LoggerPropertiesEntries.resize(5);  // error lines for every tag up to ObjectPooling
    for (auto& entry : settings.LoggerPropertiesEntries) entry.Error = true;
    LoggerUtil::Backend backend;
    // The callback captures the fixture, so TearDown must replace the backend before the fixture
    // is destroyed.
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      errors.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
    LoggerUtil::Start(settings);
  }
  void TearDown() override {
    ObjectPool::Clear();
    scheduler.KillAll();
    // The current scheduler is a pointer to a fixture member and must not outlive it.
    routines::Scheduler::SetCurrent(nullptr);
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
  }
  void RunSeconds(float seconds) {
    // The small tolerance keeps rounding from adding a tick. For 0.05 s the loop runs at t = 0,
    // 0.017 and 0.033, which is 3 ticks; for 0.06 s it runs 4.
    for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60.f) scheduler.Tick(1.f / 60.f, 1.f / 60.f);
  }
  void Frame() { scheduler.Tick(1.f / 60.f, 1.f / 60.f); }

  routines::Scheduler scheduler;
  std::vector<std::string> errors;
};

TEST_F(ObjectPoolTest, ObjectGoesBackATenthOfASecondAfterItsPromiseSettles) {
  std::weak_ptr<UC_Sample> watched;
  {
    auto useCase = ObjectPool::Get<UC_Sample>();
    watched = useCase;
    useCase->Run().OnSuccess([](const int32_t&) {});
    useCase->promise().Fulfill(3);
  }
  // The borrower let go; the scheduled recycle keeps the object alive until it is parked.
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(ObjectPool::ParkedCount<UC_Sample>(), 0u);
  RunSeconds(0.05f);
  EXPECT_EQ(ObjectPool::ParkedCount<UC_Sample>(), 0u);
  // Four more ticks bring the total to 7, about 0.117 s, which is past the 0.1 s delay.
  RunSeconds(0.06f);
  EXPECT_EQ(ObjectPool::ParkedCount<UC_Sample>(), 1u);
  EXPECT_EQ(watched.lock()->recycles, 1);
  EXPECT_EQ(watched.lock()->promise().State(), IBasePromise::EPromiseState::Pending);

  // Taken again: the same object, unchanged, without a second PoolInit.
  auto again = ObjectPool::Get<UC_Sample>();
  EXPECT_EQ(again, watched.lock());
  EXPECT_EQ(again->inits, 1);
  EXPECT_FALSE(again->UseTypeToRecycle());
  EXPECT_TRUE(static_cast<bool>(again->DelayedRecycle));
}

TEST_F(ObjectPoolTest, MostRecentlyRecycledComesOutFirst) {
  auto a = ObjectPool::Get<UC_Sample>();
  auto b = ObjectPool::Get<UC_Sample>();
  EXPECT_NE(a, b);
  a->ForceRecycle();
  b->ForceRecycle();
  // b was parked last, so it lies on top. The returned pointer is dropped without a recycle, so b
  // does not go back and the next Get reaches a.
  EXPECT_EQ(ObjectPool::Get<UC_Sample>(), b);
  EXPECT_EQ(ObjectPool::Get<UC_Sample>(), a);
}

TEST_F(ObjectPoolTest, EachHandOutGoesBackAtMostOnce) {
  auto useCase = ObjectPool::Get<UC_Sample>();
  const uint64_t generation = useCase->PoolGeneration();
  useCase->Run();
  useCase->promise().Fulfill(1);  // schedules the delayed recycle
  useCase->ForceRecycle();        // and goes back at once as well
  useCase->ForceRecycle();
  EXPECT_EQ(ObjectPool::ParkedCount<UC_Sample>(), 1u);
  EXPECT_FALSE(useCase->IsServing(generation));

  // Lent again before the delayed recycle of the earlier hand-out fires: that recycle must not
  // take the object from its new borrower.
  auto again = ObjectPool::Get<UC_Sample>();
  ASSERT_EQ(again, useCase);
  EXPECT_TRUE(again->IsServing(again->PoolGeneration()));
  RunSeconds(0.2f);
  EXPECT_EQ(ObjectPool::ParkedCount<UC_Sample>(), 0u);
  // One, although three recycles were asked for: the second forced one found the object parked,
  // and the delayed one belonged to an ended hand-out.
  EXPECT_EQ(again->recycles, 1);
  EXPECT_FALSE(again->IsParked());
}

TEST_F(ObjectPoolTest, InterfaceKeysUseTheirBuilderAndGoBackUnderTheKey) {
  int built = 0;
  ObjectPool::RegisterClassBuilder<IR_Sample>([&built] {
    ++built;
    return std::make_shared<R_Sample>();
  });
  EXPECT_THROW(
      ObjectPool::RegisterClassBuilder<IR_Sample>([] { return std::make_shared<R_Sample>(); }),
      std::logic_error);

  auto repository = ObjectPool::GetRegisteredObject<IR_Sample>();
  EXPECT_EQ(repository->Name(), "R_Sample");
  // The interface knows nothing of pooling, so the recycle calls are reached through the concrete
  // type. The raw pointer stays valid because repository shares ownership.
  auto* pooled = dynamic_cast<R_Sample*>(repository.get());
  ASSERT_NE(pooled, nullptr);
  EXPECT_TRUE(pooled->UseTypeToRecycle());

  // Under the key, one frame later.
  pooled->DelayedRecycleAs<IR_Sample>();
  EXPECT_EQ(ObjectPool::ParkedCount<IR_Sample>(), 0u);
  Frame();
  EXPECT_EQ(ObjectPool::ParkedCount<IR_Sample>(), 1u);
  EXPECT_EQ(ObjectPool::GetRegisteredObject<IR_Sample>(), repository);
  EXPECT_EQ(built, 1);

  // Clear drops parked objects but keeps the builders.
  pooled->ForceRecycle<IR_Sample>();
  ObjectPool::Clear();
  EXPECT_EQ(ObjectPool::ParkedCount<IR_Sample>(), 0u);
  EXPECT_NE(ObjectPool::GetRegisteredObject<IR_Sample>(), nullptr);
  // Clear dropped the parked object, so the builder had to run a second time.
  EXPECT_EQ(built, 2);

  ObjectPool::UnregisterClassBuilder<IR_Sample>();
  try {
    ObjectPool::GetRegisteredObject<IR_Sample>();
    FAIL() << "expected an exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "IR_Sample doesn't have registered Builder");
  }
}

TEST_F(ObjectPoolTest, RecyclingUnderAKeyThePoolNeverHandedOutLogsAndDrops) {
  auto object = std::make_shared<NeverTaken>();
  // Done by hand because this object did not come through Get.
  object->PoolInit(false);
  object->ForceRecycle();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("[ObjectPooling]"), std::string::npos);
  EXPECT_NE(errors[0].find("Trying to recycle an object that was not created using the Pool! : "
                           "Type = zq::(anonymous namespace)::NeverTaken"),
            std::string::npos);
  EXPECT_EQ(ObjectPool::ParkedCount<NeverTaken>(), 0u);

  // A type taken once has its stack, so its first recycle is accepted.
  auto taken = ObjectPool::Get<UC_Sample>();
  taken->ForceRecycle();
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ObjectPoolTest, FactoryHandsOutPooledObjects) {
  ObjectPool::Factory<UC_Sample> factory;
  auto first = factory.Create();
  first->ForceRecycle();
  EXPECT_EQ(factory.Create(), first);
}

}  // namespace
}  // namespace zq
