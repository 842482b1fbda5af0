// GlobalValues: what the whole client shares without injection: the backend environment it
// talks to and named constants of the user interface, the asset bundles and the line-up grid
// (its sizes and slot geometry, GlobalValues::Formation).
//
//   auto titleId = RuntimeContants::TitleId(GlobalValues::Settings::ServerEnvironment());
//   if (name.size() < GlobalValues::Constants::MIN_NAME_LENGTH_ALLOWED) ...
//
// The environment is production (Pro) from process start; only the init scene's developer
// options change it, and an in-app restart keeps their choice. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace zq {

// The twelve backend environments.
enum class EServerEnvironment : int32_t {
  Dev3 = 0,
  Dev2 = 1,
  Dev1 = 2,
  Dev = 3,
  ReleaseCandidate = 4,
  ExternalReleases = 5,
  Dev4 = 6,
  Dev5 = 7,
  Int = 8,
  Qa1 = 9,
  Qa2 = 10,
  Pro = 11,
};

inline constexpr int32_t kServerEnvironmentCount = 12;

// The member's name, or the number for a value that is no member.
std::string EServerEnvironmentName(EServerEnvironment environment);
// The member of that value, or nothing when the number is no member.
std::optional<EServerEnvironment> ServerEnvironmentFromInt(int32_t value);

class GlobalValues {
 public:
  class Settings {
   public:
    using EServerEnvironment = zq::EServerEnvironment;

    // The preferences key of the developer's chosen environment.
    static constexpr std::string_view kSavedServerKey = "savedServer";

    static EServerEnvironment ServerEnvironment() { return GetServerEnvironment(); }
    static void SetServerEnvironment(EServerEnvironment environment) {
      _serverEnvironment = environment;
    }
    static EServerEnvironment GetServerEnvironment() { return _serverEnvironment; }

    // The developer's saved environment ("savedServer"), for the developer options. Only a
    // debug build reads it, and only one of the twelve members counts: a release build, an
    // absent key or another value (logged) give nothing.
    static std::optional<EServerEnvironment> ReadSavedServerEnvironment(
        const engine::Preferences& preferences);

    // Back to Pro (tests).
    static void ResetForTesting() { _serverEnvironment = EServerEnvironment::Pro; }

   private:
    static inline EServerEnvironment _serverEnvironment = EServerEnvironment::Pro;
  };

  struct Constants {
    // The cloud-script revision the server-data cache starts with (0: the live revision).
    static inline int32_t INITIAL_SPECIFIC_SERVER_VERSION = 0;
    static constexpr int32_t DAYS_ON_WEEK = 7;
    static constexpr int32_t MAX_NAME_LENGTH_ALLOWED_LONG_VERSION = 25;
    static constexpr int32_t MAX_NAME_LENGTH_ALLOWED_SHORT_VERSION = 9;
    static constexpr int32_t MIN_NAME_LENGTH_ALLOWED = 3;
    static constexpr std::string_view ASSET_BUNDLES_PATH = "AssetBundle/";
    static constexpr std::string_view ASSET_BUNDLES_PATH_FULL = "Assets/AssetBundle/";
    static constexpr std::string_view MANIFEST_DICTIONARY_KEY = "AssetBundleManifest";
    static constexpr std::string_view ASSET_BUNDLE_INFO_FILE_NAME = "AssetBundlesInfo";
    static constexpr std::string_view ASSET_BUNDLES_LOCAL_VERSION = "LOCAL";
    static constexpr std::string_view ORDER_BY_POWER_DESCENDING = "orderby_power_descending";
    static constexpr std::string_view ORDER_BY_POWER_ASCENDING = "orderby_power_ascending";
    static constexpr std::string_view ORDER_ASCENDING = "order_ascending";
    static constexpr std::string_view ORDER_DESCENDING = "order_descending";
  };

  struct Ui {
    static constexpr std::string_view EMPTY_STAT = "----";
    static constexpr std::string_view UNKNOWN_FLAG = "flag_unknown";
    static constexpr std::string_view UNKNOWN_CREST = "99";
    static constexpr std::string_view CREST_PREFIX = "crest_";
    static constexpr std::string_view UNIT_PLACEHOLDER = "0000_placeholder";
  };

  struct Materials {
    static constexpr std::string_view UI_DEFAULT_SHADER_NAME = "UI/Default";
    static constexpr std::string_view ATLAS_UV_RECT_PROPERTY_NAME = "_AtlasUvRect";
    static constexpr std::string_view MAIN_TEX2_PROPERTY_NAME = "_MainTex2";
  };

  struct Gameplay {
    static constexpr int32_t NUMBER_OF_PLAYS_PER_TIME = 15;
  };

  // The fixed geometry of the 24-slot line-up grid. Slot 0 is the goalkeeper (drawn in column
  // 2); slots 1-5, 6-10, 11-15 and 16-20 are columns 0-4 of the defense, defense-midfield,
  // midfield and midfield-attack rows; slots 21-23 are the attack row in columns 1-3. Rows are
  // flags (ERowAreas); the three field areas (EFieldAreas) group rows as seen from the side that
  // has the ball.
  struct Formation {
    static constexpr int32_t FORMATION_SIZE = 24;
    static constexpr int32_t LINE_UP_SIZE = 11;
    static constexpr float SYNERGY_POWER_DIVIDER = 10.0f;

    enum class ERowAreas : int32_t {
      GOAL_KEEPER = 1,
      DEFENSE = 2,
      DEFENSE_MIDFIELD = 4,
      MIDFIELD = 8,
      MIDFIELD_ATTACK = 16,
      ATTACK = 32,
    };

    enum class EFieldAreas : int32_t { DEFENSE = 0, MIDFIELD = 1, ATTACK = 2 };

    static const char* ToString(ERowAreas row);
    static const char* ToString(EFieldAreas area);

    // The six rows in flag order, and the first and last slot of each.
    static constexpr ERowAreas kAllRows[6] = {ERowAreas::GOAL_KEEPER,      ERowAreas::DEFENSE,
                                              ERowAreas::DEFENSE_MIDFIELD, ERowAreas::MIDFIELD,
                                              ERowAreas::MIDFIELD_ATTACK,  ERowAreas::ATTACK};
    static int FormationRowStartIndex(ERowAreas row);  // -1 for a value that is not a row
    static int FormationRowEndIndex(ERowAreas row);    // -1 for a value that is not a row

    // The rows (as a flag mask) that make up each field area: DEFENSE 7, MIDFIELD 28, ATTACK 48.
    static int32_t FieldAreaRowMask(EFieldAreas area);

    // 0 gives GOAL_KEEPER; 1-5 DEFENSE; 6-10 DEFENSE_MIDFIELD; 11-15 MIDFIELD; 16-20
    // MIDFIELD_ATTACK; anything else (21-23, negative or larger) ATTACK.
    static ERowAreas GetRowByPosition(int slot);
    // 1, 2, 4, 8, 16, 32 give 0-5; anything else -1.
    static int RowToInt(ERowAreas row);
    // Slot of a row and column; a value that is not a row gives column - 9.
    static int RowIndexToSlotIndex(ERowAreas row, int column);
    // 0 gives 2; 1-20 give (slot - 1) mod 5; above 20 give slot - 20.
    static int GetSlotColumn(int slot);
    // ceil(slot / 5): 0 for the goalkeeper, 1-4 for the five-slot rows, 5 for 21-23.
    static int GetSlotLine(int slot);
    // 2 to the power GetSlotLine(slot); 0 for a line outside 0-30.
    static ERowAreas GetSlotRow(int slot);
  };

  struct TourEncounter {
    static constexpr std::string_view ONE = "ToursEncounter1";
    static constexpr std::string_view TWO = "ToursEncounter2";
    static constexpr std::string_view THREE = "ToursEncounter3";
    static constexpr std::string_view FOUR = "ToursEncounter4";
  };
};

using ERowAreas = GlobalValues::Formation::ERowAreas;
using EFieldAreas = GlobalValues::Formation::EFieldAreas;

// The device settings noted at start-up.
struct DeviceInfo {
  DeviceInfo() = default;
  DeviceInfo(int32_t pScreenSleepTimeout, bool pMultiTouchEnabled)
      : screenSleepTimeout(pScreenSleepTimeout), multiTouchEnabled(pMultiTouchEnabled) {}
  friend bool operator==(const DeviceInfo&, const DeviceInfo&) = default;

  int32_t screenSleepTimeout = 0;
  bool multiTouchEnabled = false;
};

// The running platform as the analytics event names show it.
class MarventoApplication {
 public:
  // "iOS" on an iPhone player, otherwise the engine's platform name ("Android", "Linux", ...).
  static std::string Platform();
};

}  // namespace zq
