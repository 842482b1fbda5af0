/*
 * Turns environment values into names and back, reads a developer's saved environment, and does
 * the arithmetic of the line-up grid. The grid functions keep no state and work on three forms of
 * a position: a slot number, a column, and a row held as a single-bit flag. RowToInt turns the
 * flag into an index for the start and end tables, while GetSlotRow goes from slot to line to
 * flag. The slot boundaries are written out separately in several functions, so a change to the
 * grid has to be made in each of them.
 */
#include "frame/global/global_values.h"

#include <array>
#include <climits>

#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"
#include "platform/engine/prefs/preferences.h"

namespace zq {
namespace {

// Indexed by the enum's numeric value, so the order must follow EServerEnvironment, from Dev3 at 0
// to Pro at 11. Too many names fail to compile, but too few would leave empty names at the end.
constexpr std::array<std::string_view, kServerEnvironmentCount> kEnvironmentNames = {
    "Dev3", "Dev2", "Dev1", "Dev", "ReleaseCandidate", "ExternalReleases", "Dev4", "Dev5",
    "Int",  "Qa1",  "Qa2",  "Pro",
};

}  // namespace

std::string EServerEnvironmentName(EServerEnvironment environment) {
  const auto i = static_cast<int32_t>(environment);
  if (i < 0 || i >= kServerEnvironmentCount) return std::to_string(i);
  return std::string(kEnvironmentNames[static_cast<size_t>(i)]);
}

std::optional<EServerEnvironment> ServerEnvironmentFromInt(int32_t value) {
  if (value < 0 || value >= kServerEnvironmentCount) return std::nullopt;
  return static_cast<EServerEnvironment>(value);
}

// The result is only returned, not applied; the caller has to pass it to SetServerEnvironment. The
// build check comes first, so a release build does not touch the preferences, and an absent key
// returns without the warning that a bad value gets.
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

// The line-up grid.

const char* GlobalValues::Formation::ToString(ERowAreas row) {
  switch (row) {
    case ERowAreas::GOAL_KEEPER:
      return "GOAL_KEEPER";
    case ERowAreas::DEFENSE:
      return "DEFENSE";
    case ERowAreas::DEFENSE_MIDFIELD:
      return "DEFENSE_MIDFIELD";
    case ERowAreas::MIDFIELD:
      return "MIDFIELD";
    case ERowAreas::MIDFIELD_ATTACK:
      return "MIDFIELD_ATTACK";
    case ERowAreas::ATTACK:
      return "ATTACK";
  }
  // Reached by a value that is not exactly one row, such as a mask of several rows like 7.
  return "?";
}

const char* GlobalValues::Formation::ToString(EFieldAreas area) {
  switch (area) {
    case EFieldAreas::DEFENSE:
      return "DEFENSE";
    case EFieldAreas::MIDFIELD:
      return "MIDFIELD";
    case EFieldAreas::ATTACK:
      return "ATTACK";
  }
  return "?";
}

int GlobalValues::Formation::FormationRowStartIndex(ERowAreas row) {
  static constexpr int kStart[6] = {0, 1, 6, 11, 16, 21};
  int i = RowToInt(row);
  return i < 0 ? -1 : kStart[i];
}

int GlobalValues::Formation::FormationRowEndIndex(ERowAreas row) {
  static constexpr int kEnd[6] = {0, 5, 10, 15, 20, 23};
  int i = RowToInt(row);
  return i < 0 ? -1 : kEnd[i];
}

// Neighbouring areas share a row: 7 is 1+2+4, 28 is 4+8+16 and 48 is 16+32, so DEFENSE_MIDFIELD
// counts in both DEFENSE and MIDFIELD, and MIDFIELD_ATTACK in both MIDFIELD and ATTACK. Test a row
// with a bitwise and, not by equality.
int32_t GlobalValues::Formation::FieldAreaRowMask(EFieldAreas area) {
  switch (area) {
    case EFieldAreas::DEFENSE:
      return 7;
    case EFieldAreas::MIDFIELD:
      return 28;
    case EFieldAreas::ATTACK:
      return 48;
  }
  return 0;
}

GlobalValues::Formation::ERowAreas GlobalValues::Formation::GetRowByPosition(int slot) {
  if (slot == 0) return ERowAreas::GOAL_KEEPER;
  if (slot >= 1 && slot <= 5) return ERowAreas::DEFENSE;
  if (slot >= 6 && slot <= 10) return ERowAreas::DEFENSE_MIDFIELD;
  if (slot >= 11 && slot <= 15) return ERowAreas::MIDFIELD;
  if (slot >= 16 && slot <= 20) return ERowAreas::MIDFIELD_ATTACK;
  return ERowAreas::ATTACK;
}

int GlobalValues::Formation::RowToInt(ERowAreas row) {
  switch (row) {
    case ERowAreas::GOAL_KEEPER:
      return 0;
    case ERowAreas::DEFENSE:
      return 1;
    case ERowAreas::DEFENSE_MIDFIELD:
      return 2;
    case ERowAreas::MIDFIELD:
      return 3;
    case ERowAreas::MIDFIELD_ATTACK:
      return 4;
    case ERowAreas::ATTACK:
      return 5;
  }
  return -1;
}

// Inverse of GetSlotRow and GetSlotColumn for slots 0 to 23: slot 13 is MIDFIELD column 2, and 2 +
// 11 gives 13 again. The column is not range-checked, so DEFENSE column 5 gives 6, the first slot
// of the next row.
int GlobalValues::Formation::RowIndexToSlotIndex(ERowAreas row, int column) {
  switch (row) {
    case ERowAreas::GOAL_KEEPER:
      return 0;
    case ERowAreas::DEFENSE:
      return column + 1;
    case ERowAreas::DEFENSE_MIDFIELD:
      return column + 6;
    case ERowAreas::MIDFIELD:
      return column + 11;
    case ERowAreas::MIDFIELD_ATTACK:
      return column + 16;
    case ERowAreas::ATTACK:
      // The attack row uses columns 1 to 3, so the offset is 20 although the row starts at slot
      // 21.
      return column + 20;
  }
  return column - 9;
}

int GlobalValues::Formation::GetSlotColumn(int slot) {
  if (slot == 0) return 2;
  if (slot > 20) return slot - 20;
  // Negative slots are not on the grid; C-style remainder keeps the arithmetic defined.
  return (slot - 1) % 5;
}

int GlobalValues::Formation::GetSlotLine(int slot) {
  // ceil(slot / 5) in integer arithmetic.
  int q = slot / 5;
  return slot % 5 > 0 ? q + 1 : q;
}

GlobalValues::Formation::ERowAreas GlobalValues::Formation::GetSlotRow(int slot) {
  int line = GetSlotLine(slot);
  // Lines up to 30 keep the shifted bit inside a positive int32_t.
  if (line < 0 || line > 30) return static_cast<ERowAreas>(0);
  return static_cast<ERowAreas>(int32_t{1} << line);
}

}  // namespace zq
