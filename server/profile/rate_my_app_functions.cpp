/*
 * Keeps one flag per player, set when they say they rated the game, and combines it with the
 * title's list of match counts to decide whether to ask. UserRatedTheApp writes the flag through
 * PlayerState, and ShouldAsk reads it back from the same section.
 */
#include "server/profile/rate_my_app_functions.h"

#include "server/common/server_function.h"
#include "server/player/player_state.h"

namespace zq {

void RateMyAppFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::ServerRequest, Server::ServerResponse>(
      backend, "UserRatedTheApp", &RateMyAppFunctions::UserRatedTheApp);
}

ServerReply<Server::ServerResponse> RateMyAppFunctions::UserRatedTheApp(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  using Reply = ServerReply<Server::ServerResponse>;
  // Save takes the whole player state beside the sections, so the state is loaded first and handed
  // back unchanged.
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return Reply::Refuse(loaded.code, loaded.reason);
  }
  const nlohmann::json sections = {{kSection, {{"rated", true}}}};
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state, sections);
      !saved.Ok()) {
    return Reply::Refuse(saved.code, saved.reason);
  }
  return Server::ServerResponse();
}

bool RateMyAppFunctions::ShouldAsk(const sdk::backend::CloudScriptContext& call,
                                   int32_t matchesPlayed) {
  const sdk::backend::Json& title = call.backend.Title();
  const auto rule = title.find(kSection);
  if (rule == title.end() || !rule->is_object()) return false;
  const auto after = rule->find("askAfterMatches");
  if (after == rule->end() || !after->is_array()) return false;
  bool due = false;
  for (const auto& count : *after) {
    // Only an exact count is due: with [51, 60], match 51 asks and match 52 does not. Entries that
    // are not integers are skipped.
    if (count.is_number_integer() && count.get<int64_t>() == matchesPlayed) due = true;
  }
  // Leaving here spares the player store a read after matches that are not on the list.
  if (!due) return false;
  nlohmann::json section;
  // When the flag cannot be read the answer is no, so a player who may have rated is not asked
  // again.
  if (!PlayerState::LoadServerSection(call.backend, call.playFabId, kSection, section).Ok()) {
    return false;
  }
  return !(section.is_object() && section.value("rated", false));
}

}  // namespace zq
