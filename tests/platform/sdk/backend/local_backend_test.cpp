/*
 * Drives a LocalBackend by hand, with no engine: a test makes a request, pumps the transport once,
 * and reads what the success or error callback stored. The fixture owns what outlives a single
 * backend, namely the data folder, the clock value and the transport, so a test can destroy a
 * backend and open another on the same players. Logging in comes first in most tests, since the
 * backend remembers the current player and later requests act for that player. Tests about
 * title.json write their own content folder, and the others read content/server.
 */
#include "platform/sdk/backend/local_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/http/curl_transport.h"

namespace sdk::backend {
namespace {

// A fresh data folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // The process id keeps test processes that run at the same time apart, and the counter keeps
    // folders within one process apart. A test that has both folder_ and a local content folder
    // gets two consecutive numbers, such as 4 and 5.
    path_ = std::filesystem::temp_directory_path() /
            ("zq_local_backend_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
  }
  ~TempFolder() {
    // The overload with an error code reports failure through ec. The other one can throw, and an
    // exception leaving a destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

class LocalBackendTest : public ::testing::Test {
 protected:
  // The backend gets the fixture's transport and a clock that reads nowMillis_ at the time of
  // asking, so changing that field moves the time of a backend that already exists. A second call
  // after the first backend is destroyed stands for a restart: same folder, new object. The clock
  // captures the fixture, so the backend must not outlive it.
  std::unique_ptr<LocalBackend> MakeBackend() {
    return std::make_unique<LocalBackend>(LocalBackendSettings{folder_.Path(), "content/server"},
                                          transport_, [this] { return nowMillis_; });
  }

  // Sends a login and pumps once; returns the result or the error.
  template <class Send>
  std::pair<std::optional<LoginResult>, std::optional<Error>> Answer(Send send) {
    // The callbacks write to these locals by reference, so the answer has to arrive in the single
    // pump below, before the function returns. If neither callback ran, both halves of the pair
    // come back empty.
    std::optional<LoginResult> result;
    std::optional<Error> error;
    send([&](const LoginResult& r) { result = r; }, [&](const Error& e) { error = e; });
    // Nothing may be set yet: callers rely on a callback running from a later pump, not from
    // inside the request.
    EXPECT_FALSE(result || error) << "answered inside the call";
    transport_.Pump();
    return {result, error};
  }

  // Asks for the account info as well, so that a test can look at the origin of the account. A
  // failed login returns nothing and leaves its error in lastError_. A successful one does not
  // clear that field, so it tells something only after a failure.
  std::optional<LoginResult> DeviceLogin(LocalBackend& backend, const std::string& deviceId,
                                         bool create = true) {
    LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = deviceId;
    request.CreateAccount = create;
    GetPlayerCombinedInfoRequestParams info;
    info.GetUserAccountInfo = true;
    request.InfoRequestParameters = info;
    auto [result, error] =
        Answer([&](auto ok, auto fail) { backend.LoginWithAndroidDeviceID(request, ok, fail); });
    if (error) lastError_ = *error;
    return result;
  }

  // Sends the one argument ApplicationVersion, which the handlers in the tests read back. A script
  // error is part of the result and is returned to the caller, while a request that fails outright
  // is recorded as a test failure. With no answer the caller gets a default result, so it can go
  // on without reading an empty optional.
  ExecuteCloudScriptResult Execute(LocalBackend& backend, const std::string& name) {
    std::optional<ExecuteCloudScriptResult> result;
    backend.ExecuteCloudScript(
        {name, Json{{"ApplicationVersion", "0.1.0"}}, true, std::nullopt, std::nullopt},
        [&](const ExecuteCloudScriptResult& r) { result = r; },
        [](const Error& e) { ADD_FAILURE() << e.ToString(); });
    transport_.Pump();
    EXPECT_TRUE(result.has_value());
    return result.value_or(ExecuteCloudScriptResult{});
  }

  TempFolder folder_;
  // Time stands still until a test assigns this field, which lets timestamps be compared exactly.
  int64_t nowMillis_ = 1700000000000;
  // The transport's own clock stays at zero, so delivery in these tests depends on the calls to
  // Pump and not on time passing.
  engine::CurlTransport transport_{[] { return 0.0; }};
  Error lastError_;
};

TEST_F(LocalBackendTest, DeviceLoginCreatesThePlayerOnceAndFindsItAfterARestart) {
  // Kept outside the block because the comparison happens after the first backend is gone.
  std::string firstId;
  {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend->IsReady()) << backend->StartupError();
    auto first = DeviceLogin(*backend, "device-A");
    ASSERT_TRUE(first.has_value()) << lastError_.ToString();
    EXPECT_TRUE(first->NewlyCreated);
    EXPECT_FALSE(first->LastLoginTime.has_value());
    EXPECT_EQ(first->PlayFabId.size(), 16u);
    ASSERT_TRUE(first->InfoResultPayload && first->InfoResultPayload->AccountInfo);
    EXPECT_EQ(first->InfoResultPayload->AccountInfo->TitleInfo->Origination, "Android");
    EXPECT_TRUE(backend->IsClientLoggedIn());
    firstId = first->PlayFabId;

    // One minute passes between the logins. The second must report the time of the first,
    // 1700000000000, and not its own, 1700000060000.
    nowMillis_ += 60'000;
    auto second = DeviceLogin(*backend, "device-A");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->PlayFabId, firstId);
    EXPECT_FALSE(second->NewlyCreated);
    EXPECT_EQ(second->LastLoginTime, TimePoint(std::chrono::milliseconds(1700000000000)));
    // The player is the same but the session is new, so a ticket cannot serve as a stable key for
    // a player.
    EXPECT_NE(second->SessionTicket, first->SessionTicket);

    auto other = DeviceLogin(*backend, "device-B");
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(other->PlayFabId, firstId);
  }
  // The first backend was destroyed at the brace above, so the player can only be found through
  // the data folder. The login state is not carried over, and a restarted backend begins logged
  // out.
  auto restarted = MakeBackend();
  EXPECT_FALSE(restarted->IsClientLoggedIn());
  // With creation off, a lost player would show as an error. With it on, a new account could hide
  // the loss until the ids are compared.
  auto again = DeviceLogin(*restarted, "device-A", /*create=*/false);
  ASSERT_TRUE(again.has_value()) << lastError_.ToString();
  EXPECT_EQ(again->PlayFabId, firstId);
}

// Two different refusals: an unknown id with creation off is AccountNotFound, while an empty id is
// InvalidParams even with creation on. The first must not leave a session behind.
TEST_F(LocalBackendTest, LoginWithoutAccountCreationOfAnUnknownIdIsAccountNotFound) {
  auto backend = MakeBackend();
  EXPECT_FALSE(DeviceLogin(*backend, "never-seen", /*create=*/false).has_value());
  EXPECT_EQ(lastError_.ErrorCode, ErrorCodes::AccountNotFound);
  EXPECT_FALSE(backend->IsClientLoggedIn());
  EXPECT_FALSE(DeviceLogin(*backend, "", /*create=*/true).has_value());
  EXPECT_EQ(lastError_.ErrorCode, ErrorCodes::InvalidParams);
}

TEST_F(LocalBackendTest, EmailAccountsRegisterOnceAndLogInOnlyWithTheirPassword) {
  auto backend = MakeBackend();
  // Returns the result with the error code, where 0 stands for no error. This lets the table below
  // compare one number for registrations and logins alike.
  auto registerUser = [&](const std::string& email, const std::string& password,
                          const std::string& name) {
    RegisterUserRequest request;
    request.Email = email;
    request.Password = password;
    request.DisplayName = name;
    std::optional<RegisterUserResult> result;
    std::optional<Error> error;
    backend->RegisterUser(
        request, [&](const RegisterUserResult& r) { result = r; },
        [&](const Error& e) { error = e; });
    transport_.Pump();
    return std::make_pair(result, error ? error->ErrorCode : 0);
  };
  // Same shape as registerUser, but it goes through Answer and so also checks that nothing is
  // answered inside the call.
  auto login = [&](const std::string& email, const std::string& password) {
    auto [result, error] = Answer([&](auto ok, auto fail) {
      backend->LoginWithEmailAddress({"", email, password, std::nullopt}, ok, fail);
    });
    return std::make_pair(result, error ? error->ErrorCode : 0);
  };

  // Registered in mixed case on purpose, because the logins and the taken address below spell it
  // differently. A successful registration also logs the player in, with no separate login.
  auto [registered, code] = registerUser("Bot_1@Example.test", "123456", "BotOne");
  ASSERT_TRUE(registered) << code;
  EXPECT_TRUE(backend->IsClientLoggedIn());
  EXPECT_EQ(backend->Store().Find(registered->PlayFabId)->displayName, "BotOne");
  EXPECT_TRUE(backend->HasPassword(registered->PlayFabId, "123456"));
  EXPECT_FALSE(backend->HasPassword(registered->PlayFabId, "654321"));

  // The address is found whatever its case; the password must match.
  auto [found, foundCode] = login("bot_1@example.TEST", "123456");
  ASSERT_TRUE(found) << foundCode;
  EXPECT_EQ(found->PlayFabId, registered->PlayFabId);
  EXPECT_FALSE(found->NewlyCreated);

  struct Case {
    const char* name;
    bool isRegistration;
    const char* email;
    const char* password;
    int32_t code;
  };
  // The input is chosen so that one thing is wrong in each row. The password limit is seen from
  // both sides: 123456 was accepted above with six characters, and 12345 is refused with five. The
  // malformed address gives InvalidParams when logging in but InvalidEmailAddress when
  // registering.
  const Case cases[] = {
      {"unknown address", false, "nobody@example.test", "123456", ErrorCodes::AccountNotFound},
      {"wrong password", false, "bot_1@example.test", "000000", ErrorCodes::InvalidEmailOrPassword},
      {"empty password", false, "bot_1@example.test", "", ErrorCodes::InvalidParams},
      {"not an address", false, "bot_1", "123456", ErrorCodes::InvalidParams},
      {"address taken", true, "BOT_1@example.test", "999999", ErrorCodes::EmailAddressNotAvailable},
      {"two at signs", true, "a@b@example.test", "123456", ErrorCodes::InvalidEmailAddress},
      {"space in address", true, "a b@example.test", "123456", ErrorCodes::InvalidEmailAddress},
      {"short password", true, "new@example.test", "12345", ErrorCodes::InvalidPassword},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the session left by earlier logins, so that the check at the end of the loop tells
    // whether this refused request logged anyone in.
    backend->ForgetAllCredentials();
    // Only the code is compared. A request that wrongly succeeded would give 0, which is in none
    // of the rows.
    const int32_t answered = c.isRegistration ? registerUser(c.email, c.password, "").second
                                              : login(c.email, c.password).second;
    EXPECT_EQ(answered, c.code);
    EXPECT_FALSE(backend->IsClientLoggedIn());
  }
  // The refused registration took nothing: the first password still logs in.
  EXPECT_TRUE(login("bot_1@example.test", "123456").first);
  // The password from the refused registration must not have replaced the stored one.
  EXPECT_FALSE(login("bot_1@example.test", "999999").first);
}

// Follows one custom id through three states: linked to the first player, refused to a second,
// then moved by force. After each step a login by that id shows who owns it.
TEST_F(LocalBackendTest, CustomIdIsItsOwnIdentityAndCanBeLinked) {
  auto backend = MakeBackend();
  auto device = DeviceLogin(*backend, "device-A");
  ASSERT_TRUE(device.has_value());
  bool linked = false;
  backend->LinkCustomID(
      {"custom-7", std::nullopt}, [&](const EmptyResult&) { linked = true; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(linked);
  // Creation is off, so this login can only succeed through the link made above. Otherwise a fresh
  // player could be made for the id.
  auto [custom, error] = Answer([&](auto ok, auto fail) {
    backend->LoginWithCustomID({"", "custom-7", false, std::nullopt}, ok, fail);
  });
  ASSERT_TRUE(custom.has_value());
  EXPECT_EQ(custom->PlayFabId, device->PlayFabId);

  // Another player cannot take a linked id unless it forces the link.
  auto other = DeviceLogin(*backend, "device-B");
  ASSERT_TRUE(other.has_value());
  // The request is made as device-B, the player who logged in last. Linking acts for the current
  // player and takes no player id.
  std::optional<Error> refused;
  backend->LinkCustomID(
      {"custom-7", false}, [](const EmptyResult&) { ADD_FAILURE(); },
      [&](const Error& e) { refused = e; });
  transport_.Pump();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->ErrorCode, ErrorCodes::LinkedAccountAlreadyClaimed);
  // Besides proving that the link stayed, this login makes the first player current again. That is
  // why device-B has to log in once more before it forces the link, or the id would be moved to
  // the player that already owns it.
  auto [stillFirst, notMoved] = Answer([&](auto ok, auto fail) {
    backend->LoginWithCustomID({"", "custom-7", false, std::nullopt}, ok, fail);
  });
  ASSERT_TRUE(stillFirst.has_value());
  EXPECT_EQ(stillFirst->PlayFabId, device->PlayFabId);

  // Forced, the id moves to the player that asked.
  ASSERT_TRUE(DeviceLogin(*backend, "device-B").has_value());
  bool moved = false;
  backend->LinkCustomID(
      {"custom-7", true}, [&](const EmptyResult&) { moved = true; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(moved);
  auto [now, error2] = Answer([&](auto ok, auto fail) {
    backend->LoginWithCustomID({"", "custom-7", false, std::nullopt}, ok, fail);
  });
  ASSERT_TRUE(now.has_value());
  EXPECT_EQ(now->PlayFabId, other->PlayFabId);
}

// The name is set by one player, read back through the profile, and then refused to a second
// player with NameNotAvailable.
TEST_F(LocalBackendTest, DisplayNamesAreUniqueAndShownInTheProfile) {
  auto backend = MakeBackend();
  ASSERT_TRUE(DeviceLogin(*backend, "device-A").has_value());
  std::optional<std::string> set;
  backend->UpdateUserTitleDisplayName(
      {"Coach"}, [&](const UpdateUserTitleDisplayNameResult& r) { set = r.DisplayName; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  EXPECT_EQ(set, "Coach");

  std::optional<GetPlayerProfileResult> profile;
  PlayerProfileViewConstraints view;
  // The view selects the parts of the profile to return. Locations are asked for here, so the
  // empty list checked below does not come from leaving them out.
  view.ShowDisplayName = view.ShowCreated = view.ShowLocations = true;
  backend->GetPlayerProfile(
      {"", view}, [&](const GetPlayerProfileResult& r) { profile = r; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(profile && profile->PlayerProfile);
  EXPECT_EQ(profile->PlayerProfile->DisplayName, "Coach");
  // The clock has not moved in this test, so nowMillis_ is still the moment at which the login
  // created the player.
  EXPECT_EQ(profile->PlayerProfile->Created, TimePoint(std::chrono::milliseconds(nowMillis_)));
  EXPECT_TRUE(profile->PlayerProfile->Locations.empty());

  ASSERT_TRUE(DeviceLogin(*backend, "device-B").has_value());
  std::optional<Error> taken;
  backend->UpdateUserTitleDisplayName(
      {"Coach"}, [](const UpdateUserTitleDisplayNameResult&) { ADD_FAILURE(); },
      [&](const Error& e) { taken = e; });
  transport_.Pump();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->ErrorCode, ErrorCodes::NameNotAvailable);
}

TEST_F(LocalBackendTest, HandlerSeesTheCallingPlayerTheArgumentAndTheClock) {
  auto backend = MakeBackend();
  std::optional<LoginResult> first = DeviceLogin(*backend, "device-A");
  ASSERT_TRUE(first.has_value());
  // The handler sends its context back as the function result, so the test can check each part
  // from the client's side. The version lookup relies on Execute passing that argument.
  backend->RegisterFunction("Probe", [](const CloudScriptContext& context) {
    return CloudScriptOutcome::Ok(Json{{"player", context.playFabId},
                                       {"function", context.functionName},
                                       {"version", context.args["ApplicationVersion"]},
                                       {"now", context.nowMillis}});
  });

  // Set after the login and the registration, so a time remembered from either of them would not
  // match the value the handler reports.
  nowMillis_ = 1712345678901;
  ExecuteCloudScriptResult probe = Execute(*backend, "Probe");
  EXPECT_FALSE(probe.Error.has_value());
  EXPECT_EQ(probe.FunctionName, "Probe");
  EXPECT_EQ(probe.Revision, backend->LiveRevision());
  EXPECT_EQ(ParseFunctionResult(probe)["player"], first->PlayFabId);
  EXPECT_EQ(ParseFunctionResult(probe)["function"], "Probe");
  EXPECT_EQ(ParseFunctionResult(probe)["version"], "0.1.0");
  EXPECT_EQ(ParseFunctionResult(probe)["now"], 1712345678901);

  // Another player logged in on the same backend is the caller from then on.
  std::optional<LoginResult> second = DeviceLogin(*backend, "device-B");
  ASSERT_TRUE(second.has_value());
  ASSERT_NE(second->PlayFabId, first->PlayFabId);
  EXPECT_EQ(ParseFunctionResult(Execute(*backend, "Probe"))["player"], second->PlayFabId);
}

// Covers three ways for a function to fail: not registered, returning a failure, and throwing. In
// all three the request itself succeeds and the failure sits in the result's Error, so a client
// that looks only at the error callback would miss it.
TEST_F(LocalBackendTest, UnknownFunctionAndScriptErrorsUseTheServiceShape) {
  auto backend = MakeBackend();
  ASSERT_TRUE(DeviceLogin(*backend, "device-A").has_value());
  ExecuteCloudScriptResult unknown = Execute(*backend, "NoSuchFunction");
  ASSERT_TRUE(unknown.Error.has_value());
  EXPECT_EQ(unknown.Error->Error, "CloudScriptNotFound");
  EXPECT_EQ(unknown.Error->Message, "No function named NoSuchFunction was found to execute");
  EXPECT_TRUE(unknown.FunctionResult.IsNull());

  backend->RegisterFunction("Broken", [](const CloudScriptContext& context) {
    EXPECT_EQ(context.args["ApplicationVersion"], "0.1.0");
    return CloudScriptOutcome::Fail("JavascriptException", "boom");
  });
  ExecuteCloudScriptResult broken = Execute(*backend, "Broken");
  ASSERT_TRUE(broken.Error.has_value());
  EXPECT_EQ(broken.Error->Error, "JavascriptException");

  // A function that throws on an argument it did not get ends as a script error, as on the
  // service, instead of unwinding through the client's call.
  backend->RegisterFunction("Throws", [](const CloudScriptContext& context) {
    // Execute sends ApplicationVersion and nothing else, so at() throws here. The message check
    // further down wants the missing key to be named in the error that reaches the client.
    return CloudScriptOutcome::Ok(Json{{"n", context.args.at("missing").get<int32_t>()}});
  });
  ExecuteCloudScriptResult thrown = Execute(*backend, "Throws");
  ASSERT_TRUE(thrown.Error.has_value());
  EXPECT_EQ(thrown.Error->Error, "JavascriptException");
  EXPECT_NE(thrown.Error->Message.find("missing"), std::string::npos) << thrown.Error->Message;
  EXPECT_TRUE(thrown.FunctionResult.IsNull());
}

// Without a login the request goes to the error callback with NotAuthenticated, unlike a script
// error, which is delivered as a result. GetServerTime is not registered here either, so the login
// check has to come before the function lookup.
TEST_F(LocalBackendTest, SessionOperationsNeedALoginAndForgettingEndsIt) {
  auto backend = MakeBackend();
  std::optional<Error> error;
  backend->ExecuteCloudScript(
      {"GetServerTime", Json(), std::nullopt, std::nullopt, std::nullopt},
      [](const ExecuteCloudScriptResult&) { ADD_FAILURE(); }, [&](const Error& e) { error = e; });
  transport_.Pump();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->ErrorCode, ErrorCodes::NotAuthenticated);

  ASSERT_TRUE(DeviceLogin(*backend, "device-A").has_value());
  backend->ForgetAllCredentials();
  EXPECT_FALSE(backend->IsClientLoggedIn());
}

// The backend reads what it needs of title.json from the text at start and keeps the document
// for the functions that ask for it; what it answers is the title's either way.
TEST_F(LocalBackendTest, TheTitlesRevisionLocationAndStoresAreAnsweredFromItsText) {
  TempFolder content;
  std::filesystem::create_directories(content.Path());
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the backend below reads it. The store named broken is a number instead of an object, and the
  // part named other is there for the check of the whole document.
  std::ofstream(content.Path() / "title.json") << R"({
    "cloudScriptRevision": 7,
    "playerLocation": {"City": "Bilbao", "CountryCode": "ES"},
    "other": {"deep": [1, 2.5, "three", null, true]},
    "stores": {
      "main": {"Store": [{"ItemId": "pack_a", "VirtualCurrencyPrices": {"HC": 50},
                          "CustomData": {"Stock": {"IsUnlimited": true, "StockCount": 0}}}]},
      "broken": 5
    }})";
  LocalBackend backend(LocalBackendSettings{folder_.Path(), content.Path()}, transport_,
                       [this] { return nowMillis_; });
  ASSERT_TRUE(backend.StartupError().empty()) << backend.StartupError();
  // Taken from the title, which shows that this content folder was read: an unreadable title gives
  // revision 1.
  EXPECT_EQ(backend.LiveRevision(), 7);
  ASSERT_TRUE(DeviceLogin(backend, "device-A").has_value());

  PlayerProfileViewConstraints view;
  view.ShowLocations = true;
  std::optional<GetPlayerProfileResult> profile;
  backend.GetPlayerProfile(
      {"", view}, [&](const GetPlayerProfileResult& r) { profile = r; },
      [](const Error& e) { ADD_FAILURE() << e.ToString(); });
  transport_.Pump();
  ASSERT_TRUE(profile && profile->PlayerProfile);
  ASSERT_EQ(profile->PlayerProfile->Locations.size(), 1u);
  EXPECT_EQ(profile->PlayerProfile->Locations[0].City, "Bilbao");
  EXPECT_EQ(profile->PlayerProfile->Locations[0].CountryCode, "ES");

  struct Case {
    const char* storeId;
    bool found;
  };
  // A store of the wrong type is answered just like one that does not exist, with StoreNotFound,
  // and does not spoil the store beside it.
  for (const Case& c : {Case{"main", true}, Case{"broken", false}, Case{"absent", false}}) {
    SCOPED_TRACE(c.storeId);
    std::optional<GetStoreItemsResult> items;
    std::optional<Error> error;
    backend.GetStoreItems(
        {c.storeId, "v1"}, [&](const GetStoreItemsResult& r) { items = r; },
        [&](const Error& e) { error = e; });
    transport_.Pump();
    // Has to stop the test on a mismatch, because the lines below read through items or error
    // depending on the case.
    ASSERT_EQ(items.has_value(), c.found);
    if (!c.found) {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->ErrorCode, ErrorCodes::StoreNotFound);
      continue;
    }
    EXPECT_EQ(items->StoreId, c.storeId);
    EXPECT_EQ(items->CatalogVersion, "v1");
    ASSERT_EQ(items->Store.size(), 1u);
    EXPECT_EQ(items->Store[0].ItemId, "pack_a");
    EXPECT_EQ(items->Store[0].VirtualCurrencyPrices.at("HC"), 50u);
    EXPECT_EQ(items->Store[0].CustomData["Stock"]["IsUnlimited"], true);
  }

  // The document, for the functions that read one, holds the whole title in its order.
  const Json& title = backend.Title();
  ASSERT_TRUE(title.is_object());
  EXPECT_EQ(title.begin().key(), "cloudScriptRevision");
  EXPECT_EQ(title["other"]["deep"][2], "three");
  // Asking again gives the same object, not another parse, so a reference taken earlier keeps
  // pointing at the document while the backend lives.
  EXPECT_EQ(&backend.Title(), &title);
}

TEST_F(LocalBackendTest, ATitleThatIsNotAJsonObjectIsAStartupErrorAndReadsAsEmpty) {
  // An array is valid JSON but not an object. The others are a cut literal, text after the end, an
  // empty file, and a byte that is not valid UTF-8. Each must end in the same state: an error
  // naming title.json, the text {} and revision 1.
  for (const char* text :
       {"[1, 2]", R"({"a": tru})", R"({"a": 1} trailing)", "", "{\"a\": \"\xff\"}"}) {
    SCOPED_TRACE(text);
    TempFolder content;
    std::filesystem::create_directories(content.Path());
    std::ofstream(content.Path() / "title.json") << text;
    LocalBackend backend(LocalBackendSettings{folder_.Path(), content.Path()}, transport_,
                         [this] { return nowMillis_; });
    EXPECT_NE(backend.StartupError().find("title.json"), std::string::npos)
        << backend.StartupError();
    EXPECT_EQ(backend.TitleText(), "{}");
    EXPECT_TRUE(backend.Title().is_object());
    EXPECT_TRUE(backend.Title().empty());
    EXPECT_EQ(backend.LiveRevision(), 1);
  }
  // A bad string escape inside a value no reader at start takes is found by the start-up check
  // all the same: the title reads as empty rather than half read.
  TempFolder content;
  std::filesystem::create_directories(content.Path());
  // JSON has no escape \q. The revision before it is well formed, so reading 1 below instead of 3
  // shows that nothing was taken from the broken text.
  std::ofstream(content.Path() / "title.json") << R"({"cloudScriptRevision": 3, "a": "\q"})";
  LocalBackend backend(LocalBackendSettings{folder_.Path(), content.Path()}, transport_,
                       [this] { return nowMillis_; });
  EXPECT_NE(backend.StartupError().find("title.json"), std::string::npos) << backend.StartupError();
  EXPECT_EQ(backend.LiveRevision(), 1);
  EXPECT_TRUE(backend.Title().is_object());
  EXPECT_TRUE(backend.Title().empty());
}

TEST_F(LocalBackendTest, SpecificRevisionIsReported) {
  auto backend = MakeBackend();
  ASSERT_TRUE(DeviceLogin(*backend, "device-A").has_value());
  backend->RegisterFunction("GetServerTime", [](const CloudScriptContext& context) {
    return CloudScriptOutcome::Ok(Json{{"serverTime", context.nowMillis}});
  });
  std::optional<ExecuteCloudScriptResult> result;
  // The caller names revision 12 and the result must carry that number. The error callback does
  // nothing, so a failed request would show up as the missing result below.
  backend->ExecuteCloudScript(
      {"GetServerTime", Json(), true, CloudScriptRevisionOption::Specific, 12},
      [&](const ExecuteCloudScriptResult& r) { result = r; }, [](const Error&) {});
  transport_.Pump();
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->Revision, 12);
}

// The request is sent, the backend is destroyed, and only then is the transport pumped. Both
// callbacks set the flag, so neither a late result nor a late error may reach the client.
TEST_F(LocalBackendTest, AnswersDroppedWhenTheBackendIsGone) {
  auto backend = MakeBackend();
  bool called = false;
  LoginWithCustomIDRequest request;
  request.CustomId = "c";
  request.CreateAccount = true;
  backend->LoginWithCustomID(
      request, [&](const LoginResult&) { called = true; }, [&](const Error&) { called = true; });
  backend.reset();
  transport_.Pump();
  EXPECT_FALSE(called);
}

TEST_F(LocalBackendTest, UnusableDataFolderFailsCleanly) {
  // A regular file where the data folder should be.
  std::filesystem::create_directories(folder_.Path());
  // A directory cannot be made where a regular file already stands, which makes the folder
  // unusable without depending on the permissions of the user running the test.
  std::filesystem::path blocker = folder_.Path() / "file";
  { std::ofstream(blocker) << "x"; }
  LocalBackend backend({blocker, "content/server"}, transport_, [this] { return nowMillis_; });
  EXPECT_FALSE(backend.IsReady());
  // The backend can still be called in this state. The login is answered through the usual pump,
  // with InternalServerError as its code.
  EXPECT_FALSE(DeviceLogin(backend, "device-A").has_value());
  EXPECT_EQ(lastError_.ErrorCode, ErrorCodes::InternalServerError);
}

}  // namespace
}  // namespace sdk::backend
