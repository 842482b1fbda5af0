// The replay tool's probe mode: named calls of the generator, the balancing formulas, the grid
// functions and the unit previews, JSON in and JSON out, for checking a table change.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace zq::probe {

// The probe's part of --help: the input shape and every name with its arguments and result.
std::string Help();

// Runs the calls of `input` and writes {"results": [...]} to out (status 0), or {"error": ...}
// naming the first call that cannot run (status 1).
int Run(const nlohmann::json& input, std::ostream& out);

}  // namespace zq::probe
