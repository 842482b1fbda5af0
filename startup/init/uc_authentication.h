// UC_Authentication: the start-up's backend login. A pooled use case taken for one login: Login
// logs in through the user-data repository (a forced login is the developers' e-mail login,
// otherwise the device login), dispatches LoginTelemetryEvent with the backend player id, and
// names a new player: it shuffles the built-in nicknames (PlayerNameDatabase), takes the first,
// cut to 25 characters, and sets it through UC_UpdateDisplayName. A name the backend refuses as
// taken is followed by a newly shuffled one, at most kMaxNameAttempts names in all; past the
// last the fatal error handler takes over (its popup restarts the game) and the promise stays
// pending, so the start-up goes no further. Any other naming failure, and a failed login, fail
// the promise. The use case goes back to the pool 0.1 s after its promise settles.
//
//   ObjectPool::Get<UC_Authentication>()->Login(false, "", "", "")
//       .OnSuccess([] { ... }).OnFail([](const ZqError& e) { ... });
#pragma once

#include <functional>
#include <string>

#include "frame/errors/zq_error.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_Authentication final : public PoolableClass {
 public:
  // Names tried for a new player before the naming is given up as fatal.
  static constexpr int kMaxNameAttempts = 10;
  // Longer names are cut to this many characters.
  static constexpr size_t kMaxNameLength = 25;

  using FatalErrorHandler = std::function<void(const ZqError&)>;

  Promise<>& Login(bool forcedLogin, std::string email, std::string password,
                   std::string displayName);

  // Replaces the fatal error handler (GeneralUtils::DefaultFatalErrorHandler) for this lending;
  // tests watch it instead of restarting.
  void SetFatalErrorHandler(FatalErrorHandler handler) { fatalErrorHandler_ = std::move(handler); }

  // The first kMaxNameLength characters of `name` (code points, never a broken sequence).
  static std::string CutName(const std::string& name);

 private:
  void OnRecycled() override;
  void NamePlayer(uint64_t generation);

  Promise<> _changeNamePromise;
  int nameAttempts_ = 0;
  FatalErrorHandler fatalErrorHandler_;
};

}  // namespace zq
