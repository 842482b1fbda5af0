// Net_Base: base of the pooled network callers. The pooled backend request models a caller
// takes during a call are registered with it and go back to the pool when the caller does.
#pragma once

#include <memory>
#include <vector>

#include "frame/pool/poolable_class.h"

namespace zq {

class Net_Base : public PoolableClass {
 protected:
  template <class T>
  void RegisterRequest(const std::shared_ptr<T>& request) {
    _requests.push_back(request);
  }

  // Recycles every registered request model, in order. Subclasses call it from theirs.
  void OnRecycled() override {
    std::vector<std::shared_ptr<IPoolableObject>> requests;
    requests.swap(_requests);
    for (const auto& request : requests) request->ForceRecycle();
  }

  size_t RegisteredRequestCount() const { return _requests.size(); }

 private:
  std::vector<std::shared_ptr<IPoolableObject>> _requests;
};

}  // namespace zq
