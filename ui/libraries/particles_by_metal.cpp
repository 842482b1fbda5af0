/*
 * Picks an effect name by metal and returns a reference into the record.
 */
#include "ui/libraries/particles_by_metal.h"

#include "ui/libraries/library_errors.h"

namespace zq {

const std::string& ParticlesByMetal::Get(Server::EMetalType metal) const {
  switch (metal) {
    case Server::EMetalType::BRONZE:
      return Bronze;
    case Server::EMetalType::SILVER:
      return Silver;
    case Server::EMetalType::GOLD:
      return Gold;
  }
  // Static because the method returns a reference, and a plain local string would be destroyed on
  // return.
  static const std::string none;
  ReportLibraryError("metal: no effect for the metal " +
                     std::to_string(static_cast<int32_t>(metal)));
  return none;
}

}  // namespace zq
