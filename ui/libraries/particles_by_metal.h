// ParticlesByMetal: one effect template per card metal, named by its template asset in the
// effects' bundle. Used inside the level-up, promote and rank-up libraries. Read from JSON
// ({"Bronze": "FX_AbsorbBronze", "Silver": ..., "Gold": ...}).
//
// Get of a metal outside bronze to gold logs the error and gives the empty name.
#pragma once

#include <string>

#include "records/shared_values.h"
#include "ui/libraries/library_fields.h"

namespace zq {

struct ParticlesByMetal {
  const std::string& Get(Server::EMetalType metal) const;

  std::string Bronze;
  std::string Silver;
  std::string Gold;

  static void DescribeLibraryFields(LibraryFieldList<ParticlesByMetal>& f) {
    f.Add("Bronze", &ParticlesByMetal::Bronze)
        .Add("Silver", &ParticlesByMetal::Silver)
        .Add("Gold", &ParticlesByMetal::Gold);
  }
};

}  // namespace zq
