// UnitRankUpLibrary: the rank-up animation's merit sprites per metal (MeritsByType: attack,
// defense, pass) and its effect templates per card metal. Read from JSON
// ({"_bronzeMerits": {"Attack": ..., "Defense": ..., "Pass": ...}, "_ringEffect": {...}, ...}).
//
// GetMerits of a metal outside bronze to gold logs the error and gives empty sprites.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/particles_by_metal.h"

namespace zq {

struct MeritsByType {
  engine::Sprite Attack;
  engine::Sprite Defense;
  engine::Sprite Pass;

  static void DescribeLibraryFields(LibraryFieldList<MeritsByType>& f) {
    f.Add("Attack", &MeritsByType::Attack)
        .Add("Defense", &MeritsByType::Defense)
        .Add("Pass", &MeritsByType::Pass);
  }
};

class UnitRankUpLibrary {
 public:
  const MeritsByType& GetMerits(Server::EMetalType metal) const;

  const ParticlesByMetal& RingEffect() const { return _ringEffect; }
  const ParticlesByMetal& RingAbsorbEffect() const { return _ringAbsorbEffect; }
  const ParticlesByMetal& MainCardEffect() const { return _mainCardEffect; }
  const ParticlesByMetal& CardRevealEffect() const { return _cardRevealEffect; }
  const ParticlesByMetal& StarExplosionEffect() const { return _starExplosionEffect; }
  const ParticlesByMetal& StarMovingEffect() const { return _starMovingEffect; }
  const ParticlesByMetal& MeritLensEffect() const { return _meritLensEffect; }
  const ParticlesByMetal& MeritExplosion() const { return _meritExplosion; }
  const ParticlesByMetal& MeritDust() const { return _meritDust; }

  static std::optional<UnitRankUpLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<UnitRankUpLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<UnitRankUpLibrary>& f);

  MeritsByType _bronzeMerits;
  MeritsByType _silverMerits;
  MeritsByType _goldMerits;
  ParticlesByMetal _ringEffect;
  ParticlesByMetal _ringAbsorbEffect;
  ParticlesByMetal _mainCardEffect;
  ParticlesByMetal _cardRevealEffect;
  ParticlesByMetal _starExplosionEffect;
  ParticlesByMetal _starMovingEffect;
  ParticlesByMetal _meritLensEffect;
  ParticlesByMetal _meritExplosion;
  ParticlesByMetal _meritDust;
};

}  // namespace zq
