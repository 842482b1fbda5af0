#include "startup/init/init_login_step.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "account/device_link/stand_in_device_link_system.h"
#include "backend/user/ds_net_user_data.h"
#include "backend/user/i_device_link_system.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "startup/init/init_flow.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

// A player linked with the storefront: the device login may not create an account, and the
// embedded backend has none for this device.
// A device marked as linked whose storefront login is not possible: the device login runs
// without creating an account.
class LinkedDeviceLink final : public StandInDeviceLinkSystem {
 public:
  bool IsTheUserLinkedWithFacebookStorefront() const override { return true; }
};

class InitLoginStepTest : public testing::BackendFixture {
 protected:
  void TearDown() override {
    UniqueInstanceLocator::ClearAll();
    DS_Net_UserData::ResetDeviceIdForTesting();
    BackendFixture::TearDown();
  }

  testing_support::LogLines capture_;
};

TEST_F(InitLoginStepTest, ContinuesTheFlowOnALoginAndEndsItOnARefusal) {
  struct Case {
    bool linked;
    InitFlow::EState state;
    const char* line;
  };
  // The refusal first: it leaves the device without an account, so the second case creates one.
  for (const Case& c :
       {Case{true, InitFlow::EState::Failed, "Backend login failed"},
        Case{false, InitFlow::EState::Finished, "Backend login: created a new player"}}) {
    SCOPED_TRACE(c.linked);
    MakeBackend();  // a backend client not logged in yet, and a fresh project container
    if (c.linked)
      Containers::Project()->Bind<IDeviceLinkSystem>().To<LinkedDeviceLink>().AsSingle();
    std::vector<std::unique_ptr<IInitStep>> steps;
    steps.push_back(std::make_unique<InitLoginStep>());
    std::shared_ptr<InitFlow> flow = InitFlow::Make(std::move(steps));
    flow->Start();
    ASSERT_TRUE(engine_.RunUntil([&] { return flow->State() != InitFlow::EState::Running; }, 5.0));
    EXPECT_EQ(flow->State(), c.state);
    EXPECT_TRUE(capture_.Contains(c.line));
    if (c.linked) {
      EXPECT_EQ(flow->Error().errorCode, ZqErrorCode::PlayFabLoginFailed);
    }
  }
}

}  // namespace
}  // namespace zq
