// The announcement function, "MarkAnnouncementAsRead": moves one of the calling player's unread
// announcements (forced or on demand) to the read ones, marked read, and answers its new state.
// The id must name an unread announcement this player holds that can be marked: another
// player's, an unknown or an already read one, or one that cannot be marked, is refused with
// INVALID_INPUT and the stored state stays as it was.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/announcement_records.h"
#include "server/common/server_reply.h"

namespace zq {

class AnnouncementFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::MarkAnnouncementAsReadResponse> MarkAnnouncementAsRead(
      const sdk::backend::CloudScriptContext& call,
      const Server::MarkAnnouncementAsReadRequest& request);
};

}  // namespace zq
