// Push registration on the embedded backend and the messaging SDK's stand-in: the token goes to
// the backend once per token event however many logins came before, never empty, and a refusal
// leaves two error lines in order; an iOS device registers through the iOS registration.
#include "account/push/uc_register_push_notifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/push/android_push_notifications_installer.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"
#include "platform/sdk/notifications/local_push_messaging.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/backend/transport/forwarding_backend_client.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

class PushRegistrationTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    client_ = std::make_shared<testing::ForwardingBackendClient>(backend_);
    Containers::Project()->Unbind<sdk::backend::IBackendClient>();
    Containers::Project()->Bind<sdk::backend::IBackendClient>().FromInstance(client_);
  }
  void TearDown() override {
    engine::Application::SetPlatform(platform_);
    BackendFixture::TearDown();
  }

  // The lines of `log` that contain `text`, by index.
  static std::vector<int> LinesWith(const testing_support::LogLines& log, const std::string& text) {
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(log.Lines().size()); ++i) {
      if (log.Lines()[static_cast<size_t>(i)].text.find(text) != std::string::npos) {
        found.push_back(i);
      }
    }
    return found;
  }

  const engine::Platform platform_ = engine::Application::CurrentPlatform();

  std::shared_ptr<testing::ForwardingBackendClient> client_;
  std::shared_ptr<sdk::notifications::LocalPushMessaging> messaging_ =
      std::make_shared<sdk::notifications::LocalPushMessaging>(sdk::PushSettings{"sender-1"});
  std::shared_ptr<UC_RegisterPushNotifications> useCase_ =
      std::make_shared<UC_RegisterPushNotifications>(messaging_);
};

TEST_F(PushRegistrationTest, TheDeviceTokenIsRegisteredWithAConfirmationPush) {
  LogInForTest();
  testing_support::LogLines log;
  useCase_->Register();
  ASSERT_TRUE(engine_.RunUntil([&] { return !client_->pushRegistrations.empty(); }, 1.0));
  engine_.RunFrames(3);
  ASSERT_EQ(client_->pushRegistrations.size(), 1u);
  const auto& sent = client_->pushRegistrations[0];
  EXPECT_EQ(sent.DeviceToken, messaging_->CurrentToken());
  EXPECT_FALSE(sent.DeviceToken.empty());
  EXPECT_EQ(sent.SendPushNotificationConfirmation, true);
  EXPECT_EQ(sent.ConfirmationMessage, "Push notifications registered successfully");
  EXPECT_FALSE(log.Contains(sent.DeviceToken)) << "the token is a secret";

  // An empty token is never sent.
  messaging_->TokenReceived().Raise("");
  engine_.RunFrames(3);
  EXPECT_EQ(client_->pushRegistrations.size(), 1u);
}

TEST_F(PushRegistrationTest, ARegistrationPerLoginReplacesTheEarlierOne) {
  LogInForTest();
  // Two logins (a restart between them), then the SDK refreshes its token.
  useCase_->Register();
  engine_.RunFrames(5);
  useCase_->Register();
  engine_.RunFrames(5);
  const size_t before = client_->pushRegistrations.size();
  messaging_->RefreshToken();
  engine_.RunFrames(5);
  EXPECT_EQ(client_->pushRegistrations.size(), before + 1);
  EXPECT_EQ(client_->pushRegistrations.back().DeviceToken, messaging_->CurrentToken());
}

TEST_F(PushRegistrationTest, ARefusalLogsTheAdapterThenTheBootstrap) {
  // No session: the backend refuses the registration.
  testing_support::LogLines log;
  useCase_->Register();
  engine_.RunFrames(6);
  ASSERT_EQ(client_->pushRegistrations.size(), 1u);
  int adapter = -1;
  int bootstrap = -1;
  for (int i = 0; i < static_cast<int>(log.Lines().size()); ++i) {
    const std::string& line = log.Lines()[static_cast<size_t>(i)].text;
    if (line.find(
            "AndroidPushNotificationRegistrationAdapter:: RegisterForPushNotification.OnError!") !=
        std::string::npos) {
      adapter = i;
    }
    if (line.find("AndroidPushNotificationsInstaller.OnRegisterFail:: error=") !=
        std::string::npos) {
      bootstrap = i;
    }
  }
  ASSERT_GE(adapter, 0);
  ASSERT_GE(bootstrap, 0);
  EXPECT_LT(adapter, bootstrap);
}

TEST_F(PushRegistrationTest, AnUnavailableMessagingSdkRegistersNothing) {
  LogInForTest();
  messaging_->SetDependencyStatus(sdk::DependencyStatus::UnavailableMissing);
  useCase_->Register();
  engine_.RunFrames(6);
  EXPECT_TRUE(client_->pushRegistrations.empty());
}

TEST_F(PushRegistrationTest, AnIosDeviceRegistersThroughTheIosRegistration) {
  engine::Application::SetPlatform(engine::Platform::IOS);
  LogInForTest();
  useCase_->Register();
  ASSERT_TRUE(engine_.RunUntil([&] { return !client_->iosPushRegistrations.empty(); }, 1.0));
  engine_.RunFrames(3);
  ASSERT_EQ(client_->iosPushRegistrations.size(), 1u);
  EXPECT_TRUE(client_->pushRegistrations.empty());
  const auto& sent = client_->iosPushRegistrations[0];
  EXPECT_EQ(sent.DeviceToken, messaging_->CurrentToken());
  EXPECT_EQ(sent.SendPushNotificationConfirmation, true);
  EXPECT_EQ(sent.ConfirmationMessage, "Push notifications registered successfully");

  // A later login replaces the registration: one token refresh, one more registration.
  useCase_->Register();
  engine_.RunFrames(5);
  const size_t before = client_->iosPushRegistrations.size();
  messaging_->RefreshToken();
  engine_.RunFrames(5);
  EXPECT_EQ(client_->iosPushRegistrations.size(), before + 1);
  EXPECT_TRUE(client_->pushRegistrations.empty());
}

TEST_F(PushRegistrationTest, AnIosRefusalIsLoggedOnceByTheBootstrap) {
  engine::Application::SetPlatform(engine::Platform::IOS);
  testing_support::LogLines log;
  useCase_->Register();  // no session: refused
  engine_.RunFrames(6);
  ASSERT_EQ(client_->iosPushRegistrations.size(), 1u);
  EXPECT_EQ(LinesWith(log, "IosPushNotificationsInstaller.OnRegisterFail:: error=").size(), 1u);
  EXPECT_TRUE(LinesWith(log, "RegisterForPushNotification.OnError").empty());
  EXPECT_TRUE(LinesWith(log, "AndroidPushNotificationsInstaller").empty());
}

}  // namespace
}  // namespace zq
