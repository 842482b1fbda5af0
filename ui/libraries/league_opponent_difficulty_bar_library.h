// LeagueOpponentDifficultyBarLibrary: the colours of the league opponent's difficulty bar (empty
// slot, full slot, glow) for each difficulty. The configuration array becomes a dictionary on
// the first lookup, kept for the asset's life. Read from JSON ({"_difficultiesConfig":
// [{"Difficulty": 0, "SlotColors": {"emptySlot": "#...", "fullSlot": ..., "glow": ...}}]}).
//
// A difficulty the asset lacks gives three fully transparent black colours; a repeated
// difficulty keeps its first entry and logs the repetition.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/league_records.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct LeagueOpponentDifficultyBarSlotColors {
  engine::Color emptySlot;
  engine::Color fullSlot;
  engine::Color glow;

  static void DescribeLibraryFields(LibraryFieldList<LeagueOpponentDifficultyBarSlotColors>& f) {
    f.Add("emptySlot", &LeagueOpponentDifficultyBarSlotColors::emptySlot)
        .Add("fullSlot", &LeagueOpponentDifficultyBarSlotColors::fullSlot)
        .Add("glow", &LeagueOpponentDifficultyBarSlotColors::glow);
  }
};

struct LeagueOpponentDifficultyBarConfiguration {
  Server::OpponentDifficulty Difficulty{};
  LeagueOpponentDifficultyBarSlotColors SlotColors;

  static void DescribeLibraryFields(LibraryFieldList<LeagueOpponentDifficultyBarConfiguration>& f) {
    f.Add("Difficulty", &LeagueOpponentDifficultyBarConfiguration::Difficulty)
        .Add("SlotColors", &LeagueOpponentDifficultyBarConfiguration::SlotColors);
  }
};

class LeagueOpponentDifficultyBarLibrary {
 public:
  LeagueOpponentDifficultyBarSlotColors GetBarSlotColorsBasedOnDifficulty(
      Server::OpponentDifficulty difficulty) const;

  static std::optional<LeagueOpponentDifficultyBarLibrary> FromJson(std::string_view text,
                                                                    std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<LeagueOpponentDifficultyBarLibrary>& f) {
    f.Add("_difficultiesConfig", &LeagueOpponentDifficultyBarLibrary::_difficultiesConfig);
  }

  std::vector<LeagueOpponentDifficultyBarConfiguration> _difficultiesConfig;
  mutable std::optional<std::map<Server::OpponentDifficulty, LeagueOpponentDifficultyBarSlotColors>>
      _dictionary;
};

}  // namespace zq
