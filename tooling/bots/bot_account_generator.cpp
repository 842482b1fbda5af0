/*
 * Prepares and performs the login of a single generated account. The helpers check that a run may
 * start, load the settings and build the addresses and names. LoginBot then keeps the credentials
 * in members, because Register reads them again from the login callback when the account does not
 * exist yet. Both requests settle the same member promise, so one generator handles one login at a
 * time.
 */
#include "tooling/bots/bot_account_generator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/json/text_reader.h"
#include "frame/errors/zq_error.h"
#include "frame/global/app_settings.h"
#include "frame/global/runtime_contants.h"
#include "platform/engine/device/application.h"
#include "platform/engine/log/log.h"

namespace zq {

namespace {

// Pads to six digits, so 7 gives "000007"; a longer number is not cut. The buffer has room for any
// int32_t, sign included.
std::string SixDigits(int32_t index) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%06d", index);
  return buffer;
}

sdk::backend::GetPlayerCombinedInfoRequestParams AccountInfo() {
  sdk::backend::GetPlayerCombinedInfoRequestParams info;
  info.GetUserAccountInfo = true;
  return info;
}

}  // namespace

// The checks run in order and the first one to fail is the only one logged.
bool ToolingRunAllowed(const engine::Component& component) {
  if (!engine::Application::IsDebugBuild()) {
    engine::Log::Error("The account creators run in development builds only");
    return false;
  }
  if (!component.IsActiveAndEnabled()) {
    engine::Log::Error("Application should be in play mode");
    return false;
  }
  return true;
}

std::optional<ToolingSettings> ToolingSettings::Load(const std::filesystem::path& file,
                                                     std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // Parsed before the password is looked at, since the fallback below applies only when the file
  // left it empty.
  ToolingSettings settings;
  base::json::JsonStatus read = base::json::ReadJsonText(text.str(), settings);
  if (!read) {
    if (error) *error = read.ToString();
    return std::nullopt;
  }
  // The password is a deployment setting, never shipped content; a developer's own file may
  // still hold one.
  if (settings.Password.empty()) settings.Password = AppSettings::Get("tooling.password");
  // Tested after the fallback, so a password from either source must pass: "012345" does, "12345"
  // and "12a456" do not.
  const bool sixDigits = settings.Password.size() == 6 &&
                         settings.Password.find_first_not_of("0123456789") == std::string::npos;
  if (!sixDigits) {
    if (error) *error = "Password: six digits expected";
    return std::nullopt;
  }
  return settings;
}

// The domain is appended as it stands, so it has to bring its own "@".
std::string BotAccountGenerator::BotEmail(int32_t index, const std::string& mailDomain) {
  return "fakePlayer_" + SixDigits(index) + mailDomain;
}

std::string BotAccountGenerator::MarkerEmail(int32_t index, const std::string& mailDomain) {
  return "markerPlayer_" + SixDigits(index) + mailDomain;
}

// The number is not padded here, unlike in the e-mail address.
std::string BotAccountGenerator::MarkerDisplayName(int32_t index) {
  return "MarkerPlayer_" + std::to_string(index);
}

// `env` counts only without a forced title, `titleId` only with one. On failure `result` keeps its
// old value.
bool BotAccountGenerator::GetTitleId(EServerEnvironment env, bool useForcedTitleId,
                                     const std::string& titleId, std::string& result,
                                     std::string* error) {
  if (useForcedTitleId) {
    if (titleId.empty()) {
      if (error) *error = "Empty or null TitleId";
      return false;
    }
    result = titleId;
    return true;
  }
  result = RuntimeContants::TitleId(env);
  return true;
}

// The returned reference points to a member: it lives as long as the generator, and the next call
// resets it. Start another login only after the previous one has settled.
Promise<>& BotAccountGenerator::LoginBot(std::string email, std::string password,
                                         std::string displayName, std::string titleId) {
  _promise.Reset();
  _email = std::move(email);
  _password = std::move(password);
  _displayName = std::move(displayName);
  titleId_ = std::move(titleId);
  // A missing client is reported through the promise, so callers have one failure path to handle.
  if (!client_) {
    _promise.ReportFail(ZqError(ZqErrorCode::PlayFabLoginFailed, "No backend client",
                                static_cast<Server::EErrorCodes>(9999)));
    return _promise;
  }
  client_->SetTitleId(titleId_);
  sdk::backend::LoginWithEmailAddressRequest request;
  request.Email = _email;
  request.Password = _password;
  request.TitleId = titleId_;
  request.InfoRequestParameters = AccountInfo();
  // The callbacks hold a plain `this`. The weak pointer expires together with the generator's
  // alive_, so it must be tested before any member is touched.
  std::weak_ptr<char> alive = alive_;
  client_->LoginWithEmailAddress(
      request,
      [this, alive](const sdk::backend::LoginResult&) {
        if (!alive.expired()) _promise.Fulfill();
      },
      [this, alive](const sdk::backend::Error& error) {
        if (alive.expired()) return;
        // An unknown account is not a failure yet: the promise stays pending and Register settles
        // it. Other errors end the attempt.
        if (error.ErrorCode == sdk::backend::ErrorCodes::AccountNotFound) {
          Register();
        } else {
          Fail(error);
        }
      });
  return _promise;
}

// Relies on the fields LoginBot stored. The display name is sent only here, so an account that
// already exists does not get it from a login.
void BotAccountGenerator::Register() {
  sdk::backend::RegisterUserRequest request;
  request.Email = _email;
  request.Password = _password;
  request.DisplayName = _displayName;
  request.TitleId = titleId_;
  request.InfoRequestParameters = AccountInfo();
  // No username is sent, so the backend must accept the e-mail address alone.
  request.RequireBothUsernameAndEmail = false;
  std::weak_ptr<char> alive = alive_;
  client_->RegisterUser(
      request,
      [this, alive](const sdk::backend::RegisterUserResult&) {
        if (!alive.expired()) _promise.Fulfill();
      },
      [this, alive](const sdk::backend::Error& error) {
        if (alive.expired()) return;
        if (error.ErrorCode == sdk::backend::ErrorCodes::AccountNotFound) {
          Register();
        } else {
          Fail(error);
        }
      });
}

// Login and registration failures share one error code; only the report text tells them apart.
void BotAccountGenerator::Fail(const sdk::backend::Error& error) {
  _promise.ReportFail(ZqError(ZqErrorCode::PlayFabLoginFailed, error.ErrorReport(),
                              static_cast<Server::EErrorCodes>(9999)));
}

}  // namespace zq
