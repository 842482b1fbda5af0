// ReportingService: the base of the analytics reporters. A reporter subscribes all its
// reactions in its constructor, through Subscribe (a mapper and the reporter's send call) or
// SubscribeReaction (a reaction of its own), and nothing ever unsubscribes them. It keeps the
// count of its subscriptions.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "analytics/reporting/mapped_reaction.h"
#include "frame/logging/logger_util.h"

namespace zq {

class ReportingService {
 public:
  virtual ~ReportingService() = default;
  ReportingService(const ReportingService&) = delete;
  ReportingService& operator=(const ReportingService&) = delete;

  size_t Subscriptions() const { return subscriptions_; }

 protected:
  explicit ReportingService(std::shared_ptr<ITelemetryObserver> observer)
      : observer_(std::move(observer)) {}

  template <class TMapper, class... MapperArgs>
  void Subscribe(typename MappedReaction<TMapper>::Sink sink, MapperArgs&&... mapperArgs) {
    if (!observer_) return;
    SubscribeMapped<TMapper>(*observer_, std::move(sink), std::forward<MapperArgs>(mapperArgs)...);
    ++subscriptions_;
  }

  // The start line: "Started <name> (<n> events<detail>)".
  void Started(const std::string& name, const std::string& detail = "") const {
    LoggerUtil::Log(LoggerTags::Analytics, "Started {0} ({1} events{2})", name, subscriptions_,
                    detail);
  }

  template <class TEvent>
  void SubscribeReaction(std::shared_ptr<BaseReaction> reaction) {
    if (!observer_) return;
    observer_->Subscribe(
        ListenerBuilder().ForEvent<TEvent>().WithReaction(std::move(reaction)).Build());
    ++subscriptions_;
  }

 private:
  std::shared_ptr<ITelemetryObserver> observer_;
  size_t subscriptions_ = 0;
};

}  // namespace zq
