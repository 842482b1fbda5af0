// IUniqueInstance: a single instance kept by UniqueInstanceLocator. Its Clear() is the
// instance's own reset, run when the unique instances are cleared (on every restart).
#pragma once

namespace zq {

class IUniqueInstance {
 public:
  virtual ~IUniqueInstance() = default;
  virtual void Clear() = 0;
};

}  // namespace zq
