// engine::Object: the common base of game objects and components.
//
// An object carries an instance id (unique for the process) and an alive token. The token is
// what engine::Ref<T> watches: it dies with the object, so a Ref reads null afterwards without
// touching freed memory. Objects are neither copyable nor movable; they live in the engine's
// object store (scene hierarchies and templates) and everyone else holds Refs.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int64_t InstanceId() const { return id_; }

  // Expires when the object is freed. Only engine::Ref needs this.
  std::weak_ptr<const void> AliveToken() const { return token_; }

 protected:
  Object();

 private:
  std::shared_ptr<const int> token_;
  int64_t id_;
};

}  // namespace engine
