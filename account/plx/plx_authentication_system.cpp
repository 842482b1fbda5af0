/*
 * Runs the guest login as a chain of callbacks: token, saved guest id, advertising id and, for an
 * unknown guest, registration and association. The token reply must come first, because it puts
 * the address and application id into the shared configuration that the later requests read. Login
 * and UpdateUserData each route failures through one handler that hides the waiting screen before
 * telling the caller. Success callbacks that touch the members hold a weak pointer and stop when
 * the system is gone. The guest id, advertising id and token are kept in members as the chain
 * advances, and WebRequest puts the current token into the next request.
 */
#include "account/plx/plx_authentication_system.h"

#include "account/plx/plx_configuration.h"
#include "account/plx/plx_guest_commands.h"
#include "account/plx/plx_local_commands.h"
#include "account/plx/waiting_screen.h"
#include "base/time.h"

namespace zq {
namespace {

// Whole Unix seconds, the unit IsExpired compares in; the division drops the milliseconds, so
// 1,999 ms gives 1.
int64_t NowSeconds() {
  return base::ToUnixMillis(base::UtcNow()) / 1000;
}

}  // namespace

PlxAuthenticationSystem::PlxAuthenticationSystem(
    std::shared_ptr<PlxConfiguration> configuration,
    std::shared_ptr<IWebRequestSystem> webRequestSystem,
    std::shared_ptr<ILocalStorage> localStorage)
    : configuration_(std::move(configuration)),
      webRequestSystem_(std::move(webRequestSystem)),
      localStorage_(std::move(localStorage)) {}

bool PlxAuthenticationSystem::IsExpired(const AccessToken& token, int64_t nowSeconds) {
  if (token.Token.empty()) return true;
  // The comparison is strict and done in 64 bits. With an end of 10,000 the token still counts as
  // valid at 9,000 and as expired from 9,001.
  return nowSeconds > int64_t{token.ExpiresOnTimestamp} - kRenewSecondsBeforeExpiry;
}

// Takes the token as it stands at the moment of the call, so callers store a new token in
// accessToken before they build a request.
PlxWebRequest PlxAuthenticationSystem::WebRequest() const {
  PlxWebRequest request;
  request.Configuration = configuration_;
  request.WebRequestSystem = webRequestSystem_;
  request.Token = accessToken;
  return request;
}

void PlxAuthenticationSystem::Login(Done onSuccess, Failed onError) {
  plx_waiting::Show();
  auto fail = [onError](const std::string& error) {
    plx_waiting::Hide();
    if (onError) onError(error);
  };
  // A weak pointer lets a pending call leave the system's lifetime alone. It needs the system to
  // be owned by a shared_ptr; otherwise it is empty and the callbacks return at once.
  std::weak_ptr<PlxAuthenticationSystem> weak = weak_from_this();
  GetAccessTokenCommand(
      [weak, onSuccess, fail](const GetAccessTokenResponse& token) {
        auto self = weak.lock();
        if (!self) return;
        PlxGeneralConfiguration& general = self->configuration_->GeneralConfiguration;
        // The address and application id are set before the guest id is loaded, since the load is
        // given this configuration and the saved id belongs to an address.
        general.SetClientConfig(token.AppId, token.ServerUrl);
        general.SetDebugConfig(token.ConfigDebug);
        self->accessToken = token.AccessToken;
        self->guestId =
            LoadGuestIdCommand().Execute({self->localStorage_, self->configuration_}).GuestId;
        RequestAdvertisingIdCommand([weak, onSuccess,
                                     fail](const AdvertisingIdResponse& advertising) {
          auto self = weak.lock();
          if (!self) return;
          // A saved guest skips registration. The advertising id may come back empty, and then the
          // guest id stands in: guest "g7" with no advertising id gives "g7" for both.
          if (!self->guestId.empty()) {
            self->advertisingId =
                advertising.AdvertisingId.empty() ? self->guestId : advertising.AdvertisingId;
            plx_waiting::Hide();
            if (onSuccess) onSuccess();
            return;
          }
          // The advertising id is passed on even when empty; RegisterGuestCommand then uses the
          // URL without a guest id.
          self->Register(advertising.AdvertisingId, onSuccess, fail);
        }).Execute({self->configuration_});
      },
      fail)
      .Execute({configuration_, webRequestSystem_});
}

// Second half of Login for a guest without a saved id. It expects the waiting screen to be up
// already and a fail callback that hides it.
void PlxAuthenticationSystem::Register(const std::string& advertisingIdToUse, Done onSuccess,
                                       Failed fail) {
  RegisterGuestRequest request;
  // Assigns just the base part of the request (configuration, web system, token); the fields of
  // the derived type are filled separately below.
  static_cast<PlxWebRequest&>(request) = WebRequest();
  request.AdvertisingId = advertisingIdToUse;
  request.Language = configuration_->Utils.GetLanguageCode(*configuration_);
  request.Country = configuration_->Utils.GetCountryCode();
  std::weak_ptr<PlxAuthenticationSystem> weak = weak_from_this();
  RegisterGuestCommand(
      [weak, onSuccess, fail](const GuestRegisteredResponse& registered) {
        auto self = weak.lock();
        if (!self) return;
        // Both ids are stored before the association request is built, because that request reads
        // them back from the members.
        self->guestId = registered.GuestId;
        self->advertisingId = registered.AdvertisingId;
        AssociateGuestIdToAppIdRequest associate;
        static_cast<PlxWebRequest&>(associate) = self->WebRequest();
        associate.AdvertisingId = self->advertisingId;
        associate.GuestId = self->guestId;
        associate.EnablePushNotifications = false;
        AssociateGuestIdToAppIdCommand(
            [weak, onSuccess](const AssociateGuestIdToAppIdResponse&) {
              auto self = weak.lock();
              if (!self) return;
              // The id is saved only once the association has succeeded. If that step fails,
              // nothing is stored here, and the next login reads storage again and does not rely
              // on the id left in memory.
              SaveGuestIdCommand().Execute(
                  {self->localStorage_, self->guestId, self->configuration_});
              plx_waiting::Hide();
              if (onSuccess) onSuccess();
            },
            fail)
            .Execute(associate);
      },
      fail)
      .Execute(request);
}

// A token that is still valid is handed over synchronously, before this method returns; otherwise
// the callback runs when the token call answers. Callers must cope with both orders.
void PlxAuthenticationSystem::GetAccessToken(std::function<void(const AccessToken&)> onSuccess,
                                             Failed onError) {
  if (!IsExpired(accessToken, NowSeconds())) {
    if (onSuccess) onSuccess(accessToken);
    return;
  }
  std::weak_ptr<PlxAuthenticationSystem> weak = weak_from_this();
  GetAccessTokenCommand(
      [weak, onSuccess](const GetAccessTokenResponse& token) {
        auto self = weak.lock();
        if (!self) return;
        // A renewal takes just the token from the reply. Address, application id and debug switch
        // stay as the last login set them.
        self->accessToken = token.AccessToken;
        if (onSuccess) onSuccess(self->accessToken);
      },
      [onError](const std::string& error) {
        plx_waiting::Hide();
        if (onError) onError(error);
      })
      .Execute({configuration_, webRequestSystem_});
}

void PlxAuthenticationSystem::UpdateUserData(Done onSuccess, Failed onError) {
  plx_waiting::Show();
  auto fail = [onError](const std::string& error) {
    plx_waiting::Hide();
    if (onError) onError(error);
  };
  std::weak_ptr<PlxAuthenticationSystem> weak = weak_from_this();
  // Requests a new token without looking at the expiry of the current one, then sends the update
  // with it. The guest id is the one in memory when the token arrives.
  GetAccessTokenCommand(
      [weak, onSuccess, fail](const GetAccessTokenResponse& token) {
        auto self = weak.lock();
        if (!self) return;
        self->accessToken = token.AccessToken;
        UpdateUserDataRequest request;
        static_cast<PlxWebRequest&>(request) = self->WebRequest();
        request.GuestId = self->guestId;
        request.Language = self->configuration_->Utils.GetLanguageCode(*self->configuration_);
        request.Country = self->configuration_->Utils.GetCountryCode();
        UpdateUserDataCommand(
            [onSuccess](const UpdateUserDataResponse&) {
              plx_waiting::Hide();
              if (onSuccess) onSuccess();
            },
            fail)
            .Execute(request);
      },
      fail)
      .Execute({configuration_, webRequestSystem_});
}

void PlxAuthenticationSystem::Reset() {
  guestId.clear();
  advertisingId.clear();
  // An empty token counts as expired, so the next GetAccessToken asks the backend for a new one.
  accessToken = AccessToken{};
}

}  // namespace zq
