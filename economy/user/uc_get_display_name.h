// UC_GetDisplayName: answers the player's display name as the user data holds it, at once. A
// pooled use case (IUC_GetDisplayName for the screens that take it from their container); it
// goes back to the pool 0.1 s after the promise settles.
//
//   ObjectPool::Get<UC_GetDisplayName>()->GetDisplayName().OnSuccess(
//       [](const std::string& name) { ... });
#pragma once

#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class IUC_GetDisplayName {
 public:
  virtual ~IUC_GetDisplayName() = default;
  virtual Promise<std::string>& GetDisplayName() = 0;
};

class UC_GetDisplayName final : public PoolableClass, public IUC_GetDisplayName {
 public:
  Promise<std::string>& GetDisplayName() override;

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<std::string> promise_;
};

}  // namespace zq
