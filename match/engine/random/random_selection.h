// RandomSelection: picking list items with the match's seeded generator, one draw per pick.
//
//   const auto& kicker = RandomSelection::SelectRandomItem(random, candidates);
//   auto other = RandomSelection::SelectAnotherRandomItem(random, candidates, kicker);
//
// The pick is the item at NextInt(0, count), so a match replays the same picks from the same
// seed. An empty list (or one holding nothing but the excluded item) is a programming error and
// throws before any draw. The picks from the engine's unseeded generator are on GeneralUtils.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "match/engine/random/fg_random.h"

namespace zq {

class RandomSelection {
 public:
  template <class T>
  static const T& SelectRandomItem(FGRandom& random, const std::vector<T>& list) {
    if (list.empty()) throw std::invalid_argument("SelectRandomItem of an empty list");
    const int32_t index = random.NextInt(0, static_cast<int32_t>(list.size()));
    return list[static_cast<size_t>(index)];
  }

  // Picks an item other than exclude. The list ends as it came but for order: an exclude that
  // was in it is taken out for the draw and put back at the end.
  template <class T>
  static T SelectAnotherRandomItem(FGRandom& random, std::vector<T>& list, const T& exclude) {
    if (std::all_of(list.begin(), list.end(), [&](const T& item) { return item == exclude; })) {
      throw std::invalid_argument("SelectAnotherRandomItem needs another item");
    }
    auto it = std::find(list.begin(), list.end(), exclude);
    const bool removed = it != list.end();
    if (removed) list.erase(it);
    T picked = SelectRandomItem(random, list);
    if (removed) list.push_back(exclude);
    return picked;
  }
};

}  // namespace zq
