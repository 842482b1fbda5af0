// ExtendedMatchGenerator: expands a simulated half into the presentation plays the match
// manager runs, drawing from the match's generator in this order: for each simulated play, the
// kick-off (first play only) with its follow-ups, then a goal's feedback, or one draw for 2 or 3
// passes and one weighted pick for each; then one pick for the transition toward the next play
// (an advance or a shot when the holder keeps the ball, a steal when it changes). Every weighted
// pick is one draw; follow-ups add one pick each.
//
// Read from the configuration asset "ExtendedMatchGenerator" (bundle "gameplay"): the fifteen
// play-type assets and the seven weighted lists naming them. An empty list logs "Failed to do
// weighted select" and adds nothing (no draw).
//
//   auto generator = ExtendedMatchGenerator::FromJson(text, &error);
//   auto plays = generator->GenerateExtendedPlayList(random, half.playList);
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/engine/random/fg_random.h"
#include "match/engine/simulation/play_data.h"
#include "match/scene/a_play_type_data.h"
#include "match/scene/play_type.h"

namespace zq {

class ExtendedMatchGenerator {
 public:
  using PlayList = std::vector<std::shared_ptr<PlayType>>;
  using WeightedList = std::vector<WeightedPlayType>;

  static std::optional<ExtendedMatchGenerator> FromJson(std::string_view text, std::string* error);

  PlayList GenerateExtendedPlayList(std::shared_ptr<FGRandom> random,
                                    const std::vector<PlayData>& plays);
  // One pass for the play (a filler at the end of a half), without follow-ups; null when the
  // pass list is empty.
  std::shared_ptr<PlayType> GetPassPlay(const PlayData& play);
  std::shared_ptr<PlayType> CreatePlayType(const PlayData& play, const WeightedList& list);
  // One draw; null (no draw, a warning) for an empty list.
  static std::shared_ptr<APlayTypeData> SelectWeigthedPlayType(FGRandom& random,
                                                               const WeightedList& list);
  // The entry a draw's fraction (its low 16 bits / 65535) picks: the first whose running weight
  // total reaches sum x fraction (float sums, in list order).
  static size_t PickIndex(const std::vector<int32_t>& weights, float fraction);

  WeightedList midfieldKickoff;
  WeightedList goalFeedback;
  WeightedList goalKickGoal;
  WeightedList advanceFieldArea;
  WeightedList teamPassesOptions;
  WeightedList ballStealOptions;
  WeightedList attackBallStealOptions;
  std::shared_ptr<FGRandom> random;
  // The assets by name.
  std::map<std::string, std::shared_ptr<APlayTypeData>> assets;

 private:
  void AddPlayAndFollowUps(std::shared_ptr<PlayType> play, PlayList& list,
                           const std::vector<PlayData>& plays, size_t i);
};

}  // namespace zq
