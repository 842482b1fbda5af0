/*
 * Crosses two word tables into a nickname list, then shuffles and indexes that list. The public
 * calls go through one function-local static that pairs the names with their random generator,
 * built by whichever call comes first. A shuffle therefore changes what every later lookup
 * returns. The list has no lock, so a call that changes it must not overlap with another.
 */
#include "account/names/player_name_database.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

namespace zq {

namespace {

// The list is written as 39 leading words by 31 trailing words; the leading word picks how the
// two are joined, so the list mixes joined words, two-word names and names with numbers.
constexpr std::array<std::string_view, 39> kLeading = {
    "Shadow", "Rapid", "Golden", "Iron",  "Silent", "Lucky",   "Crazy",   "Flying",
    "Dark",   "Wild",  "Super",  "Mega",  "Ultra",  "Red",     "Blue",    "Green",
    "Cosmic", "Turbo", "Night",  "Storm", "Frost",  "Blaze",   "Royal",   "Magic",
    "Brave",  "Swift", "Grim",   "Neon",  "Atomic", "Hyper",   "Rocket",  "Lone",
    "Mad",    "Cool",  "Sneaky", "Jolly", "Steel",  "Thunder", "Electric"};
// MakeName's number formula repeats this length as a literal 31, so the two change together.
constexpr std::array<std::string_view, 31> kTrailing = {
    "Striker", "Keeper", "Winger",  "Falcon", "Tiger", "Wolf",    "Panther", "Eagle",
    "Dragon",  "Cobra",  "Rhino",   "Shark",  "Fox",   "Bull",    "Lion",    "Hawk",
    "Viper",   "Legend", "Captain", "Ace",    "Boss",  "Rider",   "Ninja",   "Knight",
    "Pirate",  "Wizard", "Titan",   "Rebel",  "Ghost", "Phantom", "Maestro"};

// Cases 5 to 7 share the plain join. The number runs from 7 to 99: lead 3 and trail 7 sum to 10,
// remainder 2, and 7 + 100 % 93 gives "IronEagle14".
std::string MakeName(size_t lead, size_t trail) {
  const std::string first(kLeading[lead]);
  const std::string second(kTrailing[trail]);
  switch ((lead + trail) % 8) {
    case 0:
    case 1:
      return first + " " + second;
    case 2:
      return first + second + std::to_string(7 + (lead * 31 + trail) % 93);
    case 3:
      return first + "_" + second;
    case 4:
      return "The" + first + second;
    default:
      return first + second;
  }
}

std::vector<std::string> BuiltInNames() {
  std::vector<std::string> names;
  names.reserve(kLeading.size() * kTrailing.size());
  for (size_t lead = 0; lead < kLeading.size(); ++lead) {
    for (size_t trail = 0; trail < kTrailing.size(); ++trail) {
      names.push_back(MakeName(lead, trail));
    }
  }
  return names;
}

struct NameList {
  std::vector<std::string> nameCollection = BuiltInNames();
  std::mt19937 random{std::random_device{}()};
};

NameList& List() {
  static NameList list;
  return list;
}

}  // namespace

void PlayerNameDatabase::Prepate() {
  NameList& list = List();
  std::shuffle(list.nameCollection.begin(), list.nameCollection.end(), list.random);
}

// Returns a copy, so a later shuffle leaves names already handed out unchanged. With 1,209 names,
// index 1210 reads entry 1.
std::string PlayerNameDatabase::GetName(int32_t pIndex) {
  const std::vector<std::string>& names = List().nameCollection;
  // Only ResetForTesting can leave the list empty; the modulo below would then divide by zero.
  if (names.empty()) return "";
  // A negative index counts as its distance from 0, so no caller reads outside the list.
  const uint64_t index = pIndex < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(pIndex))
                                    : static_cast<uint64_t>(pIndex);
  return names[index % names.size()];
}

size_t PlayerNameDatabase::Count() {
  return List().nameCollection.size();
}

// The names keep the given order until Prepate runs.
void PlayerNameDatabase::ResetForTesting(std::vector<std::string> names, uint32_t seed) {
  List().nameCollection = std::move(names);
  List().random.seed(seed);
}

void PlayerNameDatabase::RestoreForTesting() {
  List().nameCollection = BuiltInNames();
  List().random.seed(std::random_device{}());
}

}  // namespace zq
