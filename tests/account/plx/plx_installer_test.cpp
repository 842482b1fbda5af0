/*
 * Checks how the consent platform's systems are put together: the choice of device class, the real
 * installation against the loopback platform, and the stand-alone one. The installed systems are
 * resolved from the project container, then a login runs and the test looks at the shared
 * configuration, the stored guest id and the requests sent. The restart case depends on its order:
 * log in, read the consents twice, reset, log in again and read once more. The stand-alone case
 * needs no fixture and no frames, because its callbacks must run inside the calls.
 */
#include "account/plx/plx_installer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/plx/i_authentication_system.h"
#include "account/plx/i_legal_conditions_system.h"
#include "account/plx/i_legal_consents_system.h"
#include "platform/engine/device/application.h"
#include "tests/account/plx/plx_fixture.h"

namespace zq {
namespace {

TEST(PlxInstallerTest, TheDeviceClassFollowsThePlatformAndTheScreen) {
  struct Case {
    const char* name;
    engine::Platform platform;
    int32_t width;
    int32_t height;
    float dpi;
    EPlatformTypes expected;
  };
  // Measured along the diagonal, the first screen is about 5.0 inches (2203 pixels / 440) and the
  // second about 10.1 (3019 / 300). The 799 by 799 screen would be 22.6 inches, yet stays a Phone
  // for its pixel count. A density of 0 allows no size to be worked out, so it must fall back to
  // Phone.
  const std::vector<Case> cases = {
      {"a phone screen", engine::Platform::Android, 1080, 1920, 440.f, EPlatformTypes::Phone},
      {"a ten-inch screen", engine::Platform::Android, 1600, 2560, 300.f, EPlatformTypes::Tablet},
      {"landscape counts the longer side", engine::Platform::IOS, 2048, 1536, 264.f,
       EPlatformTypes::Tablet},
      {"a large screen on a desktop", engine::Platform::Linux, 1600, 2560, 300.f,
       EPlatformTypes::Phone},
      {"too few pixels however large", engine::Platform::Android, 799, 799, 50.f,
       EPlatformTypes::Phone},
      {"an unknown density", engine::Platform::Android, 1600, 2560, 0.f, EPlatformTypes::Phone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetPlatform(c.platform);
    engine::Device::SetScreen(c.width, c.height, c.dpi);
    // EXPECT rather than ASSERT lets the remaining cases run and the resets below be reached.
    EXPECT_EQ(PlxInstaller::GetPlatformType(), c.expected);
  }
  // Platform and screen are process-wide, so the zero density of the last case would otherwise
  // reach later tests.
  engine::Application::Reset();
  engine::Device::Reset();
}

class PlxInstallerLoginTest : public testing::PlxFixture {};

TEST_F(PlxInstallerLoginTest, TheBoundSystemsShareOneConfigurationAndLogIn) {
  di::Container& project = *Containers::Project();
  // The fixture leaves ILocalStorage unbound. Binding storage_ here lets the test read what the
  // login wrote.
  project.Bind<ILocalStorage>().FromInstance(storage_);
  PlxInstaller::Install(project, "zq-client", "Android", "1.4.2");

  auto auth = project.Resolve<IAuthenticationSystem>();
  // Resolving twice must give the same object, or the login state would be split between users of
  // the interface.
  EXPECT_EQ(auth, project.Resolve<IAuthenticationSystem>());
  EXPECT_TRUE(project.Resolve<ILegalConsentsSystem>());
  EXPECT_TRUE(project.Resolve<ILegalConditionsSystem>());
  const PlxGeneralConfiguration& general = auth->GetPlxConfiguration()->GeneralConfiguration;
  EXPECT_EQ(general.GuestIdStorageKey, "GuestIdStoreKey");
  EXPECT_EQ(general.ServerStorageKey, "ServerStoreKey");
  EXPECT_EQ(general.AppVersion, "1.4.2");
  // Joined from the arguments of Install as client, dash, platform, slash, version.
  EXPECT_EQ(general.UserAgent, "zq-client-Android/1.4.2");
  EXPECT_EQ(auth->GetPlxConfiguration()->EndPoints.Login, "GetPlxToken");

  // RunLogin takes the concrete class, so the resolved interface is cast back first.
  auto plx = std::dynamic_pointer_cast<PlxAuthenticationSystem>(auth);
  ASSERT_TRUE(plx);
  ASSERT_EQ(RunLogin(*plx), "");
  EXPECT_FALSE(auth->UserId().empty());
  EXPECT_EQ(storage_->GetString("GuestIdStoreKey", ""), auth->UserId());
}

TEST_F(PlxInstallerLoginTest, AGameRestartForgetsTheLoginAndTheHeldConsents) {
  di::Container& project = *Containers::Project();
  project.Bind<ILocalStorage>().FromInstance(storage_);
  PlxInstaller::Install(project, "zq-client", "Android", "1.4.2");
  // One consent in the list gives a count of 2, because it is read once as general and once for
  // the application.
  Answer("GET /api/v1/consents", {200, R"([{"IdConsent": "news", "Title": "News",
                                            "LastModificationDate": "2024-01-01T00:00:00"}])"});
  Answer("GET /api/v1/guests/ad-1111/consents", {200, "[]"});
  auto plx =
      std::dynamic_pointer_cast<PlxAuthenticationSystem>(project.Resolve<IAuthenticationSystem>());
  ASSERT_TRUE(plx);
  ASSERT_EQ(RunLogin(*plx), "");
  auto consents = project.Resolve<ILegalConsentsSystem>();
  auto readConsents = [&] {
    // Left empty until the callback runs, so a list of zero consents differs from no answer yet.
    std::optional<size_t> count;
    consents->GetUserConsents([&](const Consents& c) { count = c.ConsentsList.size(); },
                              [&](const std::string& e) { FAIL() << e; });
    EXPECT_TRUE(Drive([&] { return count.has_value(); }));
    return count.value_or(0);
  };
  EXPECT_EQ(readConsents(), 2u);  // the general and the application's read share the answer
  // Drops the requests of the first read, so the next check sees only what the second read sends.
  ClearSeen();
  EXPECT_EQ(readConsents(), 2u);
  EXPECT_TRUE(SeenAt("GET", "/api/v1/consents").empty());  // held

  // What the composition root does on a game restart.
  PlxInstaller::ResetSystems();
  EXPECT_TRUE(plx->UserId().empty());
  // The next start logs in again, then reads the consents afresh.
  ASSERT_EQ(RunLogin(*plx), "");
  EXPECT_EQ(readConsents(), 2u);
  // Two new requests, the general and the application's, show that the reset dropped the held
  // lists.
  EXPECT_EQ(SeenAt("GET", "/api/v1/consents").size(), 2u);
}

}  // namespace
}  // namespace zq

namespace zq {
namespace {

// The stand-alone composition: every answer comes in the call itself, no request is sent, and
// what a caller reads is empty.
TEST(PlxInstallerDummyTest, TheStandAloneSystemsAnswerAtOnceWithNothing) {
  di::Container project;
  PlxInstaller::InstallDummyPlx(project);
  auto auth = project.Resolve<IAuthenticationSystem>();
  auto consents = project.Resolve<ILegalConsentsSystem>();
  auto conditions = project.Resolve<ILegalConditionsSystem>();
  ASSERT_TRUE(auth && consents && conditions);
  EXPECT_EQ(auth, project.Resolve<IAuthenticationSystem>());
  // Code that runs on the stand-alone systems has to cope with a null configuration.
  EXPECT_EQ(auth->GetPlxConfiguration(), nullptr);
  EXPECT_TRUE(auth->UserId().empty());

  // Nothing here steps an engine, so a callback that was put off would be missing from this list.
  std::vector<std::string> answers;
  // An unexpected error also lands in answers and so breaks the comparison at the end.
  auto failed = [&answers](const std::string& error) { answers.push_back("error " + error); };
  auth->Login([&] { answers.push_back("login"); }, failed);
  auth->UpdateUserData([&] { answers.push_back("update"); }, failed);
  auth->GetAccessToken(
      [&](const AccessToken& token) {
        // The quotes make empty strings visible: an empty token reads as token '' '' 0.
        answers.push_back("token '" + token.Type + "' '" + token.Token + "' " +
                          std::to_string(token.ExpiresOnTimestamp));
      },
      failed);
  conditions->GetPendingLegalConditionsToAccept(
      [&](const LegalConditionsToAccept& a) {
        answers.push_back(a.LegalCondition ? "a policy" : "no policy");
      },
      failed);
  conditions->AcceptLegalCondition(
      LegalCondition{}, [&] { answers.push_back("accepted"); }, failed);
  consents->GetPendingConsentsToAccept(
      [&](const Consents& c) { answers.push_back(std::to_string(c.ConsentsList.size())); }, failed);
  consents->AcceptConsents(
      Consents{}, [&] { answers.push_back("consented"); }, failed);
  // Comparing the whole list checks the order too, and that no callback ran twice.
  EXPECT_EQ(answers, (std::vector<std::string>{"login", "update", "token '' '' 0", "no policy",
                                               "accepted", "0", "consented"}));
}

}  // namespace
}  // namespace zq
