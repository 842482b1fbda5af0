/*
 * Ends or restarts the application, reports failures, and holds stateless helpers for text,
 * geometry, versions and time. A fatal error leads to a popup whose closing calls RestartApp, or
 * straight to RestartApp when no UI manager exists. RestartApp then clears session state and
 * reaches LoadCleanUp, either at once or through a routine that waits for a running scene switch.
 * The pending flag is the state these steps share: RestartApp sets it and LoadCleanUp clears it,
 * so every path out of a restart has to end in LoadCleanUp.
 */
#include "ui/manager/general_utils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/strings.h"
#include "platform/engine/device/application.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/sdk/backend/error.h"

#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/engine.h"
#include "platform/routines/scheduler.h"
#include "platform/sdk/backend/backend_client.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {
namespace {

std::string Localized(const std::string& key, const std::vector<TagValuePair>& vars = {}) {
  // Without a registered localization manager the key itself is the text, so an error raised early
  // in start-up can still fill its popup.
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  auto loc = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
  return vars.empty() ? loc->GetText(key) : loc->GetText(key, vars);
}

// Both arguments are taken by value because the routine outlives the call that starts it; the
// coroutine frame then keeps the loader alive across the wait.
routines::Routine WaitForSwitchThenCleanUp(std::shared_ptr<ISceneLoader> loader,
                                           std::function<void()> load) {
  auto switching = [loader] { return loader->IsSwitching(); };
  co_await routines::WaitWhile(switching);
  load();
}

}  // namespace

void GeneralUtils::QuitApp() {
  LoggerUtil::Log(LoggerTags::Navigation, "The player leaves the game");
  if (OnQuit.Empty()) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Nothing ends the application on a quit");
    return;
  }
  OnQuit.Raise();
}

void GeneralUtils::RestartApp() {
  if (restartPending_) return;
  // Set before OnRestart is raised, so a listener that asks for a restart itself returns at the
  // check above instead of recursing.
  restartPending_ = true;
  LoggerUtil::Log(LoggerTags::Default, "Restarting the game");
  if (!OnRestart.Empty()) OnRestart.Raise();
  // Each service is optional: a restart asked before the project container or one of its services
  // exists skips that step and still loads the scene.
  if (di::Container* project = Containers::Project()) {
    if (auto backend = project->TryResolve<sdk::backend::IBackendClient>()) {
      backend->ForgetAllCredentials();
    }
    if (auto audio = project->TryResolve<IAudio>()) audio->StopPlaylist();
  }
  auto loader = UniqueInstanceLocator::Peek<ISceneLoader>();
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  // Waiting needs a scheduler to run the routine. Without a current one the load is asked for at
  // once, even during a switch.
  if (loader && loader->IsSwitching() && scheduler) {
    scheduler->Start(WaitForSwitchThenCleanUp(loader, &GeneralUtils::LoadCleanUp));
    return;
  }
  LoadCleanUp();
}

void GeneralUtils::LoadCleanUp() {
  // Cleared before the load is asked for, so a failure after this point can start a new restart
  // rather than being ignored as a repeat.
  restartPending_ = false;
  if (auto loader = UniqueInstanceLocator::Peek<ISceneLoader>()) {
    loader->LoadScene(EScene::CleanUp);
  } else if (engine::Engine* current = engine::Engine::Current()) {
    // With no scene loader registered, the engine loads the scene directly by its number, which
    // relies on the EScene values matching the engine's scene indexes.
    current->LoadSceneAsync(static_cast<int>(EScene::CleanUp), engine::LoadSceneMode::Single);
  }
}

void GeneralUtils::DefaultFatalErrorHandler(const ZqError& error) {
  auto params = std::make_shared<Generic1ButtonPopupParams>();
  params->Title = Localized("error_popup_title");
  params->Message =
      Localized("error_popup_description", {{CODE, ZqErrorCodeName(error.errorCode)}});
  params->ButtonText = Localized("common_button_ok");
  params->ButtonCallback = &GeneralUtils::EmptyMethod;
  // The restart hangs on the close callback alone, and the button's own callback does nothing, so
  // it does not depend on how the popup is closed.
  params->ButtonCloseCallback = &GeneralUtils::RestartApp;
  params->SetAssetBundleName("ui");
  params->SetAssetName("ErrorGeneric1ButtonPopup");
  params->SendToErrorContainer();
  if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowErrorPopUp(params);
  } else {
    // Nothing can show the popup: the player could never close it, so restart at once.
    LoggerUtil::LogError(LoggerTags::Default, "No UI manager to show the error popup");
    RestartApp();
  }
  // Runs on both branches, since RestartApp only asks for the scene and then returns here.
  DefaultErrorLogger(error);
}

void GeneralUtils::RestartAfterPopupFailure(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, "The error popup could not be shown: {0}",
                       error.ToString());
  RestartApp();
}

void GeneralUtils::DefaultErrorLogger(const ZqError& error) {
  LoggerUtil::LogError(LoggerTags::Default, "{0}", error.ToString());
  // The log line above is written in any case; telemetry follows only when the project container
  // can supply a dispatcher.
  if (di::Container* project = Containers::Project()) {
    if (auto dispatcher = project->TryResolve<ITelemetryDispatcher>()) {
      dispatcher->Dispatch(ExceptionTelemetryEvent(error));
    }
  }
}

}  // namespace zq

namespace zq {
namespace {

// A null list and an empty one read differently: "NULL!" against "0 []". The caller's function
// turns each item into text, and items are not escaped, so a comma inside one looks like a
// separator.
std::string JoinOrNull(const auto* items, auto&& text) {
  if (items == nullptr) return "NULL!";
  std::string out = std::to_string(items->size()) + " [";
  bool first = true;
  for (const auto& item : *items) {
    if (!first) out += ",";
    first = false;
    out += text(item);
  }
  return out + "]";
}

}  // namespace

// Called by SelectAnotherRandomItem when the excluded item is not in the list. It is only a
// warning, as the pick then goes on over the whole list.
void GeneralUtils::LogItemNotFound_(const std::string& item) {
  LoggerUtil::LogWarning(LoggerTags::Default, "{0} was not found in List", item);
}

std::string GeneralUtils::PlayFabErrorToString(const sdk::backend::Error& error) {
  std::string details;
  for (const auto& [key, values] : error.ErrorDetails) {
    // A key "Email" with the values "taken" and "short" becomes "[Email, taken, short] " and a
    // line break, so an error with several keys spans several log lines.
    details += "[" + key + ", " + base::Join(values, ", ") + "] \n";
  }
  return base::Format(
      "http({0}) message({1}) details({2})", "HTTP:" + std::to_string(error.HttpCode),
      base::Format("ERROR:{0} -- {1}", error.ErrorName, error.ErrorMessage), details);
}

void GeneralUtils::DefaultErrorLoggerPlayerFab(const sdk::backend::Error& error) {
  LoggerUtil::LogError(LoggerTags::Default, "{0}", PlayFabErrorToString(error));
}

std::string GeneralUtils::EscapeURL(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (char c : url) {
    // The unsigned value is required: isalnum is undefined for a negative char, and the shifts
    // below must give indexes from 0 to 15.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  // A plus sign in the input has already become "%2B", so each "+" left here stands for a blank.
  // "a b+c" gives "a%20b%2Bc".
  return base::ReplaceAll(out, "+", "%20");
}

std::string GeneralUtils::BytesToReadableString(int64_t bytes) {
  auto a = static_cast<float>(bytes);
  size_t i = 0;
  // The test is strict, so 1048576 stops at 1024 in the second unit and reads "1,024.00KB".
  // Negative counts never enter the loop and stay in bytes.
  while (a / 1024.0f > 1.0f) {
    a /= 1024.0f;
    ++i;
  }
  // Past the last unit the original count is printed whole: 2^41 bytes takes four divisions, index
  // 4 has no symbol, and the text is "2,199,023,255,552B".
  if (i < _unitSymbolsLocaKeys.size()) return base::Format("{0:N2}", a) + _unitSymbolsLocaKeys[i];
  return base::Format("{0:N0}", bytes) + "B";
}

std::string GeneralUtils::BytesToReadableString(float bytes) {
  // Truncated toward zero; beyond the range of a 64-bit count the nearest end stands.
  if (!(bytes == bytes)) return BytesToReadableString(int64_t{0});
  // 9.2e18 lies just below 2^63 (about 9.223e18), so a float that passes both range tests fits the
  // cast below, which would otherwise be undefined. Infinities end at the limits too.
  if (bytes >= 9.2e18f) return BytesToReadableString(std::numeric_limits<int64_t>::max());
  if (bytes <= -9.2e18f) return BytesToReadableString(std::numeric_limits<int64_t>::min());
  return BytesToReadableString(static_cast<int64_t>(bytes));
}

std::string GeneralUtils::BytesToReadableString(int32_t bytes) {
  return BytesToReadableString(static_cast<int64_t>(bytes));
}

std::string GeneralUtils::LogStringArray(const std::vector<std::string>* items) {
  return JoinOrNull(items, [](const std::string& s) { return s; });
}

std::string GeneralUtils::LogIntArray(const std::vector<int32_t>* items) {
  return JoinOrNull(items, [](int32_t v) { return std::to_string(v); });
}

std::string GeneralUtils::UnitInstancePlayfabArrayToString(const std::vector<Server::Unit>* units) {
  return JoinOrNull(units, [](const Server::Unit& u) { return u.instanceId + "|" + u.unitId; });
}

std::array<engine::Vector2, 8> GeneralUtils::GetWorldPointsAroundTransform(
    const engine::RectTransform& rect) {
  return GenerateMidPoints(rect.WorldCorners());
}

std::array<engine::Vector2, 8> GeneralUtils::GetLocalPointsAroundTransform(
    const engine::RectTransform& rect) {
  const engine::Rect r = rect.GetRect();
  // The corners are listed in the same order as the world version, so an index means the same
  // point in both results.
  return GenerateMidPoints(
      {engine::Vector2{r.xMin(), r.yMin()}, engine::Vector2{r.xMin(), r.yMax()},
       engine::Vector2{r.xMax(), r.yMax()}, engine::Vector2{r.xMax(), r.yMin()}});
}

std::array<engine::Vector2, 8> GeneralUtils::GenerateMidPoints(
    const std::array<engine::Vector2, 4>& c) {
  auto mid = [](engine::Vector2 a, engine::Vector2 b) { return (a + b) / 2.0f; };
  // Corners take the even indexes and middles the odd ones. Corners (0,0), (0,2), (4,2), (4,0)
  // give the middles (0,1), (2,2), (4,1) and (2,0) at 1, 3, 5 and 7.
  return {c[0], mid(c[0], c[1]), c[1], mid(c[1], c[2]),
          c[2], mid(c[2], c[3]), c[3], mid(c[3], c[0])};
}

std::optional<int64_t> GeneralUtils::GameVersionStringToInt(std::string_view text) {
  const std::vector<std::string> parts = base::Split(text, GameVersionSplitChar);
  // The fields' weights are 3, 3 and 2 digits: the last field is scaled by 10^2, each field
  // before it by its successor's scale times 10^3 (major 10^8, minor 10^5, patch 10^2).
  static constexpr std::array<int64_t, VersionFields> kScales = {100000000, 100000, 100};
  if (parts.size() != static_cast<size_t>(VersionFields)) {
    LoggerUtil::LogError(LoggerTags::Default, "The version \"{0}\" has not {1} fields", text,
                         VersionFields);
    return std::nullopt;
  }
  int64_t value = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int32_t> part = base::ParseInt32(parts[i]);
    if (!part || *part < 0) {
      LoggerUtil::LogError(LoggerTags::Default, "The version \"{0}\" is not made of numbers", text);
      return std::nullopt;
    }
    // The product is computed in 64 bits because the scale is. Results sort like versions only
    // while minor and patch stay below 1000: "1.1000.0" gives 200000000, the same as "2.0.0".
    value += *part * kScales[i];
  }
  return value;
}

GlobalValues::Formation::EFieldAreas GeneralUtils::GetInverseFieldArea(
    GlobalValues::Formation::EFieldAreas area) {
  using A = GlobalValues::Formation::EFieldAreas;
  // Defense and attack swap while other areas map to themselves, so applying this twice gives back
  // the starting area.
  switch (area) {
    case A::DEFENSE:
      return A::ATTACK;
    case A::ATTACK:
      return A::DEFENSE;
    default:
      return area;
  }
}

GlobalValues::Formation::EFieldAreas GeneralUtils::GetAdvanceFieldArea(
    GlobalValues::Formation::EFieldAreas area) {
  using A = GlobalValues::Formation::EFieldAreas;
  // Moves one step forward and stops at attack, so repeated calls settle there instead of wrapping
  // round.
  switch (area) {
    case A::DEFENSE:
      return A::MIDFIELD;
    case A::MIDFIELD:
      return A::ATTACK;
    default:
      return area;
  }
}

std::string GeneralUtils::ClampUserName(std::string_view name, int32_t max) {
  // Length is counted in code points, not bytes, so accented letters do not shorten the limit.
  // With max 5, "abcde" stays whole and "abcdefg" becomes "abcd...".
  if (static_cast<int64_t>(base::CodePointCount(name)) <= max) return std::string(name);
  // Cut after max - 1 code points, never inside a character.
  size_t keep = 0;
  int32_t count = 0;
  while (keep < name.size() && count < max - 1) {
    // Steps over the lead byte; the loop below then takes the UTF-8 continuation bytes (10xxxxxx)
    // that belong to the same character.
    ++keep;
    while (keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) ++keep;
    ++count;
  }
  return std::string(name.substr(0, keep)) + "...";
}

std::chrono::system_clock::time_point GeneralUtils::Get1970DateTime() {
  // A default time point is the clock's epoch, which C++20 fixes at 1970-01-01 00:00 UTC. Negative
  // milliseconds therefore give earlier times.
  return std::chrono::system_clock::time_point{};
}

std::chrono::system_clock::time_point GeneralUtils::ParseMillisecondsToDateTime(int64_t ms) {
  return Get1970DateTime() + std::chrono::milliseconds(ms);
}

// A time beyond the range of the result reads as its nearest end, and one that is not a number
// as 0 (a float past the range must never be converted as it is).
static int32_t ToWholeClamped(double value) {
  if (!(value == value)) return 0;
  // The bounds are exact in double, whereas 2147483647 as a float would round up to 2^31 and
  // overflow the cast.
  return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

int32_t GeneralUtils::GetMinutes(float t) {
  return ToWholeClamped(std::floor(t / 60.0f));
}

int32_t GeneralUtils::GetSeconds(float t) {
  // Pairs with GetMinutes: 125.7 gives 2 minutes and 5 seconds, with the fraction dropped.
  return ToWholeClamped(std::floor(std::fmod(t, 60.0f)));
}

int32_t GeneralUtils::DaysUntilSpecificDay(std::chrono::system_clock::time_point today,
                                           int32_t dayOfWeek) {
  // Rounds down to midnight UTC, so the weekday changes at UTC midnight and not at the player's
  // local one.
  const auto day = std::chrono::floor<std::chrono::days>(today);
  // 1970-01-01 was a Thursday (4).
  const int64_t todayWeekday = ((day.time_since_epoch().count() % 7) + 7 + 4) % 7;
  // The same lift handles a target earlier in the week: from Thursday (4) to Monday (1), -3
  // becomes 4 days.
  return static_cast<int32_t>(((dayOfWeek - todayWeekday) % 7 + 7) % 7);
}

std::string GeneralUtils::GetHexadecimalColor(const engine::Color& colour) {
  auto byte = [](float c) {
    const float clamped = std::clamp(c, 0.0f, 1.0f);
    // Rounds to the nearest step instead of cutting: 0.5 gives 127.5, which becomes 128 and prints
    // as "80" under the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(clamped * 255.0f));
  };
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "#";
  for (float c : {colour.r, colour.g, colour.b}) {
    const int32_t v = byte(c);
    out += kHex[v >> 4];
    out += kHex[v & 0xF];
  }
  return out;
}

void GeneralUtils::GotoAppStore() {
  switch (engine::Application::CurrentPlatform()) {
    case engine::Platform::Android:
      engine::Application::OpenURL(AndroidStoreUrl);
      return;
    case engine::Platform::IOS:
      engine::Application::OpenURL(IosStoreUrl);
      return;
    default:
      engine::Application::OpenURL(MakerWebSiteUrl);
      return;
  }
}

bool GeneralUtils::IsTablet() {
  const engine::Platform platform = engine::Application::CurrentPlatform();
  const int32_t width = engine::Device::ScreenWidth();
  const int32_t height = engine::Device::ScreenHeight();
  if (std::max(width, height) < 800) return false;
  if (platform != engine::Platform::Android && platform != engine::Platform::IOS) return false;
  const float dpi = engine::Device::ScreenDpi();
  // Written as a negated test so that a NaN density is refused along with zero and negative ones,
  // before it is used as a divisor.
  if (!(dpi > 0.0f)) return false;
  const float w = static_cast<float>(width) / dpi;
  const float h = static_cast<float>(height) / dpi;
  // Pixels over density give inches: 2048 x 1536 at 264 is about 9.7 and passes, while 2340 x 1080
  // at 440 is about 5.9 and does not.
  return std::sqrt(w * w + h * h) >= 6.5f;
}

}  // namespace zq
