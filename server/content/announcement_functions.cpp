/*
 * Moves one announcement from the player's unread lists to the read list. The handler works on a
 * loaded copy of the state, and only the final save makes the move lasting. The unread lists are
 * searched in turn, and the first entry with the requested id settles the answer, be it the move
 * or a refusal.
 */
#include "server/content/announcement_functions.h"

#include <algorithm>
#include <vector>

#include "server/common/server_function.h"
#include "server/player/player_state.h"

namespace zq {

void AnnouncementFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::MarkAnnouncementAsReadRequest,
                           Server::MarkAnnouncementAsReadResponse>(
      backend, "MarkAnnouncementAsRead", &AnnouncementFunctions::MarkAnnouncementAsRead);
}

ServerReply<Server::MarkAnnouncementAsReadResponse> AnnouncementFunctions::MarkAnnouncementAsRead(
    const sdk::backend::CloudScriptContext& call,
    const Server::MarkAnnouncementAsReadRequest& request) {
  using Reply = ServerReply<Server::MarkAnnouncementAsReadResponse>;
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return Reply::Refuse(loaded.code, loaded.reason);
  }
  Server::AnnouncementsData& announcements = state.announcements;
  // Pointers to the lists are walked, not copies, so the erase below acts on the state that is
  // saved. forceShow comes first and wins if an id were in both.
  for (std::vector<Server::AnnouncementState>* list :
       {&announcements.notRead.forceShow, &announcements.notRead.onDemand}) {
    auto found = std::find_if(list->begin(), list->end(), [&](const Server::AnnouncementState& a) {
      return a.id == request.AnnouncementId;
    });
    if (found == list->end()) continue;
    if (found->isRead || !found->canBeMarkedAsRead) {
      return Reply::Refuse(Server::EErrorCodes::INVALID_INPUT,
                           "The announcement cannot be marked as read");
    }
    // The copy must be taken before the erase, which invalidates `found`; it then serves both the
    // read list and the reply.
    Server::AnnouncementState read = *found;
    read.isRead = true;
    list->erase(found);
    announcements.read.push_back(read);
    if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
        !saved.Ok()) {
      return Reply::Refuse(saved.code, saved.reason);
    }
    Server::MarkAnnouncementAsReadResponse reply;
    reply.announcementState = read;
    return reply;
  }
  return Reply::Refuse(Server::EErrorCodes::INVALID_INPUT,
                       "No unread announcement of this player has that id");
}

}  // namespace zq
