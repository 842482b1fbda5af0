/*
 * Runs the server-time use case against the fixture's local backend. One test reaches it through
 * ServerTimeSystem, after Install has set it up, and the other takes it from the object pool and
 * calls it directly. Both step the fake-clock engine until a callback reports, then compare the
 * result with nowMillis_, which the backend reads as its clock.
 */
#include "backend/time/uc_update_server_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/time.h"
#include "frame/pool/object_pool.h"
#include "frame/time/server_time_system.h"
#include "tests/backend/transport/backend_fixture.h"

namespace zq {
namespace {

class UpdateServerTimeTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    UC_UpdateServerTime::Install();
    ServerTimeSystem::SetErrorLogger([this](const ZqError& error) { logged_.push_back(error); });
  }
  void TearDown() override {
    // Both hooks are set through static calls and outlive the test. The logger captures this
    // fixture, so it has to be unset before logged_ is destroyed.
    ServerTimeSystem::SetServerTimeRequest(nullptr);
    ServerTimeSystem::SetErrorLogger(nullptr);
    BackendFixture::TearDown();
  }

  std::vector<ZqError> logged_;
};

// The resynchronisation after focus returns asks the backend and settles with its clock.
TEST_F(UpdateServerTimeTest, SynchronisationSettlesWithTheBackendsClock) {
  LogInForTest();
  auto clock = std::make_shared<ServerTimeSystem>();
  std::vector<int64_t> settled;
  // The second pass moves the backend's clock on by 90000 ms, from 1704067200000 to 1704067290000,
  // so a time kept from the first pass would fail.
  for (int64_t backendNow : {nowMillis_, nowMillis_ + 90000}) {
    nowMillis_ = backendNow;
    bool done = false;
    clock->SynchWithServerTime().OnSuccess([&](const base::TimePoint& time) {
      settled.push_back(base::ToUnixMillis(time));
      done = true;
    });
    ASSERT_TRUE(engine_.RunUntil([&] { return done; }, 2.0));
  }
  EXPECT_EQ(settled, (std::vector<int64_t>{1704067200000, 1704067290000}));
  EXPECT_EQ(base::ToUnixMillis(clock->GetServerTime()), 1704067290000);
  EXPECT_TRUE(logged_.empty());
  EXPECT_EQ(waiting_->shows, 0);
}

TEST_F(UpdateServerTimeTest, FulfilsWithTheServerTimeOrFailsWithTheCallsErrorThenRecycles) {
  struct Case {
    const char* name;
    bool loggedIn;
    bool fulfilled;
  };
  for (const Case& c : {Case{"logged in", true, true}, Case{"no session", false, false}}) {
    SCOPED_TRACE(c.name);
    if (c.loggedIn) LogInForTest("time-" + std::string(c.name));
    // The first case left a session on the same backend, and it must go for the call to fail.
    if (!c.loggedIn) backend_->ForgetAllCredentials();
    auto useCase = ObjectPool::Get<UC_UpdateServerTime>();
    Promise<int64_t>& promise = useCase->UpdateServerTime();
    std::optional<int64_t> value;
    std::optional<ZqError> error;
    promise.OnSuccess([&](const int64_t& ms) { value = ms; });
    promise.OnFail([&](const ZqError& e) { error = e; });
    ASSERT_TRUE(engine_.RunUntil([&] { return value || error; }, 2.0));
    if (c.fulfilled) {
      EXPECT_EQ(value, nowMillis_);
    } else {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->errorCode, ZqErrorCode::ExecuteCloudScriptError);
    }
    // Gives the use case time to return to the pool. The handle is still held, so the promise
    // reference stays valid for the State check, which expects it reset to Pending.
    engine_.RunFor(0.15);
    EXPECT_EQ(ObjectPool::ParkedCount<UC_UpdateServerTime>(), 1u);
    EXPECT_EQ(promise.State(), IBasePromise::EPromiseState::Pending);
    // Empties the pool so that the next case counts one parked object again, not two.
    useCase.reset();
    ObjectPool::Clear();
  }
}

}  // namespace
}  // namespace zq
