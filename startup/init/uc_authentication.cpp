/*
 * Logs the player in and reports success only once the account has a display name. Login returns
 * its promise at once; it is settled by the login's answer or, for a player without a name, by
 * NamePlayer, which retries while names are taken. The object is pooled, so each callback carries
 * the generation read in Login and drops its answer if the object no longer serves that call.
 */
#include "startup/init/uc_authentication.h"

#include <memory>

#include "account/names/player_name_database.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/r_user_data.h"
#include "backend/user/uc_update_display_name.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "ui/manager/general_utils.h"

namespace zq {

// Counts UTF-8 characters, not bytes: in "é" (0xC3 0xA9) only 0xC3 counts, as 0xA9 & 0xC0 is 0x80.
std::string UC_Authentication::CutName(const std::string& name) {
  size_t characters = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    // A byte that does not continue a UTF-8 sequence starts a character.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) {
      // Cuts where the first character too many begins, so no sequence is split and a name of
      // exactly kMaxNameLength characters stays whole.
      if (characters == kMaxNameLength) return name.substr(0, i);
      ++characters;
    }
  }
  return name;
}

Promise<>& UC_Authentication::Login(bool forcedLogin, std::string email, std::string password,
                                    std::string displayName) {
  // Registered before the login starts, so even an immediate answer sends the object back to the
  // pool.
  _changeNamePromise.Finally(DelayedRecycle);
  auto self = Self<UC_Authentication>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<R_UserData>()
      ->LogIn(forcedLogin, std::move(email), std::move(password), std::move(displayName))
      .OnSuccess([self, generation] {
        if (!self || !self->IsServing(generation)) return;
        auto user = UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
        // Telemetry is optional: without a dispatcher the login goes on.
        if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
          telemetry->Dispatch(LoginTelemetryEvent(user->PlayfabId));
        }
        // A first start that ended between the login and the naming left a player without a
        // name: it is named now, as a new player would have been.
        if (user->IsNewUser || user->DisplayName.empty()) {
          if (!user->IsNewUser) {
            LoggerUtil::LogWarning(LoggerTags::Server,
                                   "The player {0} has no display name yet: naming it now",
                                   user->PlayfabId);
          }
          self->NamePlayer(generation);
        } else {
          self->_changeNamePromise.Fulfill();
        }
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self && self->IsServing(generation)) self->_changeNamePromise.ReportFail(error);
      });
  return _changeNamePromise;
}

void UC_Authentication::NamePlayer(uint64_t generation) {
  // Counted before the request, so kMaxNameAttempts is the total number of names tried, the first
  // included.
  ++nameAttempts_;
  PlayerNameDatabase::Prepate();
  const std::string name = CutName(PlayerNameDatabase::GetName(0));
  LoggerUtil::Log(LoggerTags::Server, "Naming the player {0} (attempt {1} of {2})", name,
                  nameAttempts_, kMaxNameAttempts);
  auto self = Self<UC_Authentication>();
  ObjectPool::Get<UC_UpdateDisplayName>()
      ->UpdateDisplayName(name)
      .OnSuccess([self, generation](const std::string&) {
        if (self && self->IsServing(generation)) self->_changeNamePromise.Fulfill();
      })
      .OnFail([self, generation](const ZqError& error) {
        if (!self || !self->IsServing(generation)) return;
        // Only a taken name is worth another try; other errors end the login at once.
        if (error.errorCode != ZqErrorCode::NameNotAvailable) {
          self->_changeNamePromise.ReportFail(error);
        } else if (self->nameAttempts_ < kMaxNameAttempts) {
          self->NamePlayer(generation);
        } else {
          LoggerUtil::LogError(LoggerTags::Server,
                               "No free display name after {0} attempts: giving up",
                               kMaxNameAttempts);
          // This path leaves the promise unsettled and hands over to the fatal error handler.
          if (self->fatalErrorHandler_) {
            self->fatalErrorHandler_(error);
          } else {
            GeneralUtils::DefaultFatalErrorHandler(error);
          }
        }
      });
}

// Gives the next user a fresh promise, the full number of attempts and no handler left from the
// previous one.
void UC_Authentication::OnRecycled() {
  _changeNamePromise.Reset();
  nameAttempts_ = 0;
  fatalErrorHandler_ = nullptr;
}

}  // namespace zq
