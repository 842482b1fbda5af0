/*
 * Checks the local social login, whose Init and login calls answer through callbacks on the next
 * frame. Init has to finish before a login can succeed; a login made earlier is still answered,
 * but with an error and no token. The tests script the outcome of the next login and read a single
 * result, which carries a token, a cancelled flag or an error.
 */
#include "platform/sdk/social/local_social_login.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/test_engine.h"

namespace sdk::social {
namespace {

SocialSettings Settings(std::string appId = "1234") {
  SocialSettings settings;
  settings.AppId = std::move(appId);
  return settings;
}

TEST(LocalSocialLoginTest, InitialisesNextFrameAndGrantsATokenWithThePermissions) {
  engine::TestEngine engine;
  LocalSocialLogin social(Settings());
  bool initDone = false;
  social.Init([&] { initDone = true; });
  EXPECT_FALSE(initDone);
  engine.Step();
  ASSERT_TRUE(initDone);
  ASSERT_TRUE(social.IsInitialized());
  std::optional<LoginResult> result;
  social.LogInWithReadPermissions({"public_profile", "email"},
                                  [&](const LoginResult& r) { result = r; });
  EXPECT_FALSE(result);
  engine.Step();
  ASSERT_TRUE(result && result->Token);
  EXPECT_FALSE(result->Token->TokenString.empty());
  EXPECT_EQ(result->Token->Permissions, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_TRUE(social.IsLoggedIn());
  social.LogOut();
  EXPECT_FALSE(social.IsLoggedIn());
  EXPECT_FALSE(social.CurrentAccessToken());
}

TEST(LocalSocialLoginTest, CancelledRefusedAndUninitialisedLoginsGiveNoToken) {
  engine::TestEngine engine;
  LocalSocialLogin social(Settings());
  std::optional<LoginResult> result;
  // Each login overwrites the same result, so it must be read after the step that answers the
  // latest one. It is captured by reference and has to outlive the callbacks.
  auto keep = [&](const LoginResult& r) { result = r; };
  social.LogInWithReadPermissions({"email"}, keep);  // before Init
  engine.Step();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->Error.empty());
  EXPECT_FALSE(result->Token);

  social.Init({});
  engine.Step();
  // The outcome applies to the next login, so it is set before each call that should not succeed.
  social.SetNextLoginOutcome(LoginOutcome::Cancelled);
  social.LogInWithReadPermissions({"email"}, keep);
  engine.Step();
  EXPECT_TRUE(result->Cancelled);
  EXPECT_FALSE(result->Token);
  social.SetNextLoginOutcome(LoginOutcome::Refused);
  social.LogInWithReadPermissions({"email"}, keep);
  engine.Step();
  EXPECT_FALSE(result->Error.empty());
  EXPECT_FALSE(social.IsLoggedIn());
}

TEST(LocalSocialLoginTest, WithoutAnAppIdTheSdkDoesNotStart) {
  engine::TestEngine engine;
  LocalSocialLogin social(Settings(""));
  bool initDone = false;
  social.Init([&] { initDone = true; });
  engine.Step();
  // The callback runs even though the start failed: it says that Init has finished, not that it
  // worked. Callers have to ask IsInitialized before they log in.
  EXPECT_TRUE(initDone);
  EXPECT_FALSE(social.IsInitialized());
}

}  // namespace
}  // namespace sdk::social
