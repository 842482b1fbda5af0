// libFuzzer target: any bytes, read straight from text into the initial-data reply's records,
// give a value or an error and never crash; a value read writes back to the same record.
// Seed corpus: tests/fixtures/records/.
//
//   build/<clang build>/backend/zq_field_list_text_fuzzer tests/fixtures/records
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/field_list_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string broken = zq::fuzz::CheckReplyText(text);
  if (!broken.empty()) {
    std::fprintf(stderr, "field-list text check failed: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
