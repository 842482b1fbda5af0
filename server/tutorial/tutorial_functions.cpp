/*
 * Completes tutorial chapters for the game server. A request passes two input checks, for an empty
 * id and for one the title does not list, before the player's state is loaded into a local copy.
 * That copy is changed and saved only if the chapter is still pending, and the reply is read from
 * it in both cases.
 */
#include "server/tutorial/tutorial_functions.h"

#include <algorithm>

#include "server/common/server_function.h"
#include "server/player/player_state.h"

namespace zq {

namespace {

using Server::EErrorCodes;

// Whether the title's starting pending list names `chapterId`.
bool IsTitleChapter(const sdk::backend::Json& title, const std::string& chapterId) {
  // Each level is checked for presence and kind before the next is opened, so a title without this
  // list knows no chapters.
  const auto starting = title.find("initialData");
  if (starting == title.end() || !starting->is_object()) return false;
  const auto pending = starting->find("pendingTutorials");
  if (pending == starting->end() || !pending->is_object()) return false;
  const auto list = pending->find("tutorials");
  if (list == pending->end() || !list->is_array()) return false;
  // An entry that is not an object, or whose id is not text, is passed over and does not end the
  // search.
  return std::any_of(list->begin(), list->end(), [&](const sdk::backend::Json& entry) {
    if (!entry.is_object()) return false;
    const auto id = entry.find("id");
    return id != entry.end() && id->is_string() && id->get<std::string>() == chapterId;
  });
}

}  // namespace

void TutorialFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::CompleteTutorialChapterRequest,
                           Server::CompleteTutorialChapterResponse>(
      backend, "CompleteTutorialChapter", &TutorialFunctions::CompleteTutorialChapter);
}

ServerReply<Server::CompleteTutorialChapterResponse> TutorialFunctions::CompleteTutorialChapter(
    const sdk::backend::CloudScriptContext& call,
    const Server::CompleteTutorialChapterRequest& request) {
  using Reply = ServerReply<Server::CompleteTutorialChapterResponse>;
  if (request.chapterId.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "chapterId is empty");
  }
  if (!IsTitleChapter(call.backend.Title(), request.chapterId)) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         "not a tutorial chapter of the title: " + request.chapterId);
  }
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return Reply::Refuse(loaded.code, loaded.reason);
  }
  std::vector<Server::ITutorial>& pending = state.pendingTutorials.tutorials;
  const auto found = std::find_if(pending.begin(), pending.end(), [&](const Server::ITutorial& t) {
    return t.id == request.chapterId;
  });
  // Saving happens only in this branch, so a repeated completion writes nothing.
  if (found != pending.end()) {
    pending.erase(found);
    // With two chapters pending, the first completion leaves the flag as it was and the second
    // sets it. It must be set before Save to be stored.
    if (pending.empty()) state.playerInitialized.isInitialized = true;
    if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
        !saved.Ok()) {
      return Reply::Refuse(saved.code, saved.reason);
    }
  }
  Server::CompleteTutorialChapterResponse reply;
  reply.playerInitialized = state.playerInitialized;
  return reply;
}

}  // namespace zq
