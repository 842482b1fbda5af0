/*
 * Turns the calling account into a matchmaking bot or marker and thins out a bot's squad.
 * LoadAccess gathers the settings, Register copies them into the handlers, and each handler starts
 * with CheckCaller before it reads or changes player state. The account's kind and power live in
 * one server section, written through SaveWithAccount and read back by Account; the revoke call
 * depends on it, as it works only on an account marked as a bot. Changes are made on a loaded copy
 * and stored by a single Save.
 */
#include "server/tooling/tooling_functions.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "frame/global/app_settings.h"
#include "server/common/server_function.h"
#include "server/player/player_state.h"

namespace zq {

namespace {

using Server::EErrorCodes;

constexpr float kMaxPower = 1.0e6f;
constexpr int32_t kMaxLevel = 1000;
// Three counts at this limit add up to 3000000, so the total made in CreateLineUpWithPower fits in
// 32 bits.
constexpr int32_t kMaxMatches = 1000000;

// "" when the caller may use the tooling, else why not: an e-mail account of the tooling's mail
// domain that logged in with the tooling password.
std::string CheckCaller(const sdk::backend::CloudScriptContext& call, const ToolingAccess& access) {
  // An empty mail domain has to stop here, because every text ends with the empty text and the
  // comparison below would accept any address that is not empty.
  if (!access.enabled || access.password.empty() || access.mailDomain.empty()) {
    return "the tooling is not configured on this title";
  }
  std::string email = call.backend.EmailOf(call.playFabId);
  std::string domain = access.mailDomain;
  for (std::string* text : {&email, &domain}) {
    // Both texts are lowered so that letter case does not matter. The cast to unsigned char is
    // needed because std::tolower is undefined for most negative values, which a plain char can
    // hold.
    for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (email.size() <= domain.size() || !email.ends_with(domain)) return "not a tooling account";
  if (!call.backend.HasPassword(call.playFabId, access.password)) return "not a tooling account";
  return "";
}

// Accepts 0 and kMaxPower themselves. NaN, infinities and anything below 0 are refused, so they
// never reach the saved account.
bool IsPower(float power) {
  return std::isfinite(power) && power >= 0.f && power <= kMaxPower;
}

bool IsCount(int32_t value, int32_t max) {
  return value >= 0 && value <= max;
}

// The state and the account section go into one Save, so a bot's level and match record are stored
// along with its power. Callers build the account record afresh, which leaves the power of the
// other kind at 0 in it.
PlayerState::Outcome SaveWithAccount(const sdk::backend::CloudScriptContext& call,
                                     const Server::GetInitialDataResponse& state,
                                     const ToolingAccount& account) {
  nlohmann::json sections = nlohmann::json::object();
  sections[ToolingFunctions::kSection] = Server::ToJson(account);
  return PlayerState::Save(call.backend, call.playFabId, state, sections);
}

}  // namespace

void ToolingFunctions::Register(sdk::backend::LocalBackend& backend, ToolingAccess access) {
  if (!access.enabled) return;
  // Each handler keeps its own copy of the access, because the parameter ends with this call while
  // the handlers run later. Settings changed afterwards do not reach handlers already registered.
  ServerFunction::Register<Server::BotData, Server::ServerResponse>(
      backend, "CreateLineUpWithPower",
      [access](const sdk::backend::CloudScriptContext& call, const Server::BotData& request) {
        return CreateLineUpWithPower(call, request, access);
      });
  ServerFunction::Register<Server::ServerRequest, Server::RevokeOldItemsResponse>(
      backend, "RevokeOldItemsFromFakePlayers",
      [access](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return RevokeOldItemsFromFakePlayers(call, request, access);
      });
  ServerFunction::Register<Server::MarkerData, Server::ServerResponse>(
      backend, "SetupMatchmakingMarker",
      [access](const sdk::backend::CloudScriptContext& call, const Server::MarkerData& request) {
        return SetupMatchmakingMarker(call, request, access);
      });
}

ToolingAccess ToolingFunctions::LoadAccess(const std::filesystem::path& file, std::string* error) {
  ToolingAccess access;
  // Only the exact text "true" switches the tooling on; "True" or "1" leaves it off, and then
  // neither the password nor the file is read.
  access.enabled = AppSettings::Get(kEnabledSetting) == "true";
  if (!access.enabled) {
    if (error) *error = std::string(kEnabledSetting) + " is not \"true\"";
    return access;
  }
  access.password = AppSettings::Get(kPasswordSetting);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
  } else {
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, text that is not JSON parses to a discarded value. That is not
    // an object, so it ends in the same error as a missing MailDomain.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object() || !parsed.contains("MailDomain") ||
        !parsed["MailDomain"].is_string() ||
        !parsed["MailDomain"].get<std::string>().starts_with("@")) {
      if (error) *error = file.string() + ": no \"MailDomain\" text starting with @";
    } else {
      access.mailDomain = parsed["MailDomain"].get<std::string>();
    }
  }
  // The first reason found is kept, so a problem with the file hides a missing password. `error`
  // must be empty on entry for this reason to be written.
  if (access.password.empty() && error && error->empty()) {
    *error = std::string("no ") + kPasswordSetting + " setting";
  }
  return access;
}

// A failed load, a section that is not an object and a record that does not parse all give
// nothing, so callers cannot tell them apart. The revoke call then refuses the account as not
// being a bot.
std::optional<ToolingAccount> ToolingFunctions::Account(sdk::backend::LocalBackend& backend,
                                                        const std::string& playerId) {
  nlohmann::json section;
  if (!PlayerState::LoadServerSection(backend, playerId, kSection, section).Ok() ||
      !section.is_object()) {
    return std::nullopt;
  }
  Server::Result<ToolingAccount> read = Server::ParseRecord<ToolingAccount>(section);
  if (!read) return std::nullopt;
  return *read;
}

ServerReply<Server::ServerResponse> ToolingFunctions::CreateLineUpWithPower(
    const sdk::backend::CloudScriptContext& call, const Server::BotData& request,
    const ToolingAccess& access) {
  using Reply = ServerReply<Server::ServerResponse>;
  if (std::string refused = CheckCaller(call, access); !refused.empty()) {
    return Reply::Refuse(EErrorCodes::CHEAT_NOT_ENABLED, refused);
  }
  if (!IsPower(request.OpponentLineupPowerBase)) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "OpponentLineupPowerBase out of range");
  }
  if (request.OpponentLevel < 1 || request.OpponentLevel > kMaxLevel) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "OpponentLevel out of range");
  }
  if (!IsCount(request.WinMatches, kMaxMatches) || !IsCount(request.DrawMatches, kMaxMatches) ||
      !IsCount(request.LoseMatches, kMaxMatches)) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "match counts out of range");
  }
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome read = PlayerState::Load(call.backend, call.playFabId, state);
      !read.Ok()) {
    return Reply::Refuse(read.code, read.reason);
  }
  // No unit or line-up is touched here: the bot gets its level and match record in the state, and
  // its power only as a number in the account section.
  state.userProgression.level = request.OpponentLevel;
  state.matchStatistics.victory = request.WinMatches;
  state.matchStatistics.draw = request.DrawMatches;
  state.matchStatistics.defeat = request.LoseMatches;
  // The total is derived, not taken from the request: 10 wins, 3 draws and 7 defeats give 20.
  state.matchStatistics.total = request.WinMatches + request.DrawMatches + request.LoseMatches;
  ToolingAccount account;
  account.kind = "bot";
  account.lineupPower = request.OpponentLineupPowerBase;
  if (PlayerState::Outcome saved = SaveWithAccount(call, state, account); !saved.Ok()) {
    return Reply::Refuse(saved.code, saved.reason);
  }
  return Server::ServerResponse();
}

ServerReply<Server::RevokeOldItemsResponse> ToolingFunctions::RevokeOldItemsFromFakePlayers(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&,
    const ToolingAccess& access) {
  using Reply = ServerReply<Server::RevokeOldItemsResponse>;
  if (std::string refused = CheckCaller(call, access); !refused.empty()) {
    return Reply::Refuse(EErrorCodes::CHEAT_NOT_ENABLED, refused);
  }
  std::optional<ToolingAccount> account = Account(call.backend, call.playFabId);
  if (!account || account->kind != "bot") {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_DATA, "the account is not a bot");
  }
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome read = PlayerState::Load(call.backend, call.playFabId, state);
      !read.Ok()) {
    return Reply::Refuse(read.code, read.reason);
  }
  // The units a line-up holds stay: they are the bot's line-up.
  std::set<std::string> kept;
  // League line-ups count as well as the ordinary ones, since a unit held by either must stay.
  for (const Server::LineUp& lineUp : state.playerLineUps.LineUps) {
    kept.insert(lineUp.Units.begin(), lineUp.Units.end());
  }
  for (const Server::LeagueLineUp& league : state.playerLineUps.LeagueLineUps) {
    kept.insert(league.lineUp.Units.begin(), league.lineUp.Units.end());
  }
  std::vector<Server::InventoryUnit>& units = state.inventory.units;
  size_t removed = 0;
  bool more = false;
  // erase returns the next unit, so only the other branches step on. With 45 loose units and a
  // batch of 20, three calls take 20, 20 and 5 and answer true, true and false. With exactly 20
  // loose, the first call already answers false, because `more` needs a loose unit met after the
  // batch is full.
  for (auto it = units.begin(); it != units.end();) {
    if (kept.contains(it->itemInstanceId)) {
      ++it;
    } else if (removed < kRevokeBatch) {
      it = units.erase(it);
      ++removed;
    } else {
      more = true;
      ++it;
    }
  }
  if (removed > 0) {
    if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
        !saved.Ok()) {
      return Reply::Refuse(saved.code, saved.reason);
    }
  }
  Server::RevokeOldItemsResponse reply;
  reply.needsMoreRemoval = more;
  return reply;
}

ServerReply<Server::ServerResponse> ToolingFunctions::SetupMatchmakingMarker(
    const sdk::backend::CloudScriptContext& call, const Server::MarkerData& request,
    const ToolingAccess& access) {
  using Reply = ServerReply<Server::ServerResponse>;
  if (std::string refused = CheckCaller(call, access); !refused.empty()) {
    return Reply::Refuse(EErrorCodes::CHEAT_NOT_ENABLED, refused);
  }
  if (!IsPower(request.MarkerPower)) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "MarkerPower out of range");
  }
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome read = PlayerState::Load(call.backend, call.playFabId, state);
      !read.Ok()) {
    return Reply::Refuse(read.code, read.reason);
  }
  ToolingAccount account;
  // An account that was a bot becomes a marker with this, and the revoke call no longer accepts
  // it.
  account.kind = "marker";
  account.markerPower = request.MarkerPower;
  if (PlayerState::Outcome saved = SaveWithAccount(call, state, account); !saved.Ok()) {
    return Reply::Refuse(saved.code, saved.reason);
  }
  return Server::ServerResponse();
}

}  // namespace zq
