// MappedReaction<TMapper>: the reaction of one telemetry event for one back end. It overrides
// only the Accept overload of its mapper's event: it maps the event and hands the result to its
// sink (the back end's send call); an event the mapper cannot map is dropped there.
// Subscribe builds the listener and subscribes it, which is all a reporting service does per
// event:
//
//   Subscribe<LoginMapper>(*observer, [this](const AppsFlyerEventData& e) { Track(e); });
//
// The sink runs inside the dispatch call, on the main thread; it attaches nothing to what it
// sends and shows nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "frame/telemetry/base_reaction.h"
#include "frame/telemetry/listener.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

template <class TMapper>
class MappedReaction final : public BaseReaction {
 public:
  using Event = typename TMapper::Event;
  using Output = typename TMapper::Output;
  using Sink = std::function<void(const Output&)>;

  MappedReaction(std::shared_ptr<const TMapper> mapper, Sink sink)
      : _mapper(std::move(mapper)), _sink(std::move(sink)) {}

  using BaseReaction::Accept;
  void Accept(const Event& telemetryEvent) override {
    if (!_mapper || !_sink) return;
    std::optional<Output> mapped = _mapper->Map(telemetryEvent);
    if (mapped) _sink(*mapped);
  }

 private:
  std::shared_ptr<const TMapper> _mapper;
  Sink _sink;
};

// Subscribes a new reaction of a new TMapper (built from `mapperArgs`) to TMapper's event.
template <class TMapper, class... MapperArgs>
void SubscribeMapped(ITelemetryObserver& observer, typename MappedReaction<TMapper>::Sink sink,
                     MapperArgs&&... mapperArgs) {
  auto mapper = std::make_shared<const TMapper>(std::forward<MapperArgs>(mapperArgs)...);
  auto reaction = std::make_shared<MappedReaction<TMapper>>(std::move(mapper), std::move(sink));
  observer.Subscribe(ListenerBuilder()
                         .ForEvent<typename TMapper::Event>()
                         .WithReaction(std::move(reaction))
                         .Build());
}

}  // namespace zq
