// Listener: one subscription of a reaction to one telemetry event class; ListenerBuilder makes
// one. Analytics services subscribe each reaction like this:
//
//   observer->Subscribe(zq::ListenerBuilder()
//                           .ForEvent<zq::LoginTelemetryEvent>()
//                           .WithReaction(loginReaction)
//                           .Build());
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>

#include "frame/telemetry/base_reaction.h"

namespace zq {

class Listener {
 public:
  Listener(std::shared_ptr<BaseReaction> reaction, std::type_index key)
      : Reaction(std::move(reaction)), Key(key) {}

  std::shared_ptr<BaseReaction> Reaction;
  // The exact event class the reaction receives.
  std::type_index Key;
};

class ListenerBuilder {
 public:
  template <class T>
  ListenerBuilder& ForEvent() {
    static_assert(std::is_base_of_v<BaseTelemetryEvent, T>, "T must be a telemetry event");
    _event = std::type_index(typeid(T));
    return *this;
  }
  ListenerBuilder& WithReaction(std::shared_ptr<BaseReaction> reaction) {
    _reaction = std::move(reaction);
    return *this;
  }
  // A builder without an event class or a reaction is a programming error.
  Listener Build() const {
    if (!_event || !_reaction)
      throw std::logic_error("ListenerBuilder needs ForEvent and WithReaction");
    return Listener(_reaction, *_event);
  }

 private:
  std::shared_ptr<BaseReaction> _reaction;
  std::optional<std::type_index> _event;
};

}  // namespace zq
