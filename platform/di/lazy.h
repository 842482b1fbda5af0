// A reference to a service that is resolved the first time it is used, then kept. Breaks
// construction-order problems (a presenter that needs a view built later) without resolving
// at every call.
//
//   di::Lazy<IShowAlbumOutput> output(container);
//   ...
//   output->ShowAlbum(album);   // resolves here, once
//
// Not for services that change between calls (a pool or locator binding): resolve those each
// time. Using a Lazy whose container is gone throws di::Error.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/di/container.h"

namespace di {

template <class T>
class Lazy {
 public:
  explicit Lazy(Container& container) : container_(&container), life_(container.LifeToken()) {}
  Lazy(Container& container, std::string id)
      : container_(&container), life_(container.LifeToken()), id_(std::move(id)) {}

  // The instance, resolved on the first call (throws MissingBindingError when unbound).
  const std::shared_ptr<T>& Value() {
    if (!value_) {
      if (life_.expired()) throw Error("Lazy " + TypeName<T>() + " used after its container died");
      value_ = id_ ? container_->ResolveId<T>(*id_) : container_->Resolve<T>();
    }
    return value_;
  }
  bool IsValueCreated() const { return value_ != nullptr; }

  T* operator->() { return Value().get(); }
  T& operator*() { return *Value(); }

 private:
  Container* container_;
  std::weak_ptr<void> life_;
  std::optional<std::string> id_;
  std::shared_ptr<T> value_;
};

}  // namespace di
