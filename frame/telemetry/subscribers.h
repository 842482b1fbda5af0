// Subscribers<T>: listener lists by key, in subscription order. Get of a key never added gives
// one shared empty list.
#pragma once

#include <map>
#include <vector>

#include "frame/telemetry/listener.h"

namespace zq {

template <class T>
class Subscribers {
 public:
  // Appends to the key's list, creating it on the first use of the key.
  void Add(const T& key, Listener newListener) {
    _subscribers[key].push_back(std::move(newListener));
  }

  const std::vector<Listener>& Get(const T& key) const {
    auto it = _subscribers.find(key);
    return it != _subscribers.end() ? it->second : _emptyList;
  }

 private:
  std::map<T, std::vector<Listener>> _subscribers;
  const std::vector<Listener> _emptyList;
};

}  // namespace zq
