/*
 * Keeps each player's state as one JSON object under a single key, holding the player's sections
 * beside sections that belong to the server. Load starts from a copy of the title's starting state
 * and lays the stored player sections over it, so everything else in the state comes from the
 * title each time. Save reads the stored object again, replaces the player's sections, merges in
 * any server sections it was handed and writes the whole text back. LoadServerSection fetches one
 * section of the server's. The section names in the macro below drive both reading and writing.
 */
#include "server/player/player_state.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/json/json_writer.h"
#include "base/json/raw_json.h"
#include "base/json/text_reader.h"
#include "records/record.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

PlayerState::Outcome Refusal(EErrorCodes code, std::string reason) {
  return {code, std::move(reason)};
}

// Separates the two owners of the stored object: names listed here are written from the records,
// and all others are the server's.
bool IsPlayerSection(std::string_view name) {
  for (const char* section : PlayerState::kPlayerSections) {
    if (name == section) return true;
  }
  return false;
}

// The stored object, section by section as its text; empty when the player has none yet.
using StoredObject = std::map<std::string, base::json::RawJson>;

// A player with nothing stored gives an empty object and an Ok outcome; only a failed read or text
// that is not an object is a refusal. Values stay as raw text, so sections that are merely carried
// over are not parsed into records and written anew.
PlayerState::Outcome ReadStoredObject(sdk::backend::LocalBackend& backend,
                                      const std::string& playerId, StoredObject& stored) {
  stored.clear();
  std::string text;
  switch (backend.Store().ReadData(playerId, PlayerState::kKey, text)) {
    case sdk::backend::LocalPlayerStore::DataOutcome::Failed:
      return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                     "Player state: " + backend.Store().LastError());
    case sdk::backend::LocalPlayerStore::DataOutcome::Absent:
      return {};
    case sdk::backend::LocalPlayerStore::DataOutcome::Found:
      break;
  }
  if (base::json::JsonStatus read = base::json::ReadJsonText(text, stored); !read) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                   "Player state: not a JSON object (" + read.ToString() + ")");
  }
  return {};
}

// The title's starting state, read from title.json's text once per backend.
struct StartingState {
  // Kept beside the state so that a title that cannot be read is remembered as refused, instead of
  // being parsed again on each call.
  PlayerState::Outcome refused;
  Server::GetInitialDataResponse state;
};

// What the text reader takes from title.json: its starting state only.
struct TitleStart {
  // Optional, so that a title without the member can be told from one whose starting state is
  // present but empty.
  std::optional<Server::GetInitialDataResponse> initialData;
  ZQ_RECORD(TitleStart, ZQ_FIELD(initialData))
};

StartingState ReadStartingState(const sdk::backend::LocalBackend& backend) {
  StartingState read;
  TitleStart text;
  if (Server::ParseResult parsed = Server::FromJsonText(backend.TitleText(), text); !parsed) {
    read.refused = Refusal(EErrorCodes::INVALID_TITLE_DATA, "Title data: " + parsed.ToString());
    return read;
  }
  if (!text.initialData) {
    read.refused = Refusal(EErrorCodes::INVALID_TITLE_DATA,
                           "Title data: initialData is missing or not an object");
    return read;
  }
  read.state = std::move(*text.initialData);
  return read;
}

// The player's sections as stored: each one present replaces the starting one whole.
// clang-format off
#define ZQ_PLAYER_SECTIONS(X)                                                                   \
  X(inventory) X(currencies) X(playerLineUps) X(matchInfo) X(matchStatistics)                  \
  X(resumeRewardInfo) X(userProgression) X(timedRewards) X(toursState) X(unlocks)              \
  X(playerInitialized) X(pendingClaims) X(pendingTutorials) X(energyRefillState)               \
  X(storePackState) X(leagues) X(albumData) X(announcements) X(usedReceipts)
// clang-format on
#define ZQ_SECTION_MEMBER(name) std::optional<decltype(Server::GetInitialDataResponse::name)> name;
// Moves the value out, so the stored sections are used up once applied. A section that was not
// stored leaves the title's value in place.
#define ZQ_SECTION_APPLY(name) \
  if (stored.name) state.name = std::move(*stored.name);

// The types are taken from the state record itself, so a member that changes type there changes
// here too. The field list has to name the same sections as the macro.
struct StoredSections {
  ZQ_PLAYER_SECTIONS(ZQ_SECTION_MEMBER)
  ZQ_RECORD(StoredSections, ZQ_FIELD(inventory), ZQ_FIELD(currencies), ZQ_FIELD(playerLineUps),
            ZQ_FIELD(matchInfo), ZQ_FIELD(matchStatistics), ZQ_FIELD(resumeRewardInfo),
            ZQ_FIELD(userProgression), ZQ_FIELD(timedRewards), ZQ_FIELD(toursState),
            ZQ_FIELD(unlocks), ZQ_FIELD(playerInitialized), ZQ_FIELD(pendingClaims),
            ZQ_FIELD(pendingTutorials), ZQ_FIELD(energyRefillState), ZQ_FIELD(storePackState),
            ZQ_FIELD(leagues), ZQ_FIELD(albumData), ZQ_FIELD(announcements), ZQ_FIELD(usedReceipts))
};

// Replacement is by whole section: a stored `currencies` list drops the title's list entirely,
// with no merging of entries.
void ApplySections(StoredSections& stored, Server::GetInitialDataResponse& state) {
  ZQ_PLAYER_SECTIONS(ZQ_SECTION_APPLY)
}

// Each player section of `state` written as its text into `object`.
#define ZQ_SECTION_WRITE(name) object[#name] = SectionText(state.name);

// The using declaration puts the base writers beside those found through the value's own
// namespace, so one template serves plain values and records.
template <class T>
base::json::RawJson SectionText(const T& value) {
  using base::json::WriteJsonText;
  std::string text;
  WriteJsonText(text, value);
  return base::json::RawJson(std::move(text));
}

// The key is the member's name turned into text, so renaming a member would orphan the section
// already stored for existing players.
void WriteSections(const Server::GetInitialDataResponse& state, StoredObject& object) {
  ZQ_PLAYER_SECTIONS(ZQ_SECTION_WRITE)
}

#undef ZQ_SECTION_WRITE

#undef ZQ_SECTION_APPLY
#undef ZQ_SECTION_MEMBER
#undef ZQ_PLAYER_SECTIONS

// Save removes each listed section before writing, so one that is listed but absent from the macro
// would be lost at the next save. Only the count is compared; the names still have to be matched
// by hand.
static_assert(PlayerState::kPlayerSections.size() == 19,
              "each player section is read back by ZQ_PLAYER_SECTIONS");

}  // namespace

// Returns null exactly when `refused` holds a refusal. The pointer leads into the value the
// backend keeps for all players, so callers copy it before changing anything.
const Server::GetInitialDataResponse* PlayerState::Starting(sdk::backend::LocalBackend& backend,
                                                            Outcome& refused) {
  const StartingState& starting =
      backend.TitleDerived<StartingState>([&] { return ReadStartingState(backend); });
  refused = starting.refused;
  return refused.Ok() ? &starting.state : nullptr;
}

PlayerState::Outcome PlayerState::Load(sdk::backend::LocalBackend& backend,
                                       const std::string& playerId,
                                       Server::GetInitialDataResponse& state) {
  Outcome refused;
  const Server::GetInitialDataResponse* starting = Starting(backend, refused);
  if (!starting) return refused;
  // `state` is overwritten before the stored data is read, so after a later refusal it holds
  // starting values that are not the player's.
  state = *starting;

  std::string stored;
  switch (backend.Store().ReadData(playerId, kKey, stored)) {
    case sdk::backend::LocalPlayerStore::DataOutcome::Failed:
      return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                     "Player state: " + backend.Store().LastError());
    case sdk::backend::LocalPlayerStore::DataOutcome::Absent:
      // A new player: the starting state becomes the player's own. Where the backend starts
      // players past the tutorial they get neither its chapters nor the first match's box,
      // which the tutorial opens.
      if (!backend.NewPlayersPlayTutorial()) {
        state.pendingTutorials.tutorials.clear();
        state.playerInitialized.shouldPlayFirstMatch = false;
      }
      // Loading a new player therefore writes. From then on the player's sections come from the
      // store, and later changes to the title's starting values for them no longer reach this
      // player.
      return Save(backend, playerId, state);
    case sdk::backend::LocalPlayerStore::DataOutcome::Found:
      break;
  }
  // Read straight from the stored text: the server's own sections are passed over.
  StoredSections own;
  // Refused rather than replaced by the starting state, since the next save would then overwrite
  // the player's progress.
  if (Server::ParseResult read = Server::FromJsonText(stored, own); !read) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA, "Player state: " + read.ToString());
  }
  ApplySections(own, state);
  return {};
}

PlayerState::Outcome PlayerState::Save(sdk::backend::LocalBackend& backend,
                                       const std::string& playerId,
                                       const Server::GetInitialDataResponse& state) {
  // An empty object replaces no server section, so they all stay as stored.
  return Save(backend, playerId, state, nlohmann::json::object());
}

PlayerState::Outcome PlayerState::Save(sdk::backend::LocalBackend& backend,
                                       const std::string& playerId,
                                       const Server::GetInitialDataResponse& state,
                                       const nlohmann::json& serverSections) {
  // The server's own sections stay as stored unless this write replaces them; the player's are
  // written from the records. Keys go out in sorted order, as they always have.
  StoredObject object;
  // A stored object that cannot be read stops the save, so it is not overwritten and its server
  // sections are not lost.
  if (Outcome read = ReadStoredObject(backend, playerId, object); !read.Ok()) return read;
  // Old player sections are taken out first; what remains is the server's and is written back as
  // the same text.
  std::erase_if(object, [](const auto& entry) { return IsPlayerSection(entry.first); });
  if (serverSections.is_object()) {
    for (auto it = serverSections.begin(); it != serverSections.end(); ++it) {
      // A player section cannot be brought in this way; its value comes from `state` alone.
      if (IsPlayerSection(it.key())) continue;
      // Compact output. Invalid UTF-8 is replaced, because the default handling in nlohmann::json
      // would throw from here.
      object[it.key()] = base::json::RawJson(
          it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
  }
  WriteSections(state, object);
  std::string text;
  base::json::WriteJsonText(text, object);
  // The object is written whole, so two saves of one player made from separately loaded states do
  // not merge: the later one decides every player section.
  if (!backend.Store().WriteData(playerId, kKey, text)) {
    return Refusal(EErrorCodes::INVALID_PLAYER_DATA,
                   "Player state not stored: " + backend.Store().LastError());
  }
  return {};
}

PlayerState::Outcome PlayerState::LoadServerSection(sdk::backend::LocalBackend& backend,
                                                    const std::string& playerId,
                                                    const std::string& name,
                                                    nlohmann::json& section) {
  // Null stands for "no such section", so the result is reset first. A section that is absent or
  // stored as null gives an Ok outcome and leaves it null.
  section = nlohmann::json();
  StoredObject object;
  if (Outcome read = ReadStoredObject(backend, playerId, object); !read.Ok()) return read;
  auto found = object.find(name);
  if (found == object.end() || found->second.IsNull()) return {};
  // The text was read as JSON just now; only its own value is made a document.
  section = nlohmann::json::parse(found->second.Text(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a failed parse gives a discarded value; it is turned into null so callers
  // have one empty case to test.
  if (section.is_discarded()) section = nlohmann::json();
  return {};
}

}  // namespace zq
