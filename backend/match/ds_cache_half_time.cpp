#include "backend/match/ds_cache_half_time.h"

#include "frame/locator/containers.h"

namespace zq {

std::shared_ptr<IDS_Cache_HalfTime> DS_Cache_HalfTime::Current() {
  return Containers::TryResolve<IDS_Cache_HalfTime>();
}

R_HalfTime::R_HalfTime() : R_HalfTime(DS_Cache_HalfTime::Current()) {}

R_HalfTime::R_HalfTime(std::shared_ptr<IDS_Cache_HalfTime> cache) : cache_(std::move(cache)) {
  // Outside a Gameplay scene: a cache of its own that nothing else sees, so nothing leaks into
  // the next match.
  if (!cache_) cache_ = std::make_shared<DS_Cache_HalfTime>();
}

}  // namespace zq
