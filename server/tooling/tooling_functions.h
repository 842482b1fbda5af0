// The developer tooling's functions, called only by the bot and marker account creators:
// "CreateLineUpWithPower" makes the calling account a matchmaking bot (its line-up power, level
// and match record), "RevokeOldItemsFromFakePlayers" takes from a bot, a batch at a time, the
// units of its squad that no line-up holds (needsMoreRemoval while some are left), and
// "SetupMatchmakingMarker" makes the account a matchmaking marker of a power.
//
// They exist only where the deployment setting "tooling.enabled" is "true" (a development
// machine's settings.json in the data folder, or ZQ_TOOLING_ENABLED); a shipped title leaves it
// off and does not answer them at all. Even then only tooling accounts may call them: e-mail
// accounts of the tooling's mail domain (content/server/tooling.json, "MailDomain") logged in
// with the tooling password, the deployment setting "tooling.password" (never shipped content);
// any other caller is refused with CHEAT_NOT_ENABLED. The password is never written to a log
// line or a reply.
//
// What they set is kept in the player's state: level and match statistics in the player's
// sections, the bot's or marker's power in the server section "toolingAccount".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdk/backend/local_backend.h"
#include "records/record.h"
#include "records/tooling_records.h"
#include "server/common/server_reply.h"

namespace zq {

// The server section of a tooling account.
struct ToolingAccount {
  std::string kind;  // "bot" or "marker"
  float lineupPower = 0;
  float markerPower = 0;
  ZQ_RECORD(ToolingAccount, ZQ_FIELD(kind), ZQ_FIELD(lineupPower), ZQ_FIELD(markerPower))
};

// Who may call the tooling, from the deployment settings and the title's tooling file.
struct ToolingAccess {
  bool enabled = false;
  std::string password;
  std::string mailDomain;  // "@bots.example"
};

class ToolingFunctions {
 public:
  static constexpr const char* kSection = "toolingAccount";
  static constexpr const char* kSettingsFile = "tooling.json";
  static constexpr const char* kEnabledSetting = "tooling.enabled";
  static constexpr const char* kPasswordSetting = "tooling.password";
  // Units taken from a bot by one revoke call.
  static constexpr size_t kRevokeBatch = 20;

  // Registers nothing unless `access.enabled`; an empty password or mail domain then refuses
  // every call.
  static void Register(sdk::backend::LocalBackend& backend, ToolingAccess access);
  // The access of the deployment settings and the tooling file (its mail domain); what is
  // missing is left empty, with the reason in `error`.
  static ToolingAccess LoadAccess(const std::filesystem::path& file, std::string* error);
  // The calling player's tooling section, nothing when there is none or it cannot be read.
  static std::optional<ToolingAccount> Account(sdk::backend::LocalBackend& backend,
                                               const std::string& playerId);

  static ServerReply<Server::ServerResponse> CreateLineUpWithPower(
      const sdk::backend::CloudScriptContext& call, const Server::BotData& request,
      const ToolingAccess& access);
  static ServerReply<Server::RevokeOldItemsResponse> RevokeOldItemsFromFakePlayers(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request,
      const ToolingAccess& access);
  static ServerReply<Server::ServerResponse> SetupMatchmakingMarker(
      const sdk::backend::CloudScriptContext& call, const Server::MarkerData& request,
      const ToolingAccess& access);
};

}  // namespace zq
