// The consent commands of the consent platform: the general and the application's consents in a
// language, the guest's answers to each set, and posting the guest's answers. The reads answer
// bare JSON arrays; every element must carry its consent id and a readable date, or the whole
// reply is an error.
//
// FilterConsentsNotAcceptedCommand and MergeConsentsCommand are local: they work on lists the
// reads gave and emit no telemetry.
#pragma once

#include <vector>

#include "account/plx/async_command.h"
#include "account/plx/plx_records.h"
#include "account/plx/telemetry_helper.h"

namespace zq {

#define ZQ_PLX_WEB_COMMAND(Name, Request, Response)                                    \
  class Name final : public plx::AsyncCommand<Request, Response> {                     \
   public:                                                                             \
    Name(SuccessCallback onSuccess, ErrorCallback onError)                             \
        : AsyncCommand(std::move(onSuccess), std::move(onError)), telemetry_(#Name) {} \
    void Execute(const Request& request) override;                                     \
                                                                                       \
   private:                                                                            \
    TelemetryHelper telemetry_;                                                        \
  };

ZQ_PLX_WEB_COMMAND(GetGeneralConsentsCommand, GetGeneralConsentsRequest, GetGeneralConsentsResponse)
ZQ_PLX_WEB_COMMAND(GetAppConsentsCommand, GetAppConsentsRequest, GetAppConsentsResponse)
ZQ_PLX_WEB_COMMAND(GetUserGeneralConsentsStateCommand, GetUserGeneralConsentsStateRequest,
                   GetUserGeneralConsentsStateResponse)
ZQ_PLX_WEB_COMMAND(GetUserAppConsentsStateCommand, GetUserAppConsentsStateRequest,
                   GetUserAppConsentsStateResponse)
ZQ_PLX_WEB_COMMAND(SetUserConsentStateCommand, SetUserConsentStateRequest,
                   SetUserConsentStateResponse)

#undef ZQ_PLX_WEB_COMMAND

struct FilterConsentsNotAcceptedRequest {
  std::vector<std::shared_ptr<Consent>> Consents;
  std::vector<ConsentState> ConsentsState;
  std::string ToString() const;
};
struct FilterConsentsNotAcceptedResponse {
  zq::Consents Consents;
};

// Keeps, in order, each consent that no answer of the same id dates at or after the consent's
// last change; the answer's value is not looked at.
class FilterConsentsNotAcceptedCommand final
    : public plx::Command<FilterConsentsNotAcceptedRequest, FilterConsentsNotAcceptedResponse> {
 public:
  FilterConsentsNotAcceptedResponse Execute(
      const FilterConsentsNotAcceptedRequest& request) override;
};

using MergeConsentsCommandRequest = FilterConsentsNotAcceptedRequest;
struct MergeConsentsCommandResponse {
  zq::Consents Consents;
};

// The same consents in the same order, each set to the first answer of its id when there is one
// (on the shared objects themselves).
class MergeConsentsCommand final
    : public plx::Command<MergeConsentsCommandRequest, MergeConsentsCommandResponse> {
 public:
  MergeConsentsCommandResponse Execute(const MergeConsentsCommandRequest& request) override;
};

}  // namespace zq
