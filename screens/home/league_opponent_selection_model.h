// The opponent selection's shared state: what its rows and its re-roll button show, and the
// presses that travel back from them.
//
// A row (OpponentSelectionRow) turns the server's opponent into display texts and writes them
// here; the row's view (UserDataItemView) watches its entry and fills the row's labels, images
// and button. The re-roll button works the same way (LeagueReRollOpponentsButtonView). Button
// presses are the model's commands, answered by the rows and the panel.
//
// The home scene keeps one model for its lifetime: views built when the panel opens again get
// the stored values at once. OpponentsButtonEnabled is the exception a view skips: its stored
// value may belong to an earlier opening, so a new view takes the button's state from the row's
// data and only later changes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rx/reactive_command.h"
#include "platform/rx/reactive_property.h"
#include "records/league_records.h"

namespace zq {

struct UserCommonData {
  std::string Name;
  std::string Formation;
  std::string Level;
  bool IsButtonEnabled = false;
};

// The record of an exhibition's or a tour's rival: wins, draws and losses.
struct DefaultMatchData {
  bool IsVisible = false;
  std::string Wins;
  std::string Draws;
  std::string Loses;
};

// The player's figures in the league: the streak, the fans bonus and the fans towards the next
// milestone (MilestoneFans is the max label once every milestone is reached).
struct LeagueLocalUserData {
  std::string WinStreak;
  std::string FansMultiplier;
  std::string CurrentFans;
  std::string MilestoneFans;
  float MilestonePercentageProgress = 0.f;
};

// A league rival's difficulty and the fans a victory over it brings.
struct LeagueOpponentData {
  std::string Difficulty;
  std::string FansToWin;
  int32_t AmountDifficultyBarBlockActive = 0;
  Server::OpponentDifficulty OpponentDifficulty = Server::OpponentDifficulty::VeryEasy;
  bool HaveToPlayDifficultyParticles = false;
};

namespace OpponentSelection {

struct LeagueMatchData {
  bool IsVisible = false;
  LeagueLocalUserData LocalUserData;
  LeagueOpponentData OpponentData;
};

// What one row shows. A clone shares the three parts with its original.
struct UserData {
  std::shared_ptr<UserCommonData> CommonData = std::make_shared<UserCommonData>();
  std::shared_ptr<::zq::DefaultMatchData> DefaultMatchData =
      std::make_shared<::zq::DefaultMatchData>();
  std::shared_ptr<OpponentSelection::LeagueMatchData> LeagueMatchData =
      std::make_shared<OpponentSelection::LeagueMatchData>();

  std::shared_ptr<UserData> Clone() const { return std::make_shared<UserData>(*this); }
};

}  // namespace OpponentSelection

struct ReRollButtonCanvasGroupData {
  float Alpha = 0.f;
  bool Interactable = false;
  bool BlocksRaycast = false;
  friend bool operator==(const ReRollButtonCanvasGroupData&,
                         const ReRollButtonCanvasGroupData&) = default;
};

struct ReRollButtonData {
  std::string ReRollText;
  bool ButtonEnabled = false;
};

class LeagueOpponentSelectionModel {
 public:
  static constexpr int kOpponents = 3;
  using UserDataPtr = std::shared_ptr<OpponentSelection::UserData>;

  // A new record replaces the old one (records compare by identity), so every write notifies.
  rx::ReactiveProperty<UserDataPtr> LocalUserData;
  std::array<rx::ReactiveProperty<UserDataPtr>, kOpponents> OpponentsData;
  std::array<rx::ReactiveCommand<>, kOpponents> OpponentsButtonPressed;
  std::array<rx::ReactiveProperty<bool>, kOpponents> OpponentsButtonEnabled;
  rx::ReactiveProperty<::zq::ReRollButtonCanvasGroupData> ReRollButtonCanvasGroupData;
  rx::ReactiveProperty<std::shared_ptr<::zq::ReRollButtonData>> ReRollButtonData;
  rx::ReactiveCommand<> ReRollButtonPressed;
};

}  // namespace zq
