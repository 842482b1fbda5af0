/*
 * Feeds raw answer text to the parser and checks the ZqError it returns, which stands for success
 * and failure alike. Inline tables pin the error code, the start of the details and the server
 * error for answers that must fail, and list answers that must pass. The last test reads answers
 * from a fixture folder and takes the expected outcome from the file name. ParseAnswerText is
 * called as a static function on a string, so no backend or login is involved.
 */
#include "backend/cloudscript/cloud_script_reply_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zq {
namespace {

TEST(CloudScriptReplyParserTest, BadAnswersGiveErrorValues) {
  // The serverError column stays UNKNOWN unless the answer holds a usable whole-number errorCode
  // that counts as a failure, as 18 and 777 do.
  struct Case {
    const char* name;
    std::string answer;
    ZqErrorCode code;
    const char* detailsPrefix;
    Server::EErrorCodes serverError;
  };
  const ZqErrorCode kCloud = ZqErrorCode::ExecuteCloudScriptError;
  const Server::EErrorCodes kUnknown = Server::EErrorCodes::UNKNOWN;
  const Case cases[] = {
      {"not json", "{{", kCloud, "Malformed function result", kUnknown},
      {"empty text", "", kCloud, "Malformed function result", kUnknown},
      {"truncated", R"({"FunctionResult":{"errorCode":)", kCloud, "Malformed", kUnknown},
      {"not an object", "42", kCloud, "Malformed", kUnknown},
      {"wrong code type", R"({"FunctionResult":{"errorCode":"0"}})", kCloud,
       "Malformed function result: errorCode", kUnknown},
      {"fraction code", R"({"FunctionResult":{"errorCode":1.5}})", kCloud, "Malformed", kUnknown},
      {"huge code", R"({"FunctionResult":{"errorCode":5000000000}})", kCloud, "Malformed",
       kUnknown},
      {"huge float", R"({"FunctionResult":{"errorCode":1e400}})", kCloud, "Malformed", kUnknown},
      {"result array", R"({"FunctionResult":[1]})", kCloud, "Malformed", kUnknown},
      {"result text", R"({"FunctionResult":"{\"errorCode\":0}"})", kCloud, "Malformed", kUnknown},
      {"null result", R"({"FunctionResult":null})", ZqError::EmptyFunctionResult.errorCode,
       "Empty function result", kUnknown},
      {"no result", R"({"FunctionName":"X"})", ZqError::EmptyFunctionResult.errorCode,
       "Empty function result", kUnknown},
      {"script error", R"({"Error":{"Error":"Timeout"},"Logs":[{"Message":"a"}]})", kCloud,
       "Timeout\na\n", kUnknown},
      {"failing code", R"({"FunctionResult":{"errorCode":18}})", kCloud, "NOT_ENOUGH_CURRENCY",
       Server::EErrorCodes::NOT_ENOUGH_CURRENCY},
      {"unnamed code", R"({"FunctionResult":{"errorCode":777}})", kCloud, "777",
       static_cast<Server::EErrorCodes>(777)},
      // Deep enough to overflow the stack of any recursive copy or dump of the document.
      {"deep nesting",
       R"({"FunctionResult":{"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}}",
       kCloud, "Malformed function result", kUnknown},
  };
  for (const Case& c : cases) {
    ZqError error = CloudScriptReplyParser::ParseAnswerText(c.answer);
    EXPECT_EQ(error.errorCode, c.code) << c.name;
    // Searching backwards from position 0 can match only at the front, so this is a starts-with
    // check: the prefix "Malformed" accepts "Malformed function result: errorCode".
    EXPECT_EQ(error.errorDetails.rfind(c.detailsPrefix, 0), 0u)
        << c.name << ": " << error.errorDetails;
    EXPECT_EQ(error.serverError, c.serverError) << c.name;
  }
}

TEST(CloudScriptReplyParserTest, GoodAnswersPass) {
  // Zero is not the only passing code: 47 passes as well, and so does a result with no errorCode.
  // The unknown key shows that extra members are tolerated.
  for (const char* answer : {R"({"FunctionResult":{}})", R"({"FunctionResult":{"errorCode":0}})",
                             R"({"FunctionResult":{"errorCode":47,"unknownKey":[1]}})"}) {
    EXPECT_TRUE(CloudScriptReplyParser::ParseAnswerText(answer).IsSuccess()) << answer;
  }
}

// The fuzz target's seed corpus, run as an ordinary test: ok_* files parse, bad_* files give
// an error value, and nothing throws or crashes.
TEST(CloudScriptReplyParserTest, SeedCorpusParsesAsNamed) {
  // The path is relative, so the test depends on the working directory; directory_iterator throws
  // when the folder cannot be opened.
  const std::filesystem::path folder = "tests/fixtures/cloudscript";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Binary mode hands the parser the exact bytes of the file, without newline translation.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = entry.path().filename().string();
    ZqError error = CloudScriptReplyParser::ParseAnswerText(text.str());
    if (name.starts_with("ok_")) {
      EXPECT_TRUE(error.IsSuccess()) << name << ": " << error.ToString();
    } else {
      // A file lands here whenever its name lacks the ok_ prefix, so a misnamed good answer fails
      // the test instead of being skipped.
      EXPECT_EQ(error.errorCode, ZqErrorCode::ExecuteCloudScriptError) << name;
    }
    ++files;
  }
  // Without this count an empty folder would pass with nothing checked.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace zq
