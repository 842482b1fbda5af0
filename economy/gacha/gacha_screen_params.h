// The parameters the gacha use cases hand to the gacha screens (the premium gacha cards' output
// port is i_show_premium_gacha_output.h). The screens themselves (the prize wheel, the boxed gacha
// panel, the market) live with the gacha screens; these are what the use cases fill and call.
//
// - RouletteScreenParams: the prize-wheel screen, which continues from the wheel's `state`;
//   Library is its settings asset ("RouletteDefaultLibrary" in bundle "libraries").
// - BoxedGachaPanelParams: the boxed gacha panel, revealing AwardedUnits out of BoxContent.
// - BoxedGachaReward: a stored boxed gacha turned into units (UC_DeserializeBoxedGachaReward).
// - ExtraBoxedGachaResult: the outcome of one extra pull, as the panel receives it.
// - IShowRouletteScreen, IShowBoxedGachaPanel: where those two screens are shown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/engine/units/unit.h"
#include "records/gacha_records.h"
#include "ui/libraries/roulette_library.h"

namespace zq {

struct RouletteScreenParams {
  static constexpr const char* kLibraryBundle = "libraries";
  static constexpr const char* kLibraryAsset = "RouletteDefaultLibrary";

  RouletteLibrary Library;  // the loaded settings asset
  Server::RouletteGachaInfo RouletteGachaInfo;
  std::function<void()> OnClose;
  std::function<void()> OnShow;
  std::function<void()> ToSetup;
};

struct BoxedGachaReward {
  std::string id;
  // Absent until the catalog has turned the server units into units.
  std::optional<std::vector<std::shared_ptr<Unit>>> boxContent;
  std::optional<std::vector<std::shared_ptr<Unit>>> awardedUnits;
  std::vector<int32_t> awardedUnitsUIIndexes;
  bool hasFreePulls = false;
  bool hasSeenVideo = false;
  int32_t hardCurrencyPurchaseCount = 0;
  std::string adPlacementIdToShow;
};

struct BoxedGachaPanelParams {
  std::vector<std::shared_ptr<Unit>> BoxContent;
  std::vector<std::shared_ptr<Unit>> AwardedUnits;
  std::vector<int32_t> AwardedUnitsUiIndexes;
  bool CanWatchVideo = false;
  bool FreeGachaPull = false;
  int32_t HardCurrencyPurchaseCount = 0;
  std::function<void()> OnClose;
  std::string AdPlacementIdToShow;

  // The panel for a resumed box: the video is offered only when it was not watched yet.
  static BoxedGachaPanelParams From(const BoxedGachaReward& reward);
};

struct ExtraBoxedGachaResult {
  std::vector<std::shared_ptr<Unit>> ExtraUnits;
  bool CanWatchVideo = false;
  bool CanPayToWin = false;
  bool FreeGachaPull = false;

  // "[ExtraBoxedGachaResult] ExtraUnits (a, b) canWatchVideo(True) canPayToWin(False)"
  std::string ToString() const;
};

// Where the prize-wheel screen and the boxed gacha panel are shown (the gacha screens'
// presenters, through the UI manager).
class IShowRouletteScreen {
 public:
  virtual ~IShowRouletteScreen() = default;
  virtual void ShowRoulette(std::shared_ptr<RouletteScreenParams> params) = 0;
};

class IShowBoxedGachaPanel {
 public:
  virtual ~IShowBoxedGachaPanel() = default;
  virtual void ShowBoxedGacha(std::shared_ptr<BoxedGachaPanelParams> params) = 0;
};

}  // namespace zq
