// Tutorial chapters, the profile language, claim completion and backend analytics events.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "records/record.h"
#include "records/server_base.h"
#include "records/shared_values.h"

namespace zq::Server {

// A tutorial chapter still to play.
struct ITutorial {
  std::string id;
  ZQ_RECORD(ITutorial, ZQ_FIELD(id))
};

struct Tutorials {
  // Empty until filled, which lists no chapter.
  std::vector<ITutorial> tutorials;
  ZQ_RECORD(Tutorials, ZQ_FIELD(tutorials))
};

struct CompleteTutorialChapterRequest : ServerRequest {
  std::string chapterId;
  ZQ_RECORD_DERIVED(CompleteTutorialChapterRequest, ServerRequest, ZQ_FIELD(chapterId))
};

// The answer to a completed chapter brings a PlayerInitialized along with what ServerResponse
// holds.
struct CompleteTutorialChapterResponse : ServerResponse {
  PlayerInitialized playerInitialized;
  ZQ_RECORD_DERIVED(CompleteTutorialChapterResponse, ServerResponse, ZQ_FIELD(playerInitialized))
};

struct SetProfileLanguageRequest : ServerRequest {
  std::string Language;  // the profile language code
  // The member's capital L is part of the name given to ZQ_FIELD, so a rename here changes the
  // record's field as well.
  ZQ_RECORD_DERIVED(SetProfileLanguageRequest, ServerRequest, ZQ_FIELD(Language))
};

struct SetProfileLanguageResponse : ServerResponse {
  // No fields of its own, so the record is just its ServerResponse part.
  ZQ_RECORD_DERIVED(SetProfileLanguageResponse, ServerResponse)
};

// Reports single claims as a list, so several can go in one request.
struct ClaimsCompletedRequest : ServerRequest {
  std::vector<Claim> claimsCompleted;
  ZQ_RECORD_DERIVED(ClaimsCompletedRequest, ServerRequest, ZQ_FIELD(claimsCompleted))
};

struct ClaimsCompletedResponse : ServerResponse {
  ZQ_RECORD_DERIVED(ClaimsCompletedResponse, ServerResponse)
};

// Unlike ClaimsCompletedRequest, this carries exactly one ClaimGroup rather than a list of claims.
struct ClaimGroupCompletedRequest : ServerRequest {
  ClaimGroup claimGroup;
  ZQ_RECORD_DERIVED(ClaimGroupCompletedRequest, ServerRequest, ZQ_FIELD(claimGroup))
};

struct ClaimGroupCompletedResponse : ServerResponse {
  ZQ_RECORD_DERIVED(ClaimGroupCompletedResponse, ServerResponse)
};

// SendAnalyticsEvent: the event's name and its text values, fixed at construction.
struct SendAnalyticEventRequest : ServerRequest {
  std::string eventName;
  std::map<std::string, std::string> data;

  // Leaves name and values empty, so that a record can be created first and filled afterwards.
  SendAnalyticEventRequest() = default;
  // Explicit, so a plain string never turns into a request unnoticed; data stays empty.
  explicit SendAnalyticEventRequest(std::string name) : eventName(std::move(name)) {}
  // Both arguments are taken by value and moved on, so a caller passing temporaries pays for no
  // copy.
  SendAnalyticEventRequest(std::string name, std::map<std::string, std::string> values)
      : eventName(std::move(name)), data(std::move(values)) {}

  ZQ_RECORD_DERIVED(SendAnalyticEventRequest, ServerRequest, ZQ_FIELD(eventName), ZQ_FIELD(data))
};

}  // namespace zq::Server
