// libFuzzer target: any bytes, read as the backend's answer to a cloud-script call, give a
// ZqError value and never crash. Seed corpus: tests/fixtures/cloudscript/.
//
//   build/<clang build>/backend/zq_cloud_script_reply_fuzzer tests/fixtures/cloudscript
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/cloudscript/cloud_script_reply_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  zq::ZqError error = zq::CloudScriptReplyParser::ParseAnswerText(text);
  (void)error.ToString();
  return 0;
}
