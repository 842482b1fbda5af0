// UnitPromoteLibrary: the effect templates of the promotion animation (main card and sacrificed
// cards), one per card metal for each step. Read from JSON
// ({"_mainCardEffect": {"Bronze": ..., "Silver": ..., "Gold": ...}, ...}).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/particles_by_metal.h"

namespace zq {

// Groups the effect sets of two kinds of card: five for the main card and four for the sacrificed
// ones. Each set covers the metals, so a caller chooses the step here and the metal in the
// returned ParticlesByMetal.
class UnitPromoteLibrary {
 public:
  // The accessors return references into this object without copying; a caller that keeps one must
  // keep the library alive as well.
  const ParticlesByMetal& MainCardIncrementalEffect() const { return _mainCardIncrementalEffect; }
  const ParticlesByMetal& MainCardEffect() const { return _mainCardEffect; }
  const ParticlesByMetal& MainCardRevealEffect() const { return _mainCardRevealEffect; }
  const ParticlesByMetal& MainCardMetalAbsorbEffect() const { return _mainCardMetalAbsorbEffect; }
  // Separate from MainCardMetalAbsorbEffect and read from its own key, so neither set stands in
  // for the other here.
  const ParticlesByMetal& MainCardMetalExtraAbsorbEffect() const {
    return _mainCardMetalExtraAbsorbEffect;
  }
  const ParticlesByMetal& SacrificeMaskEffect() const { return _sacrificeMaskEffect; }
  const ParticlesByMetal& SacrificeDustEffect() const { return _sacrificeDustEffect; }
  const ParticlesByMetal& SacrificeAbsorbEffect() const { return _sacrificeAbsorbEffect; }
  const ParticlesByMetal& SacrificeExplosionEffect() const { return _sacrificeExplosionEffect; }

  // On an empty optional there is no library to read; the error string is the place for the
  // reason.
  static std::optional<UnitPromoteLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<UnitPromoteLibrary>(text, error);
  }
  // Each key is paired with its member by hand. All nine members have the same type, so a key
  // bound to the wrong one would compile and show the wrong effect.
  static void DescribeLibraryFields(LibraryFieldList<UnitPromoteLibrary>& f) {
    f.Add("_mainCardIncrementalEffect", &UnitPromoteLibrary::_mainCardIncrementalEffect)
        .Add("_mainCardEffect", &UnitPromoteLibrary::_mainCardEffect)
        .Add("_mainCardRevealEffect", &UnitPromoteLibrary::_mainCardRevealEffect)
        .Add("_mainCardMetalAbsorbEffect", &UnitPromoteLibrary::_mainCardMetalAbsorbEffect)
        .Add("_mainCardMetalExtraAbsorbEffect",
             &UnitPromoteLibrary::_mainCardMetalExtraAbsorbEffect)
        .Add("_sacrificeMaskEffect", &UnitPromoteLibrary::_sacrificeMaskEffect)
        .Add("_sacrificeDustEffect", &UnitPromoteLibrary::_sacrificeDustEffect)
        .Add("_sacrificeAbsorbEffect", &UnitPromoteLibrary::_sacrificeAbsorbEffect)
        .Add("_sacrificeExplosionEffect", &UnitPromoteLibrary::_sacrificeExplosionEffect);
  }

  // Public so that the member pointers above can name them and loading can fill them; readers go
  // through the accessors.
  ParticlesByMetal _mainCardIncrementalEffect;
  ParticlesByMetal _mainCardEffect;
  ParticlesByMetal _mainCardRevealEffect;
  ParticlesByMetal _mainCardMetalAbsorbEffect;
  ParticlesByMetal _mainCardMetalExtraAbsorbEffect;
  ParticlesByMetal _sacrificeMaskEffect;
  ParticlesByMetal _sacrificeDustEffect;
  ParticlesByMetal _sacrificeAbsorbEffect;
  ParticlesByMetal _sacrificeExplosionEffect;
};

}  // namespace zq
