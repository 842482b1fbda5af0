// The device link on the embedded backend: which backend login a start runs (by the stored link
// flag, the storefront's answer and what the backend knows), the device id following the
// account it logged in to, the flag across starts, and the storefront link's refusals.
#include "account/device_link/device_link_play_fab_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/device_link/device_link_actions.h"
#include "account/device_link/facebook_system.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/device/application.h"
#include "platform/sdk/social/local_social_login.h"
#include "tests/account/plx/plx_fixture.h"
#include "tests/backend/transport/backend_fixture.h"
#include "tests/backend/transport/forwarding_backend_client.h"

namespace zq {
namespace {

using sdk::social::LoginOutcome;

// The kind of device id the device link logs in and links with.
enum class IdKind { Android, Ios, Custom };

// The backend call by which a kind of id is linked, used as the key into the client's call counts.
const char* LinkCall(IdKind kind) {
  switch (kind) {
    case IdKind::Ios:
      return "LinkIOSDeviceID";
    case IdKind::Custom:
      return "LinkCustomID";
    case IdKind::Android:
      break;
  }
  return "LinkAndroidDeviceID";
}

// Plays phones against one backend. Start must come before LogIn and LinkStorefront because it
// makes link_. Calling Start again keeps the backend's accounts, the storefront user and the
// preferences; NewDevice replaces the device id and the preferences.
class DeviceLinkTest : public testing::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // The device id is static state, so it is reset before and after each test to keep one test's
    // phone out of the next.
    DS_Net_UserData::ResetDeviceIdForTesting();
    engine::Device::Reset();
    BindClient();
  }

  void TearDown() override {
    link_.reset();
    BackendFixture::TearDown();
    DS_Net_UserData::ResetDeviceIdForTesting();
  }

  void BindClient() {
    // The client passes calls on to the fixture's backend and records them, which lets the tests
    // check both the outcome and the calls that led to it.
    client_ = std::make_shared<testing::ForwardingBackendClient>(backend_);
    Containers::Project()->Unbind<sdk::backend::IBackendClient>();
    Containers::Project()->Bind<sdk::backend::IBackendClient>().FromInstance(client_);
  }

  // One start of the client: the device link made afresh over the preferences, its storefront
  // started, and the backend client without a session.
  void Start() {
    client_->ForgetAllCredentials();
    // Each start gets a new FacebookSystem over the same social_, so the user and the login state
    // a test sets there carry over.
    auto facebook = std::make_shared<FacebookSystem>(
        FacebookSystem::Configuration{{"public_profile", "email"}}, social_);
    DeviceLinkPlayFabSystem::Configuration configuration;
    configuration.LocalStorage = storage_;
    configuration.FacebookSystem = facebook;
    configuration.WebRequestSystem = system_;
    switch (kind_) {
      case IdKind::Android:
        configuration.LoginWithoutStorefront = std::make_shared<LoginWithAndroidDeviceId>(system_);
        configuration.LinkAccountAction = std::make_shared<LinkAccountWithAndroid>(system_);
        break;
      case IdKind::Ios: {
        // The iOS pair comes from the platform choice, so these cases exercise
        // DeviceLinkActions::For as well; the other kinds build their pair directly.
        DeviceLinkActions actions = DeviceLinkActions::For(engine::Platform::IOS, system_);
        configuration.LoginWithoutStorefront = actions.Login;
        configuration.LinkAccountAction = actions.Link;
        break;
      }
      case IdKind::Custom:
        configuration.LoginWithoutStorefront = std::make_shared<LoginWithCustomId>(system_);
        configuration.LinkAccountAction = std::make_shared<LinkAccountWithCustomId>(system_);
        break;
    }
    link_ = std::make_shared<DeviceLinkPlayFabSystem>(configuration);
    Containers::Project()->Unbind<IDeviceLinkSystem>();
    Containers::Project()->Bind<IDeviceLinkSystem>().FromInstance(link_);
    bool initialized = false;
    // Both callbacks end the wait, so a start counts as finished whether the initialisation
    // succeeded or failed.
    link_->Initialize([&] { initialized = true; }, [&] { initialized = true; });
    ASSERT_TRUE(engine_.RunUntil([&] { return initialized; }, 1.0));
    // Dropped here so that the records hold only what happens after this start's initialisation.
    client_->logins.clear();
    client_->calls.clear();
  }

  // The backend login of the start-up; the player id, or nothing when it failed.
  std::optional<std::string> LogIn() {
    auto source = ObjectPool::Get<DS_Net_UserData>();
    std::optional<std::string> player;
    bool settled = false;
    source->LogIn()
        .OnSuccess([&](const LoginResultMapper& login) {
          player = login.PlayfabId;
          settled = true;
        })
        .OnFail([&](const ZqError&) { settled = true; });
    // A fatal assertion cannot be used in a function that returns a value, so a timeout is
    // recorded as a failure and the player stays empty.
    EXPECT_TRUE(engine_.RunUntil([&] { return settled; }, 2.0));
    engine_.RunFrames(3);  // the device link's answer, which nobody waits for
    return player;
  }

  // Gets a storefront token, then links the current game with it. An empty answer means the link
  // succeeded; otherwise it is the refusal.
  std::optional<LinkErrors> LinkStorefront(LinkMode mode) {
    std::optional<std::string> token;
    bool failed = false;
    link_->LogInWithFacebookStorefront([&](const std::string& t) { token = t; },
                                       [&] { failed = true; });
    EXPECT_TRUE(engine_.RunUntil([&] { return token || failed; }, 1.0));
    // Without a token there is nothing to link, and the answer is the same Undefined that an
    // unmapped backend error gives.
    if (!token) return LinkErrors::Undefined;
    std::optional<LinkErrors> error;
    bool done = false;
    link_->TryLinkAccountWithFacebook(
        mode, *token, [&] { done = true; },
        [&](LinkErrors e) {
          error = e;
          done = true;
        });
    EXPECT_TRUE(engine_.RunUntil([&] { return done; }, 1.0));
    return error;
  }

  // Another phone: a new device id and empty preferences.
  void NewDevice() {
    // The existing link_ keeps the old storage and id, so a test calls Start after this before it
    // uses the new phone.
    DS_Net_UserData::ResetDeviceIdForTesting();
    engine::Device::Reset();
    storage_ = std::make_shared<testing::MemoryStorage>();
  }

  std::shared_ptr<testing::ForwardingBackendClient> client_;
  std::shared_ptr<sdk::social::LocalSocialLogin> social_ =
      std::make_shared<sdk::social::LocalSocialLogin>(sdk::SocialSettings{"app-id", ""});
  std::shared_ptr<testing::MemoryStorage> storage_ = std::make_shared<testing::MemoryStorage>();
  std::shared_ptr<DeviceLinkPlayFabSystem> link_;
  IdKind kind_ = IdKind::Android;
};

// Each case plays two starts. The first creates this device's game and links it where the case
// asks for that; the second runs with the case's flag and storefront outcome, and its logins are
// the ones checked.
TEST_F(DeviceLinkTest, EachStartRunsTheLoginTheFlagTheStorefrontAndTheBackendAllow) {
  struct Case {
    const char* name;
    bool storefrontAccount;  // the storefront user has a game account
    bool flag;               // stored link flag at the start
    LoginOutcome storefront;
    // The exact logins expected, in order: a second attempt after the first would fail the case.
    // create=1 marks a login that may create an account.
    std::vector<std::string> logins;
    bool succeeds;
    IdKind kind = IdKind::Android;
  };
  // Take the set flag with an unknown storefront user: the storefront login runs with create=0 and
  // fails, no device login follows, and no link call is made.
  const std::vector<Case> cases = {
      {"never linked: device login, creating",
       false,
       false,
       LoginOutcome::Granted,
       {"device create=1"},
       true},
      {"linked: storefront login, never creating",
       true,
       true,
       LoginOutcome::Granted,
       {"storefront create=0"},
       true},
      {"linked, storefront cancelled: device login, not creating",
       true,
       true,
       LoginOutcome::Cancelled,
       {"device create=0"},
       true},
      {"linked, storefront refused: device login, not creating",
       true,
       true,
       LoginOutcome::Refused,
       {"device create=0"},
       true},
      {"flag set but storefront user unknown: refused, nothing created",
       false,
       true,
       LoginOutcome::Granted,
       {"storefront create=0"},
       false},
      {"iOS, never linked: iOS device login, creating",
       false,
       false,
       LoginOutcome::Granted,
       {"ios create=1"},
       true,
       IdKind::Ios},
      {"iOS, linked: storefront login, never creating",
       true,
       true,
       LoginOutcome::Granted,
       {"storefront create=0"},
       true,
       IdKind::Ios},
      {"iOS, linked, storefront cancelled: iOS device login, not creating",
       true,
       true,
       LoginOutcome::Cancelled,
       {"ios create=0"},
       true,
       IdKind::Ios},
      {"custom id, never linked: custom-id login, creating",
       false,
       false,
       LoginOutcome::Granted,
       {"custom create=1"},
       true,
       IdKind::Custom},
      {"custom id, linked, storefront refused: custom-id login, not creating",
       true,
       true,
       LoginOutcome::Refused,
       {"custom create=0"},
       true,
       IdKind::Custom},
      {"custom id, storefront user unknown: refused, nothing created",
       false,
       true,
       LoginOutcome::Granted,
       {"storefront create=0"},
       false,
       IdKind::Custom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kind_ = c.kind;
    NewDevice();
    social_->LogOut();
    // The backend keeps its accounts through the loop, so each case has its own storefront user; a
    // shared one could already be linked by an earlier case.
    social_->SetUserId(std::string("user-") + c.name);
    Start();
    ASSERT_TRUE(LogIn());  // this device's game account
    if (c.storefrontAccount) {
      // The set-up link needs a token, so its storefront login is granted whatever outcome the
      // case tests later.
      social_->SetNextLoginOutcome(LoginOutcome::Granted);
      ASSERT_EQ(LinkStorefront(LinkMode::Normal), std::nullopt);
    }
    // Ends the storefront session left by the link, so the second start has to log in again and
    // meets the outcome chosen below.
    social_->LogOut();
    // Written after the link, which stores the flag itself, so the next start reads the case's
    // value from the preferences.
    link_->SaveUserLinkedWithFacebookStorefront(c.flag);
    Start();
    social_->SetNextLoginOutcome(c.storefront);
    EXPECT_EQ(LogIn().has_value(), c.succeeds);
    EXPECT_EQ(client_->logins, c.logins);
    // After a successful login the device id is linked once to the account reached; a failed login
    // links nothing.
    EXPECT_EQ(client_->calls[LinkCall(c.kind)], c.succeeds ? 1 : 0);
    // The link must use the same kind of id as the login, so the other two calls stay at zero.
    for (IdKind other : {IdKind::Android, IdKind::Ios, IdKind::Custom}) {
      if (other != c.kind) EXPECT_EQ(client_->calls[LinkCall(other)], 0) << LinkCall(other);
    }
  }
}

// Follows one storefront account over two phones: the first links its game, the second creates
// another game and then switches to the linked one.
TEST_F(DeviceLinkTest, AStorefrontLoginOnAnotherPhoneRestoresTheGameAndMovesThatPhoneToIt) {
  Start();
  const auto first = LogIn();
  ASSERT_TRUE(first);
  ASSERT_EQ(LinkStorefront(LinkMode::Normal), std::nullopt);
  EXPECT_TRUE(link_->IsTheUserLinkedWithFacebookStorefront());

  // A new phone starts its own game, then the player restores the linked one.
  NewDevice();
  social_->LogOut();
  Start();
  const auto second = LogIn();
  ASSERT_TRUE(second);
  // Shows that the second phone really has its own game, so reaching the first one later is a
  // restore.
  EXPECT_NE(*second, *first);
  // The storefront account belongs to the first game, and a normal link does not take it away; the
  // flag stays unset too.
  EXPECT_EQ(LinkStorefront(LinkMode::Normal), LinkErrors::LinkedAccountAlreadyClaimed);
  EXPECT_FALSE(link_->IsTheUserLinkedWithFacebookStorefront());
  // Sets the flag by hand, since the refused link did not, so that the next start chooses the
  // storefront login.
  link_->SaveUserLinkedWithFacebookStorefront(true);
  Start();
  EXPECT_EQ(LogIn(), first);
  EXPECT_EQ(client_->logins, (std::vector<std::string>{"storefront create=0"}));

  // The phone's id now belongs to the restored game: a device login reaches it too.
  link_->LogOutWithFacebookStorefront();
  Start();
  EXPECT_FALSE(link_->IsTheUserLinkedWithFacebookStorefront());
  EXPECT_EQ(LogIn(), first);
  // The login may create an account, as the flag is gone, yet it returns the first game because
  // the id was linked to it during the restore.
  EXPECT_EQ(client_->logins, (std::vector<std::string>{"device create=1"}));
}

// Repeats the restore for each kind of id, since each has its own login and link calls.
TEST_F(DeviceLinkTest, EveryKindOfDeviceIdMovesToTheGameItLoggedInTo) {
  for (IdKind kind : {IdKind::Android, IdKind::Ios, IdKind::Custom}) {
    SCOPED_TRACE(LinkCall(kind));
    kind_ = kind;
    social_->LogOut();
    // A user per kind, because the storefront accounts of earlier rounds stay linked in the
    // backend.
    social_->SetUserId(std::string("restorer-") + LinkCall(kind));
    // A first phone links its game with the storefront.
    NewDevice();
    Start();
    const auto linkedGame = LogIn();
    ASSERT_TRUE(linkedGame);
    ASSERT_EQ(LinkStorefront(LinkMode::Normal), std::nullopt);
    // A second phone starts its own game, then restores the linked one.
    NewDevice();
    social_->LogOut();
    Start();
    const auto ownGame = LogIn();
    ASSERT_TRUE(ownGame);
    // If the two games were the same, the comparisons below would pass without a restore.
    ASSERT_NE(*ownGame, *linkedGame);
    link_->SaveUserLinkedWithFacebookStorefront(true);
    Start();
    EXPECT_EQ(LogIn(), linkedGame);
    // Start cleared the counts, so this one link call belongs to the restoring login alone.
    EXPECT_EQ(client_->calls[LinkCall(kind)], 1);
    // The forced link moved this phone's id: without the storefront it reaches the same game.
    link_->LogOutWithFacebookStorefront();
    Start();
    EXPECT_EQ(LogIn(), linkedGame);
  }
}

TEST(DeviceLinkActionsTest, AnIosDeviceUsesTheIosPairAndEveryOtherPlatformTheAndroidOne) {
  using engine::Platform;
  for (Platform platform :
       {Platform::Android, Platform::Linux, Platform::Windows, Platform::MacOS, Platform::IOS}) {
    // The actions are only inspected by type and never run, so no web request system is needed.
    DeviceLinkActions actions = DeviceLinkActions::For(platform, nullptr);
    const bool ios = platform == Platform::IOS;
    // A dynamic_cast to the wrong class gives null, so the four checks prove for each platform
    // both that its own pair is present and that the other is absent.
    EXPECT_EQ(dynamic_cast<LoginWithIosDeviceId*>(actions.Login.get()) != nullptr, ios);
    EXPECT_EQ(dynamic_cast<LinkAccountWithIos*>(actions.Link.get()) != nullptr, ios);
    EXPECT_EQ(dynamic_cast<LoginWithAndroidDeviceId*>(actions.Login.get()) != nullptr, !ios);
    EXPECT_EQ(dynamic_cast<LinkAccountWithAndroid*>(actions.Link.get()) != nullptr, !ios);
  }
}

TEST_F(DeviceLinkTest, TheFlagIsStoredAsItsRecordAndReadAtEveryStart) {
  Start();
  EXPECT_FALSE(link_->IsTheUserLinkedWithFacebookStorefront());
  ASSERT_TRUE(LogIn());
  ASSERT_EQ(LinkStorefront(LinkMode::Normal), std::nullopt);
  // Compares the whole stored text, so a renamed key or a changed layout fails here even if the
  // class could still read its own output.
  EXPECT_EQ(storage_->values[DeviceLinkPlayFabSystem::kStorageKey],
            R"({"IsTheUserLinkedWithFacebookStorefront":true})");
  // A new link object over the same preferences: the flag it reports can only come from what was
  // stored.
  Start();
  EXPECT_TRUE(link_->IsTheUserLinkedWithFacebookStorefront());
  link_->LogOutWithFacebookStorefront();
  EXPECT_FALSE(social_->IsLoggedIn());
  // Started again to show that the logout cleared the stored flag as well as the one in memory.
  Start();
  EXPECT_FALSE(link_->IsTheUserLinkedWithFacebookStorefront());

  // An unreadable stored value reads as never linked.
  storage_->values[DeviceLinkPlayFabSystem::kStorageKey] = "{not json";
  Start();
  EXPECT_FALSE(link_->IsTheUserLinkedWithFacebookStorefront());
}

// Covers both refusals of a link: the storefront account already has a game, or the game already
// has a storefront account.
TEST_F(DeviceLinkTest, ForcingAClaimedStorefrontAccountMovesItHereAndAnotherOneIsRefused) {
  Start();
  const auto first = LogIn();
  ASSERT_EQ(LinkStorefront(LinkMode::Normal), std::nullopt);
  NewDevice();
  social_->LogOut();
  Start();
  const auto second = LogIn();
  ASSERT_TRUE(second);
  EXPECT_EQ(LinkStorefront(LinkMode::Normal), LinkErrors::LinkedAccountAlreadyClaimed);
  // The refusal just before proves that the first game holds the account, so this success means
  // that the forced link moved it.
  EXPECT_EQ(LinkStorefront(LinkMode::Force), std::nullopt);
  EXPECT_TRUE(link_->IsTheUserLinkedWithFacebookStorefront());

  // This game has its storefront account now; a second one is refused and the flag stays.
  social_->LogOut();
  social_->SetUserId("someone-else");
  // Cleared by hand, because the forced link had set it; a refused link that stored the flag would
  // show up below.
  link_->SaveUserLinkedWithFacebookStorefront(false);
  EXPECT_EQ(LinkStorefront(LinkMode::Normal), LinkErrors::AccountAlreadyLinked);
  EXPECT_FALSE(link_->IsTheUserLinkedWithFacebookStorefront());

  // The storefront login now restores the second game.
  social_->LogOut();
  // Back to the user whose account was forced over to the second game.
  social_->SetUserId(sdk::social::LocalSocialLogin::kLocalUserId);
  link_->SaveUserLinkedWithFacebookStorefront(true);
  Start();
  // Reaching the second game shows that the first one lost the storefront account and that the
  // refused user changed nothing.
  EXPECT_EQ(LogIn(), second);
}

// Codes 1011 and 1012 must stay apart because the tests above tell the two refusals from each
// other; the other codes tried, 0 included, give Undefined.
TEST(LinkErrorMapperTest, OnlyTheTwoLinkRefusalsHaveNames) {
  const std::vector<std::pair<int32_t, LinkErrors>> cases = {
      {1011, LinkErrors::AccountAlreadyLinked},
      {1012, LinkErrors::LinkedAccountAlreadyClaimed},
      {1001, LinkErrors::Undefined},
      {0, LinkErrors::Undefined},
      {1123, LinkErrors::Undefined},
  };
  for (const auto& [code, expected] : cases) {
    sdk::backend::Error error;
    error.ErrorCode = code;
    // The code is printed on failure, since the rows share this one check.
    EXPECT_EQ(LinkErrorMapper::Map(error), expected) << code;
  }
}

}  // namespace
}  // namespace zq
