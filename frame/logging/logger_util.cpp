/*
 * Decides whether a tagged line is written, dresses it with colour, time and tag name, and hands
 * it to a replaceable backend. The settings become one bit mask per level plus a colour per tag
 * bit, so the check for a line is a single AND. All state sits in one function-local object
 * without locking. Each check first makes sure the settings were read, which may itself write a
 * warning; such warnings go straight to the backend, since the masks would suppress them.
 */
#include "frame/logging/logger_util.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/log/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"

namespace zq {
namespace {

// Declared ahead because the LoggerState constructor takes their addresses.
void EngineWrite(ELogUtilType level, const std::string& line, const void*);
float EngineRealtime();
std::optional<std::string> EngineResource(std::string_view path);

struct LoggerState {
  LoggerState() {
    backend.write = &EngineWrite;
    backend.realtimeSinceStartup = &EngineRealtime;
    backend.loadResource = &EngineResource;
  }
  // Settled: the settings were read (or given to Start) and the masks are final.
  bool started = false;
  // The missing-settings warning was written while the logger looks again at every use.
  bool missingWarned = false;
  std::optional<LoggerSettings> settings;
  uint32_t loggableErrors = 0;
  uint32_t loggableWarnings = 0;
  uint32_t loggableLogs = 0;
  uint32_t loggableVerboses = 0;
  std::map<uint32_t, LoggerColor> colorDict;
  LoggerUtil::Backend backend;
};

LoggerState& State() {
  static LoggerState state;
  return state;
}

void EngineWrite(ELogUtilType level, const std::string& line, const void*) {
  switch (level) {
    case ELogUtilType::Warning:
      engine::Log::Warning(line);
      break;
    case ELogUtilType::Error:
      engine::Log::Error(line);
      break;
    // Log and any other level end up here as plain information.
    default:
      engine::Log::Info(line);
      break;
  }
}

float EngineRealtime() {
  return engine::Time::RealtimeSinceStartup();
}

std::optional<std::string> EngineResource(std::string_view path) {
  auto asset = engine::Resources::Load<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  return asset->Text();
}

constexpr const char* kMissingSettings =
    "Could not find <b>Resources/Settings/LoggerSettings</b>, no log will be displayed!";

// Skips the masks and the line prefix, so the logger can report that its own settings are missing
// while every level is off.
void WriteRaw(ELogUtilType level, const std::string& line) {
  const LoggerState& state = State();
  if (state.backend.write) state.backend.write(level, line, nullptr);
}

// Builds the masks and colours; nothing leaves them empty.
void ApplySettings(const std::optional<LoggerSettings>& settings) {
  LoggerState& state = State();
  state.settings = settings;
  state.colorDict.clear();
  // Start and ResetForTesting can run after earlier settings, so old bits must go before new ones
  // are merged in.
  state.loggableErrors = state.loggableWarnings = state.loggableLogs = state.loggableVerboses = 0;
  if (!settings) return;
  const auto& entries = settings->LoggerPropertiesEntries;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entry 3 gives bit 8. The remainder keeps the shift below 32, where it would be undefined;
    // entry 32 therefore shares bit 1 with entry 0.
    const uint32_t bit = 1u << (i % 32);
    const LoggerPropertiesEntry& entry = entries[i];
    const bool flags[4] = {entry.Error, entry.Warning, entry.Log, entry.Verbose};
    uint32_t* masks[4] = {&state.loggableErrors, &state.loggableWarnings, &state.loggableLogs,
                          &state.loggableVerboses};
    for (int level = 0; level < 4; ++level) {
      if (!flags[level]) continue;
      *masks[level] |= bit;
      // Keeps the first colour when two entries share a bit, while their levels are merged. An
      // entry with no level enabled adds no colour.
      state.colorDict.try_emplace(bit, entry.Color);
    }
  }
}

// Reads the settings resource. While it is not there (a line logged before the built-in
// resources are registered) the logger stays silent, warns once, and looks again at the next
// use, so that an early line does not silence every later one. Once the resource is found the
// masks are built and never change; a resource that cannot be read settles on silence.
void EnsureStarted() {
  LoggerState& state = State();
  if (state.started) return;
  std::optional<std::string> text;
  if (state.backend.loadResource) text = state.backend.loadResource(LoggerSettings::kResourcePath);
  if (!text) {
    if (!state.missingWarned) {
      // Set before writing, so a backend that logs from inside its write does not trigger the
      // warning again.
      state.missingWarned = true;
      WriteRaw(ELogUtilType::Warning, kMissingSettings);
    }
    return;
  }
  std::string error;
  std::optional<LoggerSettings> settings = LoggerSettings::FromJson(*text, &error);
  // Set even when parsing failed: the same text would fail again, so it is not read at every use.
  state.started = true;
  ApplySettings(settings);
  if (!settings) {
    WriteRaw(ELogUtilType::Warning, "Could not read <b>Resources/Settings/LoggerSettings</b> (" +
                                        error + "), no log will be displayed!");
  }
}

uint32_t Bits(LoggerTags tag) {
  return static_cast<uint32_t>(tag);
}

// Clamping comes first because converting an out-of-range float to a byte is undefined. With
// default rounding 0.5 gives 127.5, then 128, written as 80; NaN becomes 0.
uint8_t ToByte(float channel) {
  const float clamped = std::fmin(std::fmax(channel, 0.f), 1.f);
  return static_cast<uint8_t>(std::nearbyint(clamped * 255.f));
}

std::string FormatSeconds(float seconds) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
  return std::string(buffer, result.ptr);
}

}  // namespace

// Leaves settled settings alone: a new loadResource is consulted only if they are not settled yet,
// or after ResetForTesting.
void LoggerUtil::SetBackend(Backend backend) {
  if (!backend.write) backend.write = &EngineWrite;
  if (!backend.realtimeSinceStartup) backend.realtimeSinceStartup = &EngineRealtime;
  if (!backend.loadResource) backend.loadResource = &EngineResource;
  State().backend = std::move(backend);
}

void LoggerUtil::Start(const std::optional<LoggerSettings>& settings) {
  LoggerState& state = State();
  // Marks the settings as settled, so later uses do not load the resource over these.
  state.started = true;
  ApplySettings(settings);
  if (!settings) WriteRaw(ELogUtilType::Warning, kMissingSettings);
}

// The backend stays as set, so the next use reads through the same loadResource.
void LoggerUtil::ResetForTesting() {
  LoggerState& state = State();
  state.started = false;
  state.missingWarned = false;
  ApplySettings(std::nullopt);
}

bool LoggerUtil::IsEnabled(LoggerTags tag, ELogUtilType level) {
  EnsureStarted();
  const LoggerState& state = State();
  uint32_t mask = 0;
  switch (level) {
    case ELogUtilType::Log:
      mask = state.loggableLogs;
      break;
    case ELogUtilType::Warning:
      mask = state.loggableWarnings;
      break;
    case ELogUtilType::Error:
      mask = state.loggableErrors;
      break;
    case ELogUtilType::Verbose:
      mask = state.loggableVerboses;
      break;
  }
  // One shared bit is enough: Server | Items is written when either tag has the level enabled.
  return (mask & Bits(tag)) != 0;
}

bool LoggerUtil::IsLogEnabled(LoggerTags tag) {
  return IsEnabled(tag, ELogUtilType::Log);
}
bool LoggerUtil::IsLogWarningEnabled(LoggerTags tag) {
  return IsEnabled(tag, ELogUtilType::Warning);
}
bool LoggerUtil::IsLogErrorEnabled(LoggerTags tag) {
  return IsEnabled(tag, ELogUtilType::Error);
}
bool LoggerUtil::IsVerboseEnabled(LoggerTags tag) {
  return IsEnabled(tag, ELogUtilType::Verbose);
}

std::string LoggerUtil::GetColor(LoggerTags tag) {
  EnsureStarted();
  const LoggerState& state = State();
  LoggerColor color;
  for (int32_t i = 0; i < kLoggerTagsCount; ++i) {
    const uint32_t bit = 1u << i;
    if ((Bits(tag) & bit) == 0) continue;
    auto it = state.colorDict.find(bit);
    // A bit without a colour is passed over: for Server | ObjectPooling with only ObjectPooling
    // configured, the colour of bit 16 is used.
    if (it == state.colorDict.end()) continue;
    color = it->second;
    break;
  }
  // Eight hex digits and the terminating null; ToByte keeps each channel to two digits.
  char text[9];
  std::snprintf(text, sizeof(text), "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g),
                ToByte(color.b), ToByte(color.a));
  return std::string(text, 8);
}

void LoggerUtil::Write(LoggerTags tag, ELogUtilType level, const std::string& message,
                       const void* contextObj) {
  // Emit has checked this already to avoid formatting unwanted lines, but LogError with a code
  // calls Write directly and relies on this check.
  if (!IsEnabled(tag, level)) return;
  const LoggerState& state = State();
  if (!state.backend.write) return;
  const float seconds =
      state.backend.realtimeSinceStartup ? state.backend.realtimeSinceStartup() : 0.f;
  std::string line = "<color=#";
  line += GetColor(tag);
  line += "><b>[";
  line += FormatSeconds(seconds);
  line += "][";
  line += LoggerTagsName(tag);
  line += "]</b></color> ";
  line += message;
  // Verbose lines go to the plain log.
  const ELogUtilType channel = level == ELogUtilType::Verbose ? ELogUtilType::Log : level;
  state.backend.write(channel, line, contextObj);
}

}  // namespace zq
