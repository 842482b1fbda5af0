#include "frame/global/global_values.h"

#include <array>
#include <climits>

#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"
#include "platform/engine/prefs/preferences.h"

namespace zq {
namespace {

constexpr std::array<std::string_view, kServerEnvironmentCount> kNames = {
    "Dev3", "Dev2", "Dev1", "Dev", "ReleaseCandidate", "ExternalReleases", "Dev4", "Dev5",
    "Int",  "Qa1",  "Qa2",  "Pro",
};

}  // namespace

std::string EServerEnvironmentName(EServerEnvironment environment) {
  const auto i = static_cast<int32_t>(environment);
  if (i < 0 || i >= kServerEnvironmentCount) return std::to_string(i);
  return std::string(kNames[static_cast<size_t>(i)]);
}

std::optional<EServerEnvironment> ServerEnvironmentFromInt(int32_t value) {
  if (value < 0 || value >= kServerEnvironmentCount) return std::nullopt;
  return static_cast<EServerEnvironment>(value);
}

std::optional<EServerEnvironment> GlobalValues::Settings::ReadSavedServerEnvironment(
    const engine::Preferences& preferences) {
  if (!engine::Application::IsDebugBuild()) return std::nullopt;
  if (!preferences.HasKey(kSavedServerKey)) return std::nullopt;
  // A stored value that is not an integer reads as the sentinel, which is no member either.
  const int32_t value = preferences.GetInt(kSavedServerKey, INT32_MIN);
  std::optional<EServerEnvironment> environment = ServerEnvironmentFromInt(value);
  if (!environment) {
    LoggerUtil::LogWarning(LoggerTags::Default,
                           "Saved server environment ignored: not one of the {0} environments",
                           kServerEnvironmentCount);
  }
  return environment;
}

std::string MarventoApplication::Platform() {
  const engine::Platform platform = engine::Application::CurrentPlatform();
  if (platform == engine::Platform::IOS) return "iOS";
  return std::string(engine::PlatformName(platform));
}

}  // namespace zq
