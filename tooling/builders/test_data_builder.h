// TestDataBuilder<T>: the base of the fluent builders of sample records. A builder starts with
// its defaults, With... operations replace single values and return the builder, and Build()
// makes a fresh record; a builder converts to its record by building it.
//
//   Unit unit = GameplayTestFactory::Unit().WithLevel(3).WithStar(2);
#pragma once

namespace zq {

template <class T>
class TestDataBuilder {
 public:
  virtual ~TestDataBuilder() = default;
  virtual T Build() = 0;
  operator T() { return Build(); }  // NOLINT(google-explicit-constructor)
};

}  // namespace zq
