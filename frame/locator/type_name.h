// Readable names of C++ types, for the messages of the pool and the locators.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace zq {

// The demangled name with its namespaces ("zq::R_Tours").
std::string FullTypeName(std::type_index type);
// The name without namespaces or enclosing classes ("R_Tours", "COM_Call<Response>").
std::string ShortTypeName(std::type_index type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(std::type_index(typeid(T)));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(std::type_index(typeid(T)));
}

}  // namespace zq
