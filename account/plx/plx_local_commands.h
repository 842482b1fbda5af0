// The consent platform's commands that make no platform call: the access token through the
// backend's cloud script, the device's advertising id, and the guest id saved on the device.
//
// The token call never shows the waiting screen; its reply text leaves the token out. The saved
// guest id counts only for the base URL it was saved under: a guest of another platform address
// (or a forced new user) loads as an empty id.
#pragma once

#include "account/plx/async_command.h"
#include "account/plx/plx_records.h"
#include "account/plx/telemetry_helper.h"

namespace zq {

class GetAccessTokenCommand final
    : public plx::AsyncCommand<GetAccessTokenRequest, GetAccessTokenResponse> {
 public:
  GetAccessTokenCommand(SuccessCallback onSuccess, ErrorCallback onError)
      : AsyncCommand(std::move(onSuccess), std::move(onError)),
        telemetry_("GetAccessTokenCommand") {}
  void Execute(const GetAccessTokenRequest& request) override;

  // `expires_on` as a decimal 32-bit integer; absent gives 0, anything else unreadable nothing.
  static std::optional<int32_t> ReadExpiresOn(const std::string& text);

 private:
  TelemetryHelper telemetry_;
};

// Never fails: every problem gives an empty id (and one warning line).
class RequestAdvertisingIdCommand final {
 public:
  using SuccessCallback = std::function<void(const AdvertisingIdResponse&)>;

  static constexpr const char* kZeroId = "00000000-0000-0000-0000-000000000000";

  explicit RequestAdvertisingIdCommand(SuccessCallback onSuccess)
      : onSuccess_(std::move(onSuccess)), telemetry_("RequestAdvertisingIdCommand") {}
  void Execute(const AdvertisingIdRequest& request);

 private:
  SuccessCallback onSuccess_;
  TelemetryHelper telemetry_;
};

class LoadGuestIdCommand final : public plx::Command<LoadGuestIdRequest, LoadGuestIdResponse> {
 public:
  LoadGuestIdCommand() : telemetry_("LoadGuestIdCommand") {}
  LoadGuestIdResponse Execute(const LoadGuestIdRequest& request) override;

 private:
  TelemetryHelper telemetry_;
};

// What a command that answers nothing returns.
struct NoCommandResponse {};

class SaveGuestIdCommand final : public plx::Command<SaveGuestIdRequest, NoCommandResponse> {
 public:
  NoCommandResponse Execute(const SaveGuestIdRequest& request) override;
};

}  // namespace zq
