/*
 * Turns the audio enums into the text names the audio package is addressed by. Sounds and
 * playlists are looked up by enum value in constant tables through one shared helper, while the
 * single bus is compared directly. A value outside its table becomes its decimal number, so a
 * lookup has no failure case.
 */
#include "frame/audio/sound.h"

#include <array>
#include <string_view>

namespace zq {
namespace {

// Position is the enum value, so the order must follow Sound: CrowdGoal is 5 and sits at index 5.
// A missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kSoundCount> kSounds = {
    "Button",
    "CollectPurchase",
    "CrowdApplause",
    "CrowdAtmosphere",
    "CrowdFailure",
    "CrowdGoal",
    "DiscoverUnit",
    "DistillUnit",
    "ExplodeIcon",
    "ExplodeItem",
    "FastRoulette",
    "FieldCreation",
    "FinalWhistle",
    "FreeRouletteButton",
    "GetCurrencyButton",
    "ImproveUnit",
    "IncreaseBarLevel",
    "IncreaseCounter",
    "IncreaseCounterStop",
    "IncreaseExtraSpins",
    "IncreaseUnit",
    "InitialWhistle",
    "ItemEntering",
    "LevelUp",
    "LevelUpBar",
    "LevelUpUnit",
    "LevelUpUnitStop",
    "LineCreation",
    "LongPass",
    "MidWhistle",
    "MixUnits",
    "NavBarButton",
    "PlaceIntoSlot",
    "PowerfulShoot",
    "PromoteUnit",
    "RankUpUnit",
    "RewardingButton",
    "RouletteAcceleration",
    "RouletteStopping",
    "SelectUnit",
    "ShortPass",
    "SlowRoulette",
    "SynergyOff",
    "SynergyOn",
    "TutorialBoxClosure",
    "TutorialBoxCreation",
    "CancelExit",
    "PayGems",
    "Shiny",
    "OpponentsEmerge",
    "PlayerStats",
    "WinResult",
    "DrawResult",
    "LoseResult",
};

constexpr std::array<std::string_view, kPlayListCount> kPlayLists = {"MainMusic", "Gameplay",
                                                                     "RouletteMusic"};

template <size_t N>
std::string Name(const std::array<std::string_view, N>& names, int32_t value) {
  // For the sounds N is 54, so 53 gives LoseResult, while 54 gives the text 54 and -1 gives -1.
  if (value < 0 || static_cast<size_t>(value) >= N) return std::to_string(value);
  return std::string(names[static_cast<size_t>(value)]);
}

}  // namespace

std::string SoundName(Sound sound) {
  return Name(kSounds, static_cast<int32_t>(sound));
}
std::string PlayListName(PlayList playList) {
  return Name(kPlayLists, static_cast<int32_t>(playList));
}
// A new member of Buses prints as its number until it gets a case here.
std::string BusesName(Buses bus) {
  return bus == Buses::SFX ? "SFX" : std::to_string(static_cast<int32_t>(bus));
}

}  // namespace zq
