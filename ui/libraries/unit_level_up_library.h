// UnitLevelUpLibrary: the effect templates of the level-up animation, one per card metal for
// each step (absorb, incremental, reveal, main, mask, sacrifice). Read from JSON
// ({"_absorbEffects": {"Bronze": ..., "Silver": ..., "Gold": ...}, ...}).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/particles_by_metal.h"

namespace zq {

// Holds one ParticlesByMetal per animation step and hands each out by const reference. The class
// does not choose a metal itself: a caller takes the step's set first and picks the metal from
// that.
class UnitLevelUpLibrary {
 public:
  // This and the accessors below refer to members of the library, so the library must outlive any
  // reference kept from them.
  const ParticlesByMetal& AbsorbEffects() const { return _absorbEffects; }
  const ParticlesByMetal& IncrementalEffects() const { return _incrementalEffects; }
  const ParticlesByMetal& RevealEffects() const { return _revealEffects; }
  const ParticlesByMetal& MainEffects() const { return _mainEffects; }
  const ParticlesByMetal& MaskEffects() const { return _maskEffects; }
  const ParticlesByMetal& SacrificeEffect() const { return _sacrificeEffect; }

  // The result is optional, so the caller must check that it holds a library before using an
  // accessor.
  static std::optional<UnitLevelUpLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<UnitLevelUpLibrary>(text, error);
  }
  // A new step needs a member, an accessor and an entry here. The last key, _sacrificeEffect, is
  // singular unlike the other five, and the asset must spell it that way.
  static void DescribeLibraryFields(LibraryFieldList<UnitLevelUpLibrary>& f) {
    f.Add("_absorbEffects", &UnitLevelUpLibrary::_absorbEffects)
        .Add("_incrementalEffects", &UnitLevelUpLibrary::_incrementalEffects)
        .Add("_revealEffects", &UnitLevelUpLibrary::_revealEffects)
        .Add("_mainEffects", &UnitLevelUpLibrary::_mainEffects)
        .Add("_maskEffects", &UnitLevelUpLibrary::_maskEffects)
        .Add("_sacrificeEffect", &UnitLevelUpLibrary::_sacrificeEffect);
  }

  ParticlesByMetal _absorbEffects;
  ParticlesByMetal _incrementalEffects;
  ParticlesByMetal _revealEffects;
  ParticlesByMetal _mainEffects;
  ParticlesByMetal _maskEffects;
  ParticlesByMetal _sacrificeEffect;
};

}  // namespace zq
