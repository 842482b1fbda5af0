// The tutorial's function, "CompleteTutorialChapter": takes a chapter out of the player's pending
// chapters (kept in `PlayerState`, sent in the initial data) and, when the last one goes, marks
// the player initialised; the reply carries the player's `playerInitialized` record.
//
// The chapters the title knows are those of its starting pending list (title.json,
// initialData.pendingTutorials). A known chapter that is no longer pending answers success and
// changes nothing: the client completes a chapter twice when the chapter saves itself before its
// end. An empty or unknown id is refused with INVALID_INPUT and the stored state stays as it was.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/tutorial_records.h"
#include "server/common/server_reply.h"

namespace zq {

class TutorialFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::CompleteTutorialChapterResponse> CompleteTutorialChapter(
      const sdk::backend::CloudScriptContext& call,
      const Server::CompleteTutorialChapterRequest& request);
};

}  // namespace zq
