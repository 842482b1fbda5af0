/*
 * Collects the identification fields attached to reports. The constructor takes the platform
 * configuration once, and each CollectData call combines it with the current user id, the time and
 * a running count. Fields pass through AddRegistry, which leaves out empty values.
 */
#include "analytics/reporting/plx_mapper.h"

#include "account/plx/plx_configuration.h"
#include "backend/transport/i_web_request_system.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/i_server_time_system.h"

namespace zq {

namespace {

void AddRegistry(PLXMapper::Fields& fields, const char* key, const std::string& value) {
  if (!value.empty()) fields.emplace_back(key, value);
}

}  // namespace

PLXMapper::PLXMapper(std::shared_ptr<IAuthenticationSystem> authSystem,
                     std::function<base::TimePoint()> serverTime)
    : authSystem(std::move(authSystem)), serverTime_(std::move(serverTime)) {
  // Needs this-> because the parameter of the same name hides the member and has already been
  // moved from.
  if (this->authSystem) plxConfiguration = this->authSystem->GetPlxConfiguration();
}

std::shared_ptr<IAuthenticationSystem> ConsentPlatformLogin(di::Container& container) {
  if (!container.HasBinding<IWebRequestSystem>()) return nullptr;
  return container.TryResolve<IAuthenticationSystem>();
}

base::TimePoint PLXMapper::CurrentServerTime() {
  // Looked up at every event: a restart registers a new server time system.
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) return base::UtcNow();
  auto system = UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>();
  return system ? system->GetServerTime() : base::UtcNow();
}

PLXMapper::Fields PLXMapper::CollectData() {
  // Read once, so EventTime and SessionId describe the same instant.
  const base::TimePoint now = serverTime_ ? serverTime_() : CurrentServerTime();
  // Raised before use, so the first call reports 1.
  ++eventSequence;
  const std::string userId = authSystem ? authSystem->UserId() : std::string();
  Fields fields;
  AddRegistry(fields, "UserId", userId);
  AddRegistry(fields, "UserType", "Guest");
  if (authSystem) AddRegistry(fields, "GuestId", authSystem->AdvertisementId());
  if (plxConfiguration) {
    AddRegistry(fields, "ClientId", plxConfiguration->GeneralConfiguration.AppId);
    AddRegistry(fields, "AppVersion", plxConfiguration->GeneralConfiguration.AppVersion);
  }
  AddRegistry(fields, "EventTime", base::FormatTime(now, "yyyy-MM-ddTHH:mm:ss.ffffff"));
  AddRegistry(fields, "SessionId", userId + "_" + base::FormatTime(now, "yyyyMMddhhmmss"));
  AddRegistry(fields, "Ticks", kTicks);
  AddRegistry(fields, "EventSequence", std::to_string(eventSequence));
  if (plxConfiguration) {
    std::string language = plxConfiguration->Utils.GetLanguageCode(*plxConfiguration);
    // "en-US" gives "en"; without a hyphen, find returns npos and substr keeps the whole code.
    AddRegistry(fields, "Language", language.substr(0, language.find('-')));
  }
  return fields;
}

}  // namespace zq
