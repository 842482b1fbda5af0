// Factory objects a consumer asks the container for when it needs to make objects of its own,
// with run-time arguments.
//
//   c.BindFactory<IWaiter, BundlePath, engine::Transform*>().FromMethod(
//       [](di::Container& c, BundlePath path, engine::Transform* parent) {
//         return std::make_shared<Waiter>(c.Resolve<IPool>(), path, parent);
//       });
//   ...
//   auto factory = c.Resolve<di::Factory<IWaiter, BundlePath, engine::Transform*>>();
//   std::shared_ptr<IWaiter> waiter = factory->Create(path, parent);
//
// A factory class with behaviour of its own (a pooled factory, say) derives from
// di::Factory<T, Args...>, overrides Create and is bound with BindFactory<...>().FromFactory<F>().
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/di/errors.h"

namespace di {

template <class T, class... Args>
class Factory {
 public:
  using Product = T;
  using Method = std::function<std::shared_ptr<T>(Args...)>;

  // For derived factories that override Create.
  Factory() = default;
  explicit Factory(Method method) : method_(std::move(method)) {}
  virtual ~Factory() = default;

  Factory(const Factory&) = delete;
  Factory& operator=(const Factory&) = delete;

  // Makes a new object through the binding's method.
  virtual std::shared_ptr<T> Create(Args... args) {
    if (!method_) throw BindingError("Factory has no method to create with");
    return method_(std::forward<Args>(args)...);
  }

 private:
  Method method_;
};

}  // namespace di
