/*
 * Answers questions about one league from its server configuration and the player's state: which
 * units may play, how far the fans have come along the milestones, and whether the league has
 * started or ended. The tier, time and UI getters prefer the configuration and fall back to the
 * state. The current milestone is found by counting reached thresholds, and nothing is cached, so
 * a new state shows at the next call.
 */
#include "match/engine/league/league_entity.h"

#include <cmath>

#include "match/engine/units/unit.h"

namespace zq {

namespace {

Rarity ToRarity(Server::EMetalType metal) {
  // Cast by number, so both enums must give each metal the same value.
  return static_cast<Rarity>(metal);
}

// Whole seconds from `from` to `to` (ms since 1970), rounded to nearest, halves to even. In
// doubles, so that no pair of server times can overflow.
double RoundedSeconds(int64_t fromMs, int64_t toMs) {
  // Under the default rounding mode 500 ms becomes 0, 1500 ms becomes 2 and 2500 ms also becomes
  // 2.
  return std::nearbyint((static_cast<double>(toMs) - static_cast<double>(fromMs)) / 1000.0);
}

bool LacksTime(const Server::LeagueTime& t) {
  return t.start == 0 && t.end == 0;
}

}  // namespace

LeagueEntity::LeagueEntity(UnitBound minUnit, UnitBound maxUnit) {
  configuration_.requirements.minUnit = {minUnit.star,
                                         static_cast<Server::EMetalType>(minUnit.metal)};
  configuration_.requirements.maxUnit = {maxUnit.star,
                                         static_cast<Server::EMetalType>(maxUnit.metal)};
}

const std::string& LeagueEntity::LeagueId() const {
  return configuration_.id.empty() ? state_.id : configuration_.id;
}

const std::string& LeagueEntity::Tier() const {
  return configuration_.tier.empty() ? state_.tier : configuration_.tier;
}

const Server::LeagueTime& LeagueEntity::LeagueTime() const {
  // The reference may point into the state, whose contents UpdateState replaces, so a caller that
  // needs the old times after an update must copy them.
  return LacksTime(configuration_.time) ? state_.time : configuration_.time;
}

const Server::LeagueUiConfiguration& LeagueEntity::LeagueUiConfiguration() const {
  const auto& ui = configuration_.uiConfiguration;
  return ui.panelImage.empty() && ui.nameKey.empty() ? state_.uiConfiguration : ui;
}

const Server::InsideTheRangeRewardsData* LeagueEntity::GetInsideTheRangeReward(int index) const {
  const auto& list = configuration_.classificationRewards.insideTheRangeRewards;
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[index];
}

LeagueEntity::UnitBound LeagueEntity::MinUnit() const {
  const auto& r = configuration_.requirements.minUnit;
  return {r.star, ToRarity(r.metal)};
}

LeagueEntity::UnitBound LeagueEntity::MaxUnit() const {
  const auto& r = configuration_.requirements.maxUnit;
  return {r.star, ToRarity(r.metal)};
}

bool LeagueEntity::UnitFitsRequirements(const Unit& unit) const {
  const UnitBound min = MinUnit();
  const UnitBound max = MaxUnit();
  return unit.FitsLeagueMinRequirements(min.star, min.metal) &&
         unit.FitsLeagueMaxRequirements(max.star, max.metal);
}

bool LeagueEntity::LineUpUnitsFitsRequirements(
    const std::vector<std::shared_ptr<Unit>>& units) const {
  for (const auto& u : units) {
    if (u != nullptr && !UnitFitsRequirements(*u)) return false;
  }
  return true;
}

int LeagueEntity::GetCurrentMilestoneIndex() const {
  if (!IsUserEnrolled()) return 0;
  int reached = 0;
  for (const auto& m : configuration_.milestones) {
    // Counts on instead of stopping at the first miss. With thresholds 100, 250 and 500 and 250
    // fans the result is 2, which is also the index of the 500 milestone as long as the list
    // ascends.
    if (m.accumulatedFansNeeded <= state_.fans) ++reached;
  }
  return reached;
}

bool LeagueEntity::HasCompletedAllMilestones() const {
  const auto& list = configuration_.milestones;
  // Without the empty check a league that has no milestones would compare 0 with 0 and count as
  // completed.
  return !list.empty() && GetCurrentMilestoneIndex() == static_cast<int>(list.size());
}

bool LeagueEntity::GetCurrentMilestone(Server::LeagueMilestone& milestone) const {
  const auto& list = configuration_.milestones;
  if (list.empty()) return false;
  if (!IsUserEnrolled()) {
    milestone = list.front();
    return true;
  }
  const int index = GetCurrentMilestoneIndex();
  if (index >= static_cast<int>(list.size())) return false;
  milestone = list[index];
  return true;
}

float LeagueEntity::ProgressTo(const Server::LeagueMilestone& milestone) const {
  // A milestone that needs no fans is reached (and never divides by zero).
  if (milestone.accumulatedFansNeeded <= 0) return 1.0f;
  // Both sides become float first, because integer division would turn partial progress into 0:
  // 250 of 500 fans is 0.5.
  const float progress =
      static_cast<float>(state_.fans) / static_cast<float>(milestone.accumulatedFansNeeded);
  return progress > 1.0f ? 1.0f : progress;
}

float LeagueEntity::GetCurrentMilestoneProgress() const {
  Server::LeagueMilestone current;
  return GetCurrentMilestone(current) ? ProgressTo(current) : 1.0f;
}

float LeagueEntity::GetMilestoneProgress(int milestoneIndex) const {
  const auto& list = configuration_.milestones;
  if (milestoneIndex < 0 || milestoneIndex >= static_cast<int>(list.size())) return 1.0f;
  return ProgressTo(list[milestoneIndex]);
}

bool LeagueEntity::IsFinished(base::TimePoint serverTime) const {
  // With 500 ms left the difference rounds to 0 and the league already counts as finished; with
  // 501 ms left it does not.
  return RoundedSeconds(base::ToUnixMillis(serverTime), LeagueTime().end) <= 0;
}

bool LeagueEntity::IsStarted(base::TimePoint serverTime) const {
  // The same rounding delays the start: 500 ms after it still gives 0, 501 ms gives 1.
  return RoundedSeconds(LeagueTime().start, base::ToUnixMillis(serverTime)) > 0;
}

}  // namespace zq
