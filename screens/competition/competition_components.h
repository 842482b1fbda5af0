// RegisterCompetitionComponents puts the competition screens' component types (the competition
// panel, the tours panel and its entries) into the engine's registry, so that their templates
// load. Safe to call more than once.
#pragma once

namespace zq {

void RegisterCompetitionComponents();

}  // namespace zq
