// BotAccountGenerator: logs one generated account in to a backend title by e-mail, registering
// it when the backend does not know the address (1001), straight over the backend client.
// ToolingSettings: the mail domain and the password of the generated accounts, read from a
// settings file kept out of the code and of every log line.
//
//   BotAccountGenerator generator(client);
//   generator.LoginBot(BotAccountGenerator::BotEmail(7, settings.MailDomain),
//                      settings.Password, name, titleId).OnSuccess([] { ... });
//
// Development tooling only: no part of the game links it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/json/field_list.h"
#include "frame/global/global_values.h"
#include "frame/promise/promise.h"
#include "platform/engine/component.h"
#include "platform/sdk/backend/backend_client.h"

namespace zq {

struct ToolingSettings {
  std::string MailDomain;
  std::string Password;  // secret
  BASE_JSON_FIELDS(ToolingSettings, BASE_JSON_FIELD(MailDomain), BASE_JSON_SECRET_FIELD(Password))

  // The settings file; nothing (and the reason in `error`) when it is missing or malformed, or
  // when the password is not six digits.
  static std::optional<ToolingSettings> Load(const std::filesystem::path& file,
                                             std::string* error = nullptr);
};

// True when a developer run may start from `component`: a development build, and the component
// live in a running scene ("play mode"). Otherwise logs why not.
bool ToolingRunAllowed(const engine::Component& component);

class BotAccountGenerator {
 public:
  explicit BotAccountGenerator(std::shared_ptr<sdk::backend::IBackendClient> client)
      : client_(std::move(client)) {}

  // "fakePlayer_000007" + domain; "markerPlayer_000007" + domain; "MarkerPlayer_7".
  static std::string BotEmail(int32_t index, const std::string& mailDomain);
  static std::string MarkerEmail(int32_t index, const std::string& mailDomain);
  static std::string MarkerDisplayName(int32_t index);

  // The forced title id (an empty one fails with "Empty or null TitleId"), or the title of the
  // environment.
  static bool GetTitleId(EServerEnvironment env, bool useForcedTitleId, const std::string& titleId,
                         std::string& result, std::string* error);

  Promise<>& LoginBot(std::string email, std::string password, std::string displayName,
                      std::string titleId);

 private:
  void Register();
  void Fail(const sdk::backend::Error& error);

  std::shared_ptr<sdk::backend::IBackendClient> client_;
  Promise<> _promise;
  std::string _email;
  std::string _password;
  std::string _displayName;
  std::string titleId_;
  // Answers that arrive after the generator is gone are dropped.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
