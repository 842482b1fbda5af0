// The game's names of its sounds, playlists and buses. Each member's name is the name under
// which the audio package knows the sound group, playlist or bus, so the rest of the game never
// handles audio names as text.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class Sound : int32_t {
  Button = 0,
  CollectPurchase = 1,
  CrowdApplause = 2,
  CrowdAtmosphere = 3,
  CrowdFailure = 4,
  CrowdGoal = 5,
  DiscoverUnit = 6,
  DistillUnit = 7,
  ExplodeIcon = 8,
  ExplodeItem = 9,
  FastRoulette = 10,
  FieldCreation = 11,
  FinalWhistle = 12,
  FreeRouletteButton = 13,
  GetCurrencyButton = 14,
  ImproveUnit = 15,
  IncreaseBarLevel = 16,
  IncreaseCounter = 17,
  IncreaseCounterStop = 18,
  IncreaseExtraSpins = 19,
  IncreaseUnit = 20,
  InitialWhistle = 21,
  ItemEntering = 22,
  LevelUp = 23,
  LevelUpBar = 24,
  LevelUpUnit = 25,
  LevelUpUnitStop = 26,
  LineCreation = 27,
  LongPass = 28,
  MidWhistle = 29,
  MixUnits = 30,
  NavBarButton = 31,
  PlaceIntoSlot = 32,
  PowerfulShoot = 33,
  PromoteUnit = 34,
  RankUpUnit = 35,
  RewardingButton = 36,
  RouletteAcceleration = 37,
  RouletteStopping = 38,
  SelectUnit = 39,
  ShortPass = 40,
  SlowRoulette = 41,
  SynergyOff = 42,
  SynergyOn = 43,
  TutorialBoxClosure = 44,
  TutorialBoxCreation = 45,
  CancelExit = 46,
  PayGems = 47,
  Shiny = 48,
  OpponentsEmerge = 49,
  PlayerStats = 50,
  WinResult = 51,
  DrawResult = 52,
  LoseResult = 53,
};

inline constexpr int32_t kSoundCount = 54;

enum class PlayList : int32_t { MainMusic = 0, Gameplay = 1, RouletteMusic = 2 };

inline constexpr int32_t kPlayListCount = 3;

// SFX: the bus of all sound effects.
enum class Buses : int32_t { SFX = 0 };

// Member names; a number that is no member prints as the number.
std::string SoundName(Sound sound);
std::string PlayListName(PlayList playList);
std::string BusesName(Buses bus);

}  // namespace zq
