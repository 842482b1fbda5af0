// Readable names of C++ types, for error messages: `di::TypeName<IFoo>()` gives "zq::IFoo"
// rather than the mangled form the compiler keeps in typeid.
#pragma once

#include <string>
#include <typeindex>

namespace di {

// The demangled name of a type; falls back to the compiler's own name when it cannot demangle.
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
  return TypeName(std::type_index(typeid(T)));
}

}  // namespace di
