/*
 * Turns a type's runtime name into readable text with the C++ ABI demangler; the short form is cut
 * from the full one.
 */
#include "frame/locator/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zq {

std::string FullTypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
  const std::string full = FullTypeName(type);
  // Cut at the last "::" outside template arguments.
  int depth = 0;
  // In zq::R_Tours this moves from 0 to 4, leaving R_Tours.
  size_t start = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
  }
  return full.substr(start);
}

}  // namespace zq
