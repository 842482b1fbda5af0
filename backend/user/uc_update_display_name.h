// UC_UpdateDisplayName: sets the player's display name. A pooled use case: UpdateDisplayName asks
// the user-data repository to set the name and returns a promise fulfilled with the name the
// backend stored, or failed with the repository's ZqError: code NameNotAvailable when the
// backend refuses the name as taken, PlayFabAPICallError for any other refusal, with the
// backend's message as details. The use case goes back to the pool 0.1 s after the promise
// settles.
//
//   ObjectPool::Get<UC_UpdateDisplayName>()->UpdateDisplayName("Zico10")
//       .OnSuccess([](const std::string& stored) { ... });
#pragma once

#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_UpdateDisplayName final : public PoolableClass {
 public:
  Promise<std::string>& UpdateDisplayName(std::string name);

 private:
  void OnRecycled() override;

  Promise<std::string> updateDisplayNamePromise_;
};

}  // namespace zq
