// ServerUnitToUnitParser: one owned card from a server unit record, built on its catalog card.
//
// Asks the data source's catalog for the record (a one-record list) and calls onCompleted with
// the unit; a record without catalog id completes with nullptr. A catalog failure goes to the
// failure handler: the one given, else the installed default (the app installs its fatal error
// handler; until then the error is logged).
//
//   ServerUnitToUnitParser parser(source);
//   parser.Parse(record, [](std::shared_ptr<Unit> unit) { ... });
#pragma once

#include <functional>
#include <memory>

#include "frame/errors/zq_error.h"
#include "match/engine/gameplay/i_match_data_source.h"
#include "records/shared_values.h"

namespace zq {

class IServerUnitToUnitParser {
 public:
  using OnCompleted = std::function<void(std::shared_ptr<Unit> unit)>;
  using OnFailed = std::function<void(const ZqError& error)>;

  virtual ~IServerUnitToUnitParser() = default;
  virtual void Parse(const Server::Unit& serverUnit, OnCompleted onCompleted,
                     OnFailed onFailed = nullptr) = 0;
};

class ServerUnitToUnitParser final : public IServerUnitToUnitParser {
 public:
  explicit ServerUnitToUnitParser(std::shared_ptr<IMatchDataSource> source)
      : source_(std::move(source)) {}

  // Where catalog failures go when Parse is given no handler.
  static void SetDefaultFailureHandler(OnFailed handler);

  void Parse(const Server::Unit& serverUnit, OnCompleted onCompleted,
             OnFailed onFailed = nullptr) override;

 private:
  std::shared_ptr<IMatchDataSource> source_;
};

}  // namespace zq
