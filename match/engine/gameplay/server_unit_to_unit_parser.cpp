/*
 * Turns a single record into a unit by sending the data source a one-element list and unpacking
 * the first result. Errors, including a parser with no source, go through Report, which tries the
 * call's own handler, then the shared default, then the log.
 */
#include "match/engine/gameplay/server_unit_to_unit_parser.h"

#include "match/engine/internal/log.h"

namespace zq {

namespace {

ServerUnitToUnitParser::OnFailed& DefaultFailure() {
  static ServerUnitToUnitParser::OnFailed handler;
  return handler;
}

void Report(const ServerUnitToUnitParser::OnFailed& onFailed, const ZqError& error) {
  if (onFailed) {
    onFailed(error);
  } else if (DefaultFailure()) {
    DefaultFailure()(error);
  } else {
    internal::LogError(internal::LogTag::Items, "ServerUnitToUnitParser :: " + error.ToString());
  }
}

}  // namespace

void ServerUnitToUnitParser::SetDefaultFailureHandler(OnFailed handler) {
  DefaultFailure() = std::move(handler);
}

void ServerUnitToUnitParser::Parse(const Server::Unit& serverUnit, OnCompleted onCompleted,
                                   OnFailed onFailed) {
  if (source_ == nullptr) {
    Report(onFailed, ZqError(ZqErrorCode::Unknown, "No match data source is installed"));
    return;
  }
  auto units = source_->GetUnits({serverUnit});
  auto onUnits = [onCompleted](const IMatchDataSource::Units& list) {
    if (onCompleted) onCompleted(list.empty() ? nullptr : list.front());
  };
  // The default handler is looked up when the failure arrives, so one installed after this
  // callback was made still counts.
  auto onError = [onFailed](const ZqError& error) { Report(onFailed, error); };
  units->OnSuccess(onUnits);
  units->OnFail(onError);
}

}  // namespace zq
