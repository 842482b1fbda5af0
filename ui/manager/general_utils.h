// GeneralUtils: the application restart and the default failure handlers.
//
//   promise.OnFail(GeneralUtils::DefaultFatalErrorHandler);   // the flow cannot go on
//   promise.OnFail(GeneralUtils::DefaultErrorLogger);         // the flow survives it
//
// RestartApp raises OnRestart (the web request system drops its pending requests), makes the
// backend client forget its credentials, stops the playlist and loads CleanUp, which empties the
// pools and unique instances and starts again at Splash. A restart asked while a scene switch is
// under way waits for that switch to end (the loader refuses a second one), and several asks
// make one restart.
//
// The fatal handler shows the error popup naming the error's code on the error-popup panel;
// closing it, by its button or otherwise, restarts. Both handlers log the error and dispatch its
// exception telemetry event.
//
// Beside them sit the small utilities the screens share: byte sizes and lists as text for logs
// and popups, version strings as numbers, random picks from the engine's generator, field-area
// steps, name clamping, time conversions, colours as hexadecimal text, the store link and the
// tablet test. The sort orders of units and the seeded picks live with the match model
// (match/engine/units/unit_sort_orders.h, match/engine/random/random_selection.h).
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/event.h"
#include "frame/errors/zq_error.h"
#include "frame/global/global_values.h"
#include "platform/engine/math.h"
#include "platform/engine/random/random.h"
#include "records/shared_values.h"

namespace engine {
class RectTransform;
}

namespace sdk::backend {
struct Error;
}

namespace zq {

class GeneralUtils {
 public:
  static constexpr const char* CODE = "code";
  static constexpr char GameVersionSplitChar = '.';
  static constexpr int32_t VersionFields = 3;
  static constexpr std::array<const char*, 4> _unitSymbolsLocaKeys = {"B", "KB", "MB", "GB"};

  // Where GotoAppStore sends the player, by platform (settings).
  static inline std::string AndroidStoreUrl = "market://details?id=com.zq.client";
  static inline std::string IosStoreUrl = "itms-apps://apps.apple.com/app/id0000000000";
  static inline std::string MakerWebSiteUrl = "https://www.zq-games.example/";

  static inline base::Event<void()> OnRestart;
  // Raised by QuitApp: the application ends after the frame (what owns the main loop listens).
  static inline base::Event<void()> OnQuit;

  static void RestartApp();
  // Asks the application to quit, as the player's choice: a clean end. Logged when nobody
  // listens, since nothing else would happen.
  static void QuitApp();
  static void DefaultFatalErrorHandler(const ZqError& error);
  static void DefaultErrorLogger(const ZqError& error);
  static void EmptyMethod() {}
  // The error popup itself could not be shown: logs and restarts, since nothing else would.
  static void RestartAfterPopupFailure(const ZqError& error);

  // Logs a backend SDK failure as "http(HTTP:400) message(ERROR:Name -- text) details(...)".
  static void DefaultErrorLoggerPlayerFab(const sdk::backend::Error& error);
  static std::string PlayFabErrorToString(const sdk::backend::Error& error);

  // Percent-encodes everything but letters, digits and "-_.~"; a blank becomes "%20".
  static std::string EscapeURL(std::string_view url);
  // 500 -> "500.00B", 2048 -> "2.00KB", 1024 -> "1,024.00B" (a quotient of exactly 1 stays).
  static std::string BytesToReadableString(int64_t bytes);
  static std::string BytesToReadableString(float bytes);
  static std::string BytesToReadableString(int32_t bytes);
  // "3 [a,b,c]"; "NULL!" for a missing list.
  static std::string LogStringArray(const std::vector<std::string>* items);
  static std::string LogIntArray(const std::vector<int32_t>* items);
  // "2 [instance|catalog,instance|catalog]"; "NULL!" for a missing list.
  static std::string UnitInstancePlayfabArrayToString(const std::vector<Server::Unit>* units);

  // The rectangle's corners (bottom-left, top-left, top-right, bottom-right) and the middles of
  // its sides, in canvas space or in the rectangle's own space.
  static std::array<engine::Vector2, 8> GetWorldPointsAroundTransform(
      const engine::RectTransform& rect);
  static std::array<engine::Vector2, 8> GetLocalPointsAroundTransform(
      const engine::RectTransform& rect);
  // Corner 0, middle of 0 and 1, corner 1, ..., corner 3, middle of 3 and 0.
  static std::array<engine::Vector2, 8> GenerateMidPoints(
      const std::array<engine::Vector2, 4>& corners);

  // "1.2.3" -> 100200300 (major x 10^8 + minor x 10^5 + patch x 10^2). Text that is not three
  // non-negative numbers gives nothing, with an error line (versions come from the server).
  static std::optional<int64_t> GameVersionStringToInt(std::string_view text);

  // An item at a random index from the engine's generator; the list must not be empty.
  template <class T>
  static const T& SelectRandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::invalid_argument("SelectRandomItem of an empty list");
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
  }
  // A random item other than exclude; the list ends as it came (an exclude that was in it goes
  // back at the end; one that was not is not added). The list must hold another item.
  template <class T>
  static T SelectAnotherRandomItem(std::vector<T>& list, const T& exclude);

  static GlobalValues::Formation::EFieldAreas GetInverseFieldArea(
      GlobalValues::Formation::EFieldAreas area);
  static GlobalValues::Formation::EFieldAreas GetAdvanceFieldArea(
      GlobalValues::Formation::EFieldAreas area);

  // The name when it has at most max characters; else its first max - 1 and "...".
  static std::string ClampUserName(std::string_view name, int32_t max);

  static std::chrono::system_clock::time_point Get1970DateTime();
  static std::chrono::system_clock::time_point ParseMillisecondsToDateTime(int64_t ms);
  // floor(t / 60) and floor(t mod 60), t in seconds.
  static int32_t GetMinutes(float t);
  static int32_t GetSeconds(float t);
  // Days from today's weekday to dayOfWeek (0 Sunday .. 6 Saturday); 0 on that day.
  static int32_t DaysUntilSpecificDay(std::chrono::system_clock::time_point today,
                                      int32_t dayOfWeek);
  // "#RRGGBB", channels clamped to [0, 1].
  static std::string GetHexadecimalColor(const engine::Color& colour);

  // Opens the store page of the platform, or the maker's web site on a desktop.
  static void GotoAppStore();
  // A phone or tablet whose longer side has 800 pixels or more and whose diagonal is at least
  // 6.5 inches (false when the density is unknown).
  static bool IsTablet();

  // True from a restart's ask until the CleanUp scene has been asked for.
  static bool IsRestartPending() { return restartPending_; }

 private:
  static void LoadCleanUp();
  static void LogItemNotFound_(const std::string& item);
  static inline bool restartPending_ = false;
};

template <class T>
T GeneralUtils::SelectAnotherRandomItem(std::vector<T>& list, const T& exclude) {
  bool another = false;
  for (const T& item : list) another = another || !(item == exclude);
  if (!another) throw std::invalid_argument("SelectAnotherRandomItem needs another item");
  auto it = std::find(list.begin(), list.end(), exclude);
  const bool removed = it != list.end();
  if (removed) {
    list.erase(it);
  } else {
    if constexpr (std::is_arithmetic_v<T>) {
      LogItemNotFound_(std::to_string(exclude));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      LogItemNotFound_(std::string(std::string_view(exclude)));
    } else {
      LogItemNotFound_("The item");
    }
  }
  T picked = SelectRandomItem(list);
  if (removed) list.push_back(exclude);
  return picked;
}

}  // namespace zq
