// The developer tooling's functions, called only by the bot and marker account creators:
// "CreateLineUpWithPower" makes the calling account a matchmaking bot (its line-up power, level
// and match record), "RevokeOldItemsFromFakePlayers" takes from a bot, a batch at a time, the
// units of its squad that no line-up holds (needsMoreRemoval while some are left), and
// "SetupMatchmakingMarker" makes the account a matchmaking marker of a power.
//
// Only tooling accounts may call them: e-mail accounts whose password is the shared tooling
// password of the title's settings (content/server/tooling.json, "Password"). Without that file
// every call is refused; any other caller is refused with CHEAT_NOT_ENABLED. The password is
// never written to a log line or a reply.
//
// What they set is kept in the player's state: level and match statistics in the player's
// sections, the bot's or marker's power in the server section "toolingAccount".
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "backend/records/record.h"
#include "backend/records/tooling_records.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/common/server_reply.h"

namespace zq {

// The server section of a tooling account.
struct ToolingAccount {
  std::string kind;  // "bot" or "marker"
  float lineupPower = 0;
  float markerPower = 0;
  ZQ_RECORD(ToolingAccount, ZQ_FIELD(kind), ZQ_FIELD(lineupPower), ZQ_FIELD(markerPower))
};

class ToolingFunctions {
 public:
  static constexpr const char* kSection = "toolingAccount";
  static constexpr const char* kSettingsFile = "tooling.json";
  // Units taken from a bot by one revoke call.
  static constexpr size_t kRevokeBatch = 20;

  // An empty password refuses every call.
  static void Register(sdk::backend::LocalBackend& backend, std::string password);
  // The tooling password of the settings file; empty, with the reason in `error`, when the file
  // is missing or malformed.
  static std::string LoadPassword(const std::filesystem::path& file, std::string* error);
  // The calling player's tooling section, nothing when there is none or it cannot be read.
  static std::optional<ToolingAccount> Account(sdk::backend::LocalBackend& backend,
                                               const std::string& playerId);

  static ServerReply<Server::ServerResponse> CreateLineUpWithPower(
      const sdk::backend::CloudScriptContext& call, const Server::BotData& request,
      const std::string& password);
  static ServerReply<Server::RevokeOldItemsResponse> RevokeOldItemsFromFakePlayers(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request,
      const std::string& password);
  static ServerReply<Server::ServerResponse> SetupMatchmakingMarker(
      const sdk::backend::CloudScriptContext& call, const Server::MarkerData& request,
      const std::string& password);
};

}  // namespace zq
