/*
 * Maps a metal to its set of merit sprites and lists the JSON keys of the whole rank-up asset.
 * Only the merits need a lookup here; the effect sets are returned directly by the header's
 * accessors.
 */
#include "ui/libraries/unit_rank_up_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {

const MeritsByType& UnitRankUpLibrary::GetMerits(Server::EMetalType metal) const {
  switch (metal) {
    case Server::EMetalType::BRONZE:
      return _bronzeMerits;
    case Server::EMetalType::SILVER:
      return _silverMerits;
    case Server::EMetalType::GOLD:
      return _goldMerits;
  }
  // Static because a reference to it is returned; a local would dangle. It is shared by all failed
  // lookups, and each of those logs again.
  static const MeritsByType none;
  ReportLibraryError("metal: no merits for the metal " +
                     std::to_string(static_cast<int32_t>(metal)));
  return none;
}

// The three merit entries are MeritsByType and the rest ParticlesByMetal, so their JSON objects
// have different inner keys.
void UnitRankUpLibrary::DescribeLibraryFields(LibraryFieldList<UnitRankUpLibrary>& f) {
  f.Add("_bronzeMerits", &UnitRankUpLibrary::_bronzeMerits)
      .Add("_silverMerits", &UnitRankUpLibrary::_silverMerits)
      .Add("_goldMerits", &UnitRankUpLibrary::_goldMerits)
      .Add("_ringEffect", &UnitRankUpLibrary::_ringEffect)
      .Add("_ringAbsorbEffect", &UnitRankUpLibrary::_ringAbsorbEffect)
      .Add("_mainCardEffect", &UnitRankUpLibrary::_mainCardEffect)
      .Add("_cardRevealEffect", &UnitRankUpLibrary::_cardRevealEffect)
      .Add("_starExplosionEffect", &UnitRankUpLibrary::_starExplosionEffect)
      .Add("_starMovingEffect", &UnitRankUpLibrary::_starMovingEffect)
      .Add("_meritLensEffect", &UnitRankUpLibrary::_meritLensEffect)
      .Add("_meritExplosion", &UnitRankUpLibrary::_meritExplosion)
      .Add("_meritDust", &UnitRankUpLibrary::_meritDust);
}

}  // namespace zq
