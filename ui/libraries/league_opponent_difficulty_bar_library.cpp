/*
 * Answers colour lookups from a map that the first call builds out of the configured list.
 */
#include "ui/libraries/league_opponent_difficulty_bar_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {

LeagueOpponentDifficultyBarSlotColors
LeagueOpponentDifficultyBarLibrary::GetBarSlotColorsBasedOnDifficulty(
    Server::OpponentDifficulty difficulty) const {
  // The map is built once, inside a const method through a mutable member, so entries added to
  // _difficultiesConfig after the first lookup are not seen.
  if (!_dictionary) {
    auto& dictionary = _dictionary.emplace();
    for (const auto& config : _difficultiesConfig) {
      // emplace leaves an existing key alone, so the earlier of two entries stays and only the log
      // shows the other.
      if (!dictionary.emplace(config.Difficulty, config.SlotColors).second) {
        ReportLibraryError("LeagueOpponentDifficultyBarLibrary: the difficulty " +
                           std::to_string(static_cast<int32_t>(config.Difficulty)) +
                           " is listed twice; the first entry is kept");
      }
    }
  }
  auto it = _dictionary->find(difficulty);
  if (it != _dictionary->end()) return it->second;
  const engine::Color clear{0.f, 0.f, 0.f, 0.f};
  return {clear, clear, clear};
}

std::optional<LeagueOpponentDifficultyBarLibrary> LeagueOpponentDifficultyBarLibrary::FromJson(
    std::string_view text, std::string* error) {
  return ReadLibraryJson<LeagueOpponentDifficultyBarLibrary>(text, error);
}

}  // namespace zq
