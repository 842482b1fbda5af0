/*
 * Answers the backend's operations inside the process, from a player store, a title.json,
 * registered functions and a local content host. An operation builds an Answer holding a result or
 * an error and passes it to Reply, which has the transport run the matching callback later. The
 * constructor opens the store and then reads title.json, keeping the first failure in
 * startupError_. LogIn, reached from the login calls and from RegisterUser, sets playFabId_ and
 * sessionTicket_; the operations that go through RequireLogin are refused until then and act for
 * that player.
 */
#include "platform/sdk/backend/local_backend.h"

#include "base/crypto/sha256.h"
#include "base/json/field_list.h"
#include "base/json/raw_json.h"
#include "base/json/text_reader.h"
#include "base/time.h"

#include <cctype>
#include <chrono>
#include <exception>
#include <fstream>
#include <sstream>

namespace sdk::backend {

namespace {

TimePoint FromMillis(int64_t millis) {
  return TimePoint(std::chrono::milliseconds(millis));
}

// A Facebook access token is a secret: the store keeps only a digest of it as the identity.
std::string TokenDigest(std::string_view token) {
  // FNV-1a over 64 bits: the start value here, then an xor and a multiplication by the prime for
  // each byte. Stored identities hold the result, so changing any of it would leave linked
  // accounts unfound.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : token) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digest(16, '0');
  // Filled from the right, lowest four bits first, so leading zeros stay and there are 16 digits
  // whatever the value: 0x1F would give fourteen zeros and "1f".
  for (int i = 15; i >= 0; --i, hash >>= 4) digest[static_cast<size_t>(i)] = kHex[hash & 0xF];
  return "fnv1a64:" + digest;
}

// A password is kept only as its PBKDF2-HMAC-SHA256 key, salted with its player's id.
constexpr uint32_t kPasswordIterations = 20000;

// The same player and password give the same text every time, which lets HasPassword find it by
// lookup. The salt differs by player, so two players with one password get different texts. A new
// iteration count or salt prefix would no longer match the digests already stored.
std::string PasswordDigest(std::string_view playerId, std::string_view password) {
  const std::string salt = "zq-local-backend\n" + std::string(playerId);
  return "pbkdf2-sha256:" + std::to_string(kPasswordIterations) + ":" +
         base::crypto::Hex(base::crypto::Pbkdf2HmacSha256(password, salt, kPasswordIterations, 32));
}

// The identity of an e-mail address: the address in lower case, or "" when it is not one.
std::string EmailIdentity(std::string_view email) {
  const size_t at = email.find('@');
  // Exactly one '@', with something on both sides, in at most 254 bytes: "a@", "@b" and "a@b@c"
  // all give "". An empty address fails too, as it has no '@'.
  if (email.size() > 254 || at == std::string_view::npos || at == 0 || at + 1 == email.size() ||
      email.find('@', at + 1) != std::string_view::npos) {
    return "";
  }
  std::string identity;
  for (unsigned char c : email) {
    // Blanks, control characters and bytes outside ASCII refuse the address. Lower case makes
    // "A@B" and "a@b" one identity, at registration and at login alike.
    if (c <= ' ' || c >= 0x7F) return "";
    identity += static_cast<char>(std::tolower(c));
  }
  return identity;
}

// The rule a display name must meet: 3 to 25 letters and digits (ASCII), as the name popup
// lets a player type them. The nicknames the start-up hands out may also join their words with
// a blank or an underscore, inside the name only. Anything else (emoji, marks, control
// characters) is refused before it reaches the store.
bool IsAllowedDisplayName(std::string_view name) {
  if (name.size() < 3 || name.size() > 25) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    // isalnum is undefined for negative values, hence the unsigned char; the 0x80 test keeps out
    // letters that a locale would add.
    const auto u = static_cast<unsigned char>(name[i]);
    if (u < 0x80 && std::isalnum(u) != 0) continue;
    // "a_b" passes, "_ab" and "ab " do not; two joiners in a row inside the name are accepted.
    const bool inner = i > 0 && i + 1 < name.size();
    if (inner && (u == ' ' || u == '_')) continue;
    return false;
  }
  return true;
}

// What the backend reads of title.json at start, in one pass over the text: the functions'
// revision, the players' location and each store as its text (read when it is asked for).
struct TitleHead {
  int32_t cloudScriptRevision = 1;
  std::optional<LocationModel> playerLocation;
  std::map<std::string, base::json::RawJson> stores;
  BASE_JSON_FIELDS(TitleHead, BASE_JSON_FIELD(cloudScriptRevision), BASE_JSON_FIELD(playerLocation),
                   BASE_JSON_FIELD(stores))
};

}  // namespace

LocalBackend::LocalBackend(LocalBackendSettings settings, engine::IHttpTransport& transport,
                           Clock utcNow)
    : settings_(std::move(settings)), transport_(transport), utcNow_(std::move(utcNow)) {
  if (!utcNow_) {
    utcNow_ = [] { return base::ToUnixMillis(base::UtcNow()); };
  }
  // A store that does not open does not stop construction: logins and the calls behind
  // RequireLogin then answer InternalServerError with this text. Opening comes before LoadContent,
  // which leaves an error already noted here in place.
  if (!store_.Open(settings_.dataFolder / kDatabaseFileName)) {
    startupError_ = "Player store: " + store_.LastError();
  }
  LoadContent();
  contentHost_ = std::make_unique<LocalContentHost>(settings_.contentFilesFolder, transport_);
}

LocalBackend::~LocalBackend() = default;

// A missing or unreadable title.json ends the load before any member but startupError_ is set.
// Logins need only the player store and go on working without it.
void LocalBackend::LoadContent() {
  std::filesystem::path file = settings_.contentFolder / "title.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (startupError_.empty()) startupError_ = "Cannot read " + file.string();
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string read = std::move(text).str();
  // The whole text is checked and what the backend itself needs is read here; the document
  // waits for its first reader (Title).
  TitleHead head;
  if (!base::json::ReadJsonText(read, head, base::json::ReadMode::Lenient)) {
    if (startupError_.empty()) startupError_ = file.string() + " is not a JSON object";
    return;
  }
  titleText_ = std::move(read);
  liveRevision_ = head.cloudScriptRevision;
  playerLocation_ = std::move(head.playerLocation);
  // Each store stays as text here; GetStoreItems parses it anew for every request that names it.
  for (auto& [id, store] : head.stores) storeTexts_[id] = store.Text();
}

// Parses at the first call and keeps the document, so later calls return the same object. The
// method is const yet fills title_, so the first call is a write to shared state.
const Json& LocalBackend::Title() const {
  if (!title_) {
    // The text was read whole at start (every value checked, the top an object), so this
    // parse holds; should it not, the title reads as empty and its readers refuse what they
    // miss, as they do for a missing title.json.
    Json parsed = internal::ParseJson(titleText_);
    title_ = parsed.is_object() ? std::move(parsed) : Json::object();
  }
  return *title_;
}

void LocalBackend::RegisterFunction(std::string name, CloudScriptHandler handler) {
  functions_[std::move(name)] = std::move(handler);
}

// Ends the session in memory only: the stored player and its identities remain, and calls behind
// RequireLogin are refused until the next login.
void LocalBackend::ForgetAllCredentials() {
  sessionTicket_.clear();
  playFabId_.clear();
}

// Builds an answer with no result, which is what makes Reply treat it as an error. Refusals count
// as HTTP 400: AccountNotFound has ErrorCode 1001 and HttpCode 400. InternalServerError is the one
// code that turns into 500, with ErrorCode 1110.
template <class Result>
LocalBackend::Answer<Result> LocalBackend::Failure(int32_t code, std::string name,
                                                   std::string message) {
  Answer<Result> answer;
  answer.error = Error::Make(code, std::move(name), std::move(message), 400, "BadRequest");
  if (code == ErrorCodes::InternalServerError) {
    answer.error.HttpCode = 500;
    answer.error.HttpStatus = "InternalServerError";
  }
  return answer;
}

// Hands the answer to the transport's Defer instead of calling back directly; the work behind it,
// such as a new session or name, is already done by then. At most one of the two callbacks runs,
// and either may be empty.
template <class Result>
void LocalBackend::Reply(Answer<Result> answer, ResultCallback<Result> onSuccess,
                         ErrorCallback onError) {
  // The deferred function holds a weak reference to alive_ and not the backend itself. Once alive_
  // is gone with the backend, the lock below fails and the callbacks are dropped.
  std::weak_ptr<char> alive = alive_;
  transport_.Defer([alive, answer = std::move(answer), onSuccess = std::move(onSuccess),
                    onError = std::move(onError)] {
    if (!alive.lock()) return;
    if (answer.result) {
      if (onSuccess) onSuccess(*answer.result);
    } else if (onError) {
      onError(answer.error);
    }
  });
}

// Gives nullopt when the call may go on, otherwise the answer to send back. An unopened store is
// reported before a missing login, since no login could succeed without it.
template <class Result>
std::optional<LocalBackend::Answer<Result>> LocalBackend::RequireLogin(const char* operation) {
  if (!store_.IsOpen()) {
    return Failure<Result>(ErrorCodes::InternalServerError, "InternalServerError", startupError_);
  }
  if (sessionTicket_.empty()) {
    return Failure<Result>(ErrorCodes::NotAuthenticated, "NotAuthenticated",
                           std::string("The client must be logged in to call ") + operation);
  }
  return std::nullopt;
}

PlayerProfileModel LocalBackend::Profile(
    const LocalPlayer& player, const std::optional<PlayerProfileViewConstraints>& shown) const {
  PlayerProfileModel profile;
  profile.PlayerId = player.id;
  profile.TitleId = settings_.titleId;
  // Without constraints the service shows the display name only.
  PlayerProfileViewConstraints view;
  view.ShowDisplayName = true;
  // Constraints given by the caller replace the default as a whole: ones with ShowCreated but
  // without ShowDisplayName leave the name out.
  if (shown) view = *shown;
  if (view.ShowDisplayName) profile.DisplayName = player.displayName;
  if (view.ShowCreated) profile.Created = FromMillis(player.createdMillis);
  // A time of 0 means no login was recorded, so LastLogin stays unset rather than showing 1970.
  if (view.ShowLastLogin && player.lastLoginMillis > 0) {
    profile.LastLogin = FromMillis(player.lastLoginMillis);
  }
  if (view.ShowOrigination) profile.Origination = player.origination;
  if (view.ShowLocations && playerLocation_) profile.Locations.push_back(*playerLocation_);
  return profile;
}

// The common path of all logins: find the player by identity, create one if allowed, record the
// login, build the result, and only then switch the session. Any early return leaves the former
// session in place.
LocalBackend::Answer<LoginResult> LocalBackend::LogIn(
    const Identity& identity, bool createAccount,
    const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
  if (!store_.IsOpen()) {
    return Failure<LoginResult>(ErrorCodes::InternalServerError, "InternalServerError",
                                startupError_);
  }
  // Stops empty ids before the store sees them, where they could become one account shared by
  // whoever sends none. For a custom id, ErrorReport gives the message and then the line
  // "CustomId: The identity must not be empty."
  if (identity.value.empty()) {
    Answer<LoginResult> answer = Failure<LoginResult>(ErrorCodes::InvalidParams, "InvalidParams",
                                                      "Invalid input parameters");
    answer.error.ErrorDetails.push_back({identity.kind, {"The identity must not be empty."}});
    return answer;
  }
  const int64_t now = utcNow_();
  bool created = false;
  std::optional<LocalPlayer> player = store_.FindByIdentity(identity.kind, identity.value);
  if (!player) {
    if (!createAccount) {
      return Failure<LoginResult>(ErrorCodes::AccountNotFound, "AccountNotFound", "User not found");
    }
    // The origination is used only for a new player; a later login through another kind of
    // identity does not change what was stored.
    player = store_.Create(identity.kind, identity.value, identity.origination, now);
    if (!player) {
      return Failure<LoginResult>(ErrorCodes::InternalServerError, "InternalServerError",
                                  store_.LastError());
    }
    created = true;
  }
  // The player was read before this login is recorded, so this is the time of the login before it.
  // A value of 0 leaves LastLoginTime unset below.
  const int64_t previousLogin = player->lastLoginMillis;
  store_.RecordLogin(player->id, now);

  Answer<LoginResult> answer;
  LoginResult& result = answer.result.emplace();
  result.PlayFabId = player->id;
  // Each login makes a new ticket from the player's id and two fresh ids. RequireLogin looks only
  // at whether it is empty.
  result.SessionTicket = player->id + "-" + store_.NewId() + store_.NewId();
  result.NewlyCreated = created;
  if (previousLogin > 0) result.LastLoginTime = FromMillis(previousLogin);
  if (info) {
    GetPlayerCombinedInfoResultPayload& payload = result.InfoResultPayload.emplace();
    if (info->GetUserAccountInfo) {
      UserAccountInfo& account = payload.AccountInfo.emplace();
      account.PlayFabId = player->id;
      account.Created = FromMillis(player->createdMillis);
      UserTitleInfo& titleInfo = account.TitleInfo.emplace();
      titleInfo.DisplayName = player->displayName;
      titleInfo.Origination = player->origination;
      titleInfo.Created = account.Created;
      titleInfo.FirstLogin = account.Created;
      titleInfo.LastLogin = FromMillis(now);
      account.PrivateInfo.emplace();
    }
    if (info->GetPlayerProfile) {
      LocalPlayer current = *player;
      // The player read above still holds the previous login time, so the profile is built from a
      // copy with the current one. With a last login at 1000 and now at 5000, LastLoginTime says
      // 1000 and the profile's LastLogin, when shown, 5000.
      current.lastLoginMillis = now;
      payload.PlayerProfile = Profile(current, info->ProfileConstraints);
    }
  }
  playFabId_ = result.PlayFabId;
  sessionTicket_ = result.SessionTicket;
  return answer;
}

// The first word is the kind under which the store looks the id up. It must equal the one
// LinkAndroidDeviceID uses, or a linked device would not be found. An unset CreateAccount counts
// as false.
void LocalBackend::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                            ResultCallback<LoginResult> onSuccess,
                                            ErrorCallback onError) {
  Reply(LogIn({"AndroidDevice", request.AndroidDeviceId, "Android"},
              request.CreateAccount.value_or(false), request.InfoRequestParameters),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                                        ResultCallback<LoginResult> onSuccess,
                                        ErrorCallback onError) {
  Reply(LogIn({"IOSDevice", request.DeviceId, "IOS"}, request.CreateAccount.value_or(false),
              request.InfoRequestParameters),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                     ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  Reply(LogIn({"CustomId", request.CustomId, "CustomId"}, request.CreateAccount.value_or(false),
              request.InfoRequestParameters),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LoginWithFacebook(const LoginWithFacebookRequest& request,
                                     ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
  // An empty token stays empty so that LogIn refuses it; its digest would be a non-empty identity
  // and be accepted.
  std::string identity = request.AccessToken.empty() ? "" : TokenDigest(request.AccessToken);
  Reply(LogIn({"Facebook", identity, "Facebook"}, request.CreateAccount.value_or(false),
              request.InfoRequestParameters),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                         ResultCallback<LoginResult> onSuccess,
                                         ErrorCallback onError) {
  auto answer = [&]() -> Answer<LoginResult> {
    if (!store_.IsOpen()) {
      return Failure<LoginResult>(ErrorCodes::InternalServerError, "InternalServerError",
                                  startupError_);
    }
    const std::string email = EmailIdentity(request.Email);
    if (email.empty() || request.Password.empty()) {
      return Failure<LoginResult>(ErrorCodes::InvalidParams, "InvalidParams",
                                  "Invalid input parameters");
    }
    std::optional<LocalPlayer> player = store_.FindByIdentity("Email", email);
    if (!player) {
      return Failure<LoginResult>(ErrorCodes::AccountNotFound, "AccountNotFound", "User not found");
    }
    // The password is checked before LogIn, which knows nothing of passwords and would open a
    // session for the address alone.
    if (!HasPassword(player->id, request.Password)) {
      return Failure<LoginResult>(ErrorCodes::InvalidEmailOrPassword, "InvalidEmailOrPassword",
                                  "Invalid email address or password");
    }
    return LogIn({"Email", email, "Email"}, false, request.InfoRequestParameters);
  }();
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

// Creates the account, links the password, tries the name and logs in, in that order: the password
// digest is salted with the id that Create hands out, and LogIn must find the new address. Success
// therefore also replaces the current session.
void LocalBackend::RegisterUser(const RegisterUserRequest& request,
                                ResultCallback<RegisterUserResult> onSuccess,
                                ErrorCallback onError) {
  using R = RegisterUserResult;
  auto answer = [&]() -> Answer<R> {
    if (!store_.IsOpen()) {
      return Failure<R>(ErrorCodes::InternalServerError, "InternalServerError", startupError_);
    }
    const std::string email = EmailIdentity(request.Email);
    if (email.empty()) {
      return Failure<R>(ErrorCodes::InvalidEmailAddress, "InvalidEmailAddress",
                        "Invalid email address");
    }
    if (request.Password.size() < 6 || request.Password.size() > 100) {
      return Failure<R>(ErrorCodes::InvalidPassword, "InvalidPassword", "Invalid password");
    }
    // Asked first so that an address in use gets its own error and not the general failure that
    // follows Create.
    if (store_.FindByIdentity("Email", email)) {
      return Failure<R>(ErrorCodes::EmailAddressNotAvailable, "EmailAddressNotAvailable",
                        "Email address not available");
    }
    std::optional<LocalPlayer> player = store_.Create("Email", email, "Email", utcNow_());
    // The || stops when no player was made, so player is not read then. The digest is stored as an
    // identity of its own kind, "EmailPassword", owned by the player.
    if (!player || store_.Link("EmailPassword", PasswordDigest(player->id, request.Password),
                               player->id, false) != LocalPlayerStore::LinkOutcome::Linked) {
      return Failure<R>(ErrorCodes::InternalServerError, "InternalServerError", store_.LastError());
    }
    // A display name another player holds leaves the new account without one, as a later
    // rename would.
    if (!request.DisplayName.empty()) store_.SetDisplayName(player->id, request.DisplayName);
    Answer<LoginResult> login =
        LogIn({"Email", email, "Email"}, false, request.InfoRequestParameters);
    if (!login.result) return {std::nullopt, login.error};
    Answer<R> registered;
    registered.result = R{login.result->PlayFabId, login.result->SessionTicket, request.Username};
    return registered;
  }();
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

// An empty id, as when nobody is logged in, and a player without an address both give "".
std::string LocalBackend::EmailOf(const std::string& playerId) {
  if (playerId.empty()) return "";
  return store_.IdentityOf(playerId, "Email").value_or("");
}

// Works out the digest again and looks it up as an identity, which costs a full key derivation of
// 20000 iterations per call. Empty passwords are refused without that work.
bool LocalBackend::HasPassword(const std::string& playerId, const std::string& password) {
  if (playerId.empty() || password.empty()) return false;
  std::optional<LocalPlayer> owner =
      store_.FindByIdentity("EmailPassword", PasswordDigest(playerId, password));
  // The digest already depends on the id, and the owner is compared as well, so a match held by
  // another player does not count.
  return owner && owner->id == playerId;
}

// Joins an identity to the logged-in player. The store settles conflicts with the force flag it is
// given. Only the kind and the value are used here; the origination matters just when LogIn
// creates an account.
LocalBackend::Answer<EmptyResult> LocalBackend::LinkIdentity(const Identity& identity, bool force) {
  if (auto refused = RequireLogin<EmptyResult>("a link")) return *refused;
  if (identity.value.empty()) {
    return Failure<EmptyResult>(ErrorCodes::InvalidParams, "InvalidParams",
                                "Invalid input parameters");
  }
  // A player has at most one social account; devices may be many.
  const bool onePerPlayer = std::string_view(identity.kind) == "Facebook";
  switch (store_.Link(identity.kind, identity.value, playFabId_, force, onePerPlayer)) {
    case LocalPlayerStore::LinkOutcome::Linked:
      return {EmptyResult{}, {}};
    case LocalPlayerStore::LinkOutcome::AlreadyLinked:
      return Failure<EmptyResult>(ErrorCodes::AccountAlreadyLinked, "AccountAlreadyLinked",
                                  "The player is already linked to another account of this kind");
    case LocalPlayerStore::LinkOutcome::ClaimedByAnother:
      return Failure<EmptyResult>(ErrorCodes::LinkedAccountAlreadyClaimed,
                                  "LinkedAccountAlreadyClaimed",
                                  "The account is already linked to another player");
    case LocalPlayerStore::LinkOutcome::Failed:
      break;
  }
  return Failure<EmptyResult>(ErrorCodes::InternalServerError, "InternalServerError",
                              store_.LastError());
}

void LocalBackend::LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                                       ResultCallback<LinkAndroidDeviceIDResult> onSuccess,
                                       ErrorCallback onError) {
  Reply(LinkIdentity({"AndroidDevice", request.AndroidDeviceId, "Android"},
                     request.ForceLink.value_or(false)),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LinkIOSDeviceID(const LinkIOSDeviceIDRequest& request,
                                   ResultCallback<LinkIOSDeviceIDResult> onSuccess,
                                   ErrorCallback onError) {
  Reply(LinkIdentity({"IOSDevice", request.DeviceId, "IOS"}, request.ForceLink.value_or(false)),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LinkCustomID(const LinkCustomIDRequest& request,
                                ResultCallback<LinkCustomIDResult> onSuccess,
                                ErrorCallback onError) {
  Reply(LinkIdentity({"CustomId", request.CustomId, "CustomId"}, request.ForceLink.value_or(false)),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::LinkFacebookAccount(const LinkFacebookAccountRequest& request,
                                       ResultCallback<LinkFacebookAccountResult> onSuccess,
                                       ErrorCallback onError) {
  // The same digest as at login, which is how LoginWithFacebook later finds this player. With an
  // empty token the identity stays empty and LinkIdentity refuses it.
  std::string identity = request.AccessToken.empty() ? "" : TokenDigest(request.AccessToken);
  Reply(LinkIdentity({"Facebook", identity, "Facebook"}, request.ForceLink.value_or(false)),
        std::move(onSuccess), std::move(onError));
}

// The login comes first, then the name rule, then the store, whose outcome tells a taken name from
// a failure. The result repeats the name as the request gave it.
void LocalBackend::UpdateUserTitleDisplayName(
    const UpdateUserTitleDisplayNameRequest& request,
    ResultCallback<UpdateUserTitleDisplayNameResult> onSuccess, ErrorCallback onError) {
  using R = UpdateUserTitleDisplayNameResult;
  Answer<R> answer;
  if (auto refused = RequireLogin<R>("UpdateUserTitleDisplayName")) {
    answer = *refused;
  } else if (!IsAllowedDisplayName(request.DisplayName)) {
    answer = Failure<R>(ErrorCodes::InvalidParams, "InvalidParams",
                        "DisplayName must be 3 to 25 letters and digits");
  } else {
    switch (store_.SetDisplayName(playFabId_, request.DisplayName)) {
      case LocalPlayerStore::NameOutcome::Set:
        answer.result = R{request.DisplayName};
        break;
      case LocalPlayerStore::NameOutcome::Taken:
        answer = Failure<R>(ErrorCodes::NameNotAvailable, "NameNotAvailable", "Name not available");
        break;
      case LocalPlayerStore::NameOutcome::Failed:
        answer =
            Failure<R>(ErrorCodes::InternalServerError, "InternalServerError", store_.LastError());
        break;
    }
  }
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

void LocalBackend::GetPlayerProfile(const GetPlayerProfileRequest& request,
                                    ResultCallback<GetPlayerProfileResult> onSuccess,
                                    ErrorCallback onError) {
  using R = GetPlayerProfileResult;
  Answer<R> answer;
  if (auto refused = RequireLogin<R>("GetPlayerProfile")) {
    answer = *refused;
  } else {
    std::optional<LocalPlayer> player =
        store_.Find(request.PlayFabId.empty() ? playFabId_ : request.PlayFabId);
    if (!player) {
      answer = Failure<R>(ErrorCodes::AccountNotFound, "AccountNotFound", "User not found");
    } else {
      answer.result = R{Profile(*player, request.ProfileConstraints)};
    }
  }
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

// Only a missing session or store reaches onError. A function that is unknown, fails or throws a
// standard exception still gives a result, with its Error field set, so callers must look there
// too. The handler runs inside this call, before Reply defers the answer.
void LocalBackend::ExecuteCloudScript(const ExecuteCloudScriptRequest& request,
                                      ResultCallback<ExecuteCloudScriptResult> onSuccess,
                                      ErrorCallback onError) {
  using R = ExecuteCloudScriptResult;
  Answer<R> answer;
  if (auto refused = RequireLogin<R>("ExecuteCloudScript")) {
    Reply(std::move(*refused), std::move(onSuccess), std::move(onError));
    return;
  }
  R& result = answer.result.emplace();
  result.FunctionName = request.FunctionName;
  // Reported only; the handler is chosen by name alone. With live revision 7, Specific with 3
  // reports 3, and Specific without a number reports 7.
  result.Revision = request.RevisionSelection == CloudScriptRevisionOption::Specific
                        ? request.SpecificRevision.value_or(liveRevision_)
                        : liveRevision_;
  auto function = functions_.find(request.FunctionName);
  if (function == functions_.end()) {
    result.Error = ScriptExecutionError{
        "CloudScriptNotFound",
        "No function named " + request.FunctionName + " was found to execute", ""};
  } else {
    // Functions get an empty object for a missing parameter, so they can look up fields without
    // testing for null first.
    const Json args =
        request.FunctionParameter.is_null() ? Json::object() : request.FunctionParameter;
    CloudScriptContext context{*this, playFabId_, request.FunctionName, args, utcNow_()};
    CloudScriptOutcome outcome;
    try {
      outcome = function->second(context);
    } catch (const std::exception& e) {
      // As on the service: a function that throws ends with a script error.
      outcome = CloudScriptOutcome::Fail("JavascriptException", e.what());
    }
    // Taken before the error is looked at, so the logs of a failed function are returned too.
    result.Logs = std::move(outcome.logs);
    if (outcome.error) {
      result.Error = std::move(outcome.error);
    } else {
      // Kept as text, as the service's answer holds it; a text that is not UTF-8 has its bad
      // bytes replaced rather than throwing.
      if (outcome.resultText) {
        result.FunctionResult = base::json::RawJson(std::move(*outcome.resultText));
      } else if (!outcome.result.is_null()) {
        // The -1 writes the JSON on one line. A null result is skipped, which leaves
        // FunctionResult unset.
        result.FunctionResult = base::json::RawJson(
            outcome.result.dump(-1, ' ', false, Json::error_handler_t::replace));
      }
    }
  }
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

void LocalBackend::GetContentDownloadUrl(const GetContentDownloadUrlRequest& request,
                                         ResultCallback<GetContentDownloadUrlResult> onSuccess,
                                         ErrorCallback onError) {
  using R = GetContentDownloadUrlResult;
  auto refused = RequireLogin<R>("GetContentDownloadUrl");
  if (refused) {
    Reply(std::move(*refused), std::move(onSuccess), std::move(onError));
    return;
  }
  std::optional<std::string> url = contentHost_->UrlFor(request.Key);
  Reply(url ? Answer<R>{R{*url}, {}}
            : Failure<R>(ErrorCodes::ContentNotFound, "ContentNotFound",
                         "Content not found: " + request.Key),
        std::move(onSuccess), std::move(onError));
}

void LocalBackend::GetStoreItems(const GetStoreItemsRequest& request,
                                 ResultCallback<GetStoreItemsResult> onSuccess,
                                 ErrorCallback onError) {
  using R = GetStoreItemsResult;
  auto refused = RequireLogin<R>("GetStoreItems");
  if (refused) {
    Reply(std::move(*refused), std::move(onSuccess), std::move(onError));
    return;
  }
  // The title's stores: "stores" of title.json, by store id, each a GetStoreItems result.
  R result;
  auto store = storeTexts_.find(request.StoreId);
  // An unknown id and a store text that does not read as a result end in the same StoreNotFound
  // below.
  if (store != storeTexts_.end() &&
      base::json::ReadJsonText(store->second, result, base::json::ReadMode::Lenient)) {
    // Set after the read, so the request's id and version replace whatever the text held.
    result.StoreId = request.StoreId;
    result.CatalogVersion = request.CatalogVersion;
    Reply(Answer<R>{std::move(result), {}}, std::move(onSuccess), std::move(onError));
    return;
  }
  Reply(
      Failure<R>(ErrorCodes::StoreNotFound, "StoreNotFound", "Store not found: " + request.StoreId),
      std::move(onSuccess), std::move(onError));
}

// A logged-in caller gets success with a default, unfilled result; nothing in the request is
// looked at.
void LocalBackend::GetCatalogItems(const GetCatalogItemsRequest&,
                                   ResultCallback<GetCatalogItemsResult> onSuccess,
                                   ErrorCallback onError) {
  using R = GetCatalogItemsResult;
  auto refused = RequireLogin<R>("GetCatalogItems");
  Reply(refused ? std::move(*refused) : Answer<R>{R{}, {}}, std::move(onSuccess),
        std::move(onError));
}

void LocalBackend::ValidateGooglePlayPurchase(
    const ValidateGooglePlayPurchaseRequest& request,
    ResultCallback<ValidateGooglePlayPurchaseResult> onSuccess, ErrorCallback onError) {
  using R = ValidateGooglePlayPurchaseResult;
  if (auto refused = RequireLogin<R>("ValidateGooglePlayPurchase")) {
    return Reply(std::move(*refused), std::move(onSuccess), std::move(onError));
  }
  // With no validator set, a purchase is refused as an invalid receipt instead of being accepted
  // unchecked.
  if (!googlePlayValidator_) {
    return Reply(Failure<R>(ErrorCodes::InvalidReceipt, "InvalidReceipt", "Invalid receipt"),
                 std::move(onSuccess), std::move(onError));
  }
  PurchaseValidationOutcome checked = googlePlayValidator_(playFabId_, request, utcNow_());
  Answer<R> answer{std::move(checked.result), std::move(checked.error)};
  // A validator that gives neither a result nor an error code would otherwise leave an error with
  // code 0; it counts as an invalid receipt.
  if (!answer.result && answer.error.ErrorCode == 0) {
    answer = Failure<R>(ErrorCodes::InvalidReceipt, "InvalidReceipt", "Invalid receipt");
  }
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

void LocalBackend::ValidateIOSReceipt(const ValidateIOSReceiptRequest& request,
                                      ResultCallback<ValidateIOSReceiptResult> onSuccess,
                                      ErrorCallback onError) {
  using R = ValidateIOSReceiptResult;
  if (auto refused = RequireLogin<R>("ValidateIOSReceipt")) {
    return Reply(std::move(*refused), std::move(onSuccess), std::move(onError));
  }
  if (!iosValidator_) {
    return Reply(Failure<R>(ErrorCodes::InvalidReceipt, "InvalidReceipt", "Invalid receipt"),
                 std::move(onSuccess), std::move(onError));
  }
  PurchaseValidationOutcome checked = iosValidator_(playFabId_, request, utcNow_());
  Answer<R> answer;
  // The outcome's result is not of the iOS result type, so only its fulfilments are carried over.
  // A result wins over an error when the validator gives both.
  if (checked.result) {
    R result;
    result.Fulfillments = std::move(checked.result->Fulfillments);
    answer.result = std::move(result);
  } else if (checked.error.ErrorCode != 0) {
    answer.error = std::move(checked.error);
  } else {
    answer = Failure<R>(ErrorCodes::InvalidReceipt, "InvalidReceipt", "Invalid receipt");
  }
  Reply(std::move(answer), std::move(onSuccess), std::move(onError));
}

// The event itself is not recorded: a logged-in caller gets a fresh id, and nothing in the request
// is read.
void LocalBackend::WritePlayerEvent(const WriteClientPlayerEventRequest&,
                                    ResultCallback<WriteEventResponse> onSuccess,
                                    ErrorCallback onError) {
  using R = WriteEventResponse;
  auto refused = RequireLogin<R>("WritePlayerEvent");
  Reply(refused ? std::move(*refused) : Answer<R>{R{store_.NewId()}, {}}, std::move(onSuccess),
        std::move(onError));
}

// Only the login is checked; the request is neither read nor kept, and success is returned.
void LocalBackend::AndroidDevicePushNotificationRegistration(
    const AndroidDevicePushNotificationRegistrationRequest&,
    ResultCallback<AndroidDevicePushNotificationRegistrationResult> onSuccess,
    ErrorCallback onError) {
  using R = AndroidDevicePushNotificationRegistrationResult;
  auto refused = RequireLogin<R>("AndroidDevicePushNotificationRegistration");
  Reply(refused ? std::move(*refused) : Answer<R>{R{}, {}}, std::move(onSuccess),
        std::move(onError));
}

// As for Android, a logged-in caller gets success and the request stays unread.
void LocalBackend::RegisterForIOSPushNotification(
    const RegisterForIOSPushNotificationRequest&,
    ResultCallback<RegisterForIOSPushNotificationResult> onSuccess, ErrorCallback onError) {
  using R = RegisterForIOSPushNotificationResult;
  auto refused = RequireLogin<R>("RegisterForIOSPushNotification");
  Reply(refused ? std::move(*refused) : Answer<R>{R{}, {}}, std::move(onSuccess),
        std::move(onError));
}

}  // namespace sdk::backend
