// The small value records every family of server records uses: currencies, rewards, units,
// line-ups, player cards, schedules, first-steps flags and claim badges, with the shared
// enumerations and text constants of the server namespace.
//
// A reward's body depends on its type and travels as JSON text in RewardInfo::data; read it in
// a second step with the record of that type:
//
//   if (reward.type == ERewardType::CURRENCY) {
//     Result<Currency> currency = reward.ReadDataAs<Currency>();
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace zq::Server {

enum class ERewardType : int32_t {
  NONE = 0,
  BOXED_GACHA = 1,
  USER_XP = 2,
  CURRENCY = 3,
  UNIT = 4,
  PREMIUM_GACHA = 5,
  DAILY_GACHA = 6,
  TIMED_GACHA = 7,
  ENERGY_MAX = 8,
  ENERGY_REFILL = 9,
  UNLOCKED_LINEUP_SLOT = 10,
  UNLOCKED_GAMEPLAY_SPEED = 11,
  FORMATION = 12,
  UNLOCKED_GAMEPLAYMODE = 13,
  SQUAD_LIMIT_INCREASE = 14,
  TIERED_GACHA = 15,
  ROULETTE = 16,
  FANS = 17,
  MULTIPLE_REWARDS = 18,
};

// A card's frame or metal. There is no member 0; a record that leaves it out reads as 0.
enum class EMetalType : int32_t { BRONZE = 1, SILVER = 2, GOLD = 3 };

enum class EMeritType : int32_t { Attack = 0, Defense = 1, Pass = 2 };

// A card's position.
enum class EUnitType : int32_t { GOALKEEPER = 0, DEFENDER = 1, MIDFIELDER = 2, FORWARD = 3 };

// A side of a match.
enum class EPlayerType : int32_t { PLAYER = 0, OPPONENT = 1 };

// Values of GachaRequest::gachaConfiguration.
struct EGachaConfigurationConstClass {
  static constexpr std::string_view NONE = "None";
  static constexpr std::string_view EXHIBITION_MATCH = "ExhibitionMatch";
  static constexpr std::string_view TOUR_ENCOUNTER_BEGINNER = "TourEncounterBeginner";
  static constexpr std::string_view TOUR_ENCOUNTER_EASY = "TourEncounterEasy";
  static constexpr std::string_view TOUR_ENCOUNTER_MEDIUM = "TourEncounterMedium";
  static constexpr std::string_view TOUR_ENCOUNTER_HARD = "TourEncounterHard";
  static constexpr std::string_view TIERED = "Tiered";
  static constexpr std::string_view TIMED = "Timed";
  static constexpr std::string_view DAILY = "Daily";
  static constexpr std::string_view PREMIUM = "Premium";
};

// Item types of drop-table results.
struct DropTableResultItemTypeConstClass {
  static constexpr std::string_view UNIT = "Unit";
  static constexpr std::string_view MERIT = "Merit";
  static constexpr std::string_view CURRENCY = "Currency";
  static constexpr std::string_view DROP_TABLE = "DropTable";
};

// An amount of one currency; Id is the currency code ("CR", "HC", "EN", ...).
struct Currency {
  std::string Id;
  int32_t Amount = 0;

  Currency Clone() const { return *this; }

  ZQ_RECORD(Currency, ZQ_FIELD(Id), ZQ_FIELD(Amount))
};

// A reward: its type and the JSON text of its body, whose record depends on the type (CURRENCY
// a Currency, UNIT a Unit, USER_XP a UserXpRewardnfo, FANS a FansRewardInfo, the gacha types
// their gacha info record).
struct RewardInfo {
  ERewardType type{};
  std::string data;

  // Reads the body as T. A body of another kind reads as a T with default fields (its keys are
  // unknown to T); only text that is not a JSON object of T's shape is an error.
  template <class T>
  Result<T> ReadDataAs() const {
    return ParseJsonText<T>(data);
  }

  ZQ_RECORD(RewardInfo, ZQ_FIELD(type), ZQ_FIELD(data))
};

struct UserXpRewardnfo {
  int32_t xp = 0;
  ZQ_RECORD(UserXpRewardnfo, ZQ_FIELD(xp))
};

struct FansRewardInfo {
  int32_t fans = 0;
  ZQ_RECORD(FansRewardInfo, ZQ_FIELD(fans))
};

// The player's level and experience; maxXP is the experience needed for the next level.
struct UserProgression {
  int32_t level = 0;
  int32_t currentXP = 0;
  int32_t maxXP = 0;
  float currencyRewardMultiplier = 0.0f;

  bool operator==(const UserProgression&) const = default;
  // "Level: 3, CurrentXp: 10, MaxXp: 40, CurrencyRewardMultiplier: 1.5"
  std::string ToString() const;

  ZQ_RECORD(UserProgression, ZQ_FIELD(level), ZQ_FIELD(currentXP), ZQ_FIELD(maxXP),
            ZQ_FIELD(currencyRewardMultiplier))
};

// The wire form of an owned card: catalog id, inventory instance id and its progression.
struct Unit {
  std::string unitId;
  std::string instanceId;
  int32_t level = 0;
  int32_t xp = 0;
  int32_t star = 0;  // 1 to 5
  EMetalType frame{};
  EMetalType metal{};

  ZQ_RECORD(Unit, ZQ_FIELD(unitId), ZQ_FIELD(instanceId), ZQ_FIELD(level), ZQ_FIELD(xp),
            ZQ_FIELD(star), ZQ_FIELD(frame), ZQ_FIELD(metal))
};

// A line-up by instance ids: the formation item and the units in slot order.
struct LineUp {
  std::string Formation;
  std::vector<std::string> Units;

  ZQ_RECORD(LineUp, ZQ_FIELD(Formation), ZQ_FIELD(Units))
};

// A line-up with the full unit records (opponents and matches).
struct PopulatedLineUp {
  std::string formation;
  std::vector<Unit> units;

  ZQ_RECORD(PopulatedLineUp, ZQ_FIELD(formation), ZQ_FIELD(units))
};

// A player's card as shown in matchmaking.
struct PlayerStats {
  std::string name;
  std::string nacionality;
  int32_t level = 0;
  int32_t victories = 0;
  int32_t draws = 0;
  int32_t defeats = 0;

  ZQ_RECORD(PlayerStats, ZQ_FIELD(name), ZQ_FIELD(nacionality), ZQ_FIELD(level),
            ZQ_FIELD(victories), ZQ_FIELD(draws), ZQ_FIELD(defeats))
};

struct PlayerSmallProfile {
  std::string name;
  std::string playerId;

  ZQ_RECORD(PlayerSmallProfile, ZQ_FIELD(name), ZQ_FIELD(playerId))
};

// A time span, both ends in ms since 1970-01-01 UTC.
struct Schedule {
  int64_t start = 0;
  int64_t end = 0;

  ZQ_RECORD(Schedule, ZQ_FIELD(start), ZQ_FIELD(end))
};

// The first-steps flags of a new player.
struct PlayerInitialized {
  bool isInitialized = false;
  bool shouldPlayFirstMatch = false;
  bool shouldPickFirstBoxGacha = false;
  bool shouldLevelUpFirstUnit = false;

  ZQ_RECORD(PlayerInitialized, ZQ_FIELD(isInitialized), ZQ_FIELD(shouldPlayFirstMatch),
            ZQ_FIELD(shouldPickFirstBoxGacha), ZQ_FIELD(shouldLevelUpFirstUnit))
};

struct ClaimGroups {
  // A claim group by its text ("Gacha", "Tour", "AvailableSlot", "Unit", "GameplaySpeed",
  // "Formation").
  struct GroupName {
    std::string Value;

    bool operator==(const GroupName&) const = default;

    ZQ_RECORD(GroupName, ZQ_FIELD(Value))
  };
};

// A claim badge: an item id in a group, with the ids of further claims to show with it.
struct Claim {
  std::string id;
  ClaimGroups::GroupName groupName;
  std::vector<std::string> dynamicClaimsToShow;

  // Equal when the ids and the group names are equal.
  bool operator==(const Claim& other) const {
    return id == other.id && groupName == other.groupName;
  }
  // (hash of id, 0 when empty) * 397, xor the hash of the group name (0 when empty).
  std::size_t Hash() const;
  // "Id: a, GroupName: Gacha, DynamicClaimsToShow: ["b"]"
  std::string ToString() const;

  ZQ_RECORD(Claim, ZQ_FIELD(id), ZQ_FIELD(groupName), ZQ_FIELD(dynamicClaimsToShow))
};

struct ClaimHash {
  std::size_t operator()(const Claim& claim) const { return claim.Hash(); }
};

struct PendingClaimsPoco {
  std::vector<Claim> claims;
  ZQ_RECORD(PendingClaimsPoco, ZQ_FIELD(claims))
};

// One claim group (the argument of ClaimGroupCompleted).
struct ClaimGroup {
  ClaimGroups::GroupName groupName;
  ZQ_RECORD(ClaimGroup, ZQ_FIELD(groupName))
};

}  // namespace zq::Server
