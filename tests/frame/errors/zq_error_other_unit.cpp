// The shared error values as another translation unit sees them, for zq_error_test.cpp.
#include "frame/errors/zq_error.h"

namespace zq::testing_other_unit {

const ZqError* SuccessAddress() {
  return &ZqError::Success;
}

const ZqError* EmptyFunctionResultAddress() {
  return &ZqError::EmptyFunctionResult;
}

}  // namespace zq::testing_other_unit
