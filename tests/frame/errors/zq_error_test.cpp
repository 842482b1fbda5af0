/*
 * Checks the error value used across the game: its text form, its defaults, its equality and the
 * names of its codes. The text cases also use numbers outside the enums, which must print as plain
 * numbers. Two shared constants are compared by address with what a second translation unit sees,
 * so this test has to be linked together with the unit that defines those two functions.
 */
#include "frame/errors/zq_error.h"

#include <gtest/gtest.h>

namespace zq {

namespace testing_other_unit {
// Declared by hand because there is no header for them; namespace and signature must match the
// definitions, or the program does not link.
const ZqError* SuccessAddress();
const ZqError* EmptyFunctionResultAddress();
}  // namespace testing_other_unit

namespace {

using Server::EErrorCodes;

// An error and the exact text that ToString must give for it, empty details included.
struct TextCase {
  ZqError error;
  std::string text;
};

TEST(ZqErrorTest, TextFormNamesCodesAndPrintsUnknownNumbers) {
  const TextCase cases[] = {
      {ZqError::Success, "[ZqError] ErrorCode: Success, ErrorDetails: , ServerError: UNKNOWN"},
      {ZqError::EmptyFunctionResult,
       "[ZqError] ErrorCode: ExecuteCloudScriptError, ErrorDetails: Empty function result, "
       "ServerError: UNKNOWN"},
      {ZqError(ZqErrorCode::ExecuteCloudScriptError, "boom", EErrorCodes::LEAGUE_NOT_ACTIVE),
       "[ZqError] ErrorCode: ExecuteCloudScriptError, ErrorDetails: boom, ServerError: "
       "LEAGUE_NOT_ACTIVE"},
      {ZqError(ZqErrorCode::Season, "", EErrorCodes::SUCCESS),
       "[ZqError] ErrorCode: Season, ErrorDetails: , ServerError: SUCCESS"},
      {ZqError(ZqErrorCode::Unknown, "x", EErrorCodes::PUSH_NOT_VALID_TO_SEND),
       "[ZqError] ErrorCode: Unknown, ErrorDetails: x, ServerError: PUSH_NOT_VALID_TO_SEND"},
      // A server code outside the table (the gap 49..9998, or a negative one) prints as its number.
      {ZqError(ZqErrorCode::ExecuteCloudScriptError, "", static_cast<EErrorCodes>(60)),
       "[ZqError] ErrorCode: ExecuteCloudScriptError, ErrorDetails: , ServerError: 60"},
      {ZqError(ZqErrorCode::Unknown, "", static_cast<EErrorCodes>(49)),
       "[ZqError] ErrorCode: Unknown, ErrorDetails: , ServerError: 49"},
      {ZqError(ZqErrorCode::Unknown, "", static_cast<EErrorCodes>(-3)),
       "[ZqError] ErrorCode: Unknown, ErrorDetails: , ServerError: -3"},
      {ZqError(static_cast<ZqErrorCode>(48), "", EErrorCodes::UNKNOWN),
       "[ZqError] ErrorCode: 48, ErrorDetails: , ServerError: UNKNOWN"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(c.error.ToString(), c.text);
}

TEST(ZqErrorTest, DefaultsAndSharedValues) {
  const ZqError plain(ZqErrorCode::KeyNotFound);
  EXPECT_EQ(plain.errorDetails, "");
  EXPECT_EQ(plain.serverError, EErrorCodes::UNKNOWN);
  // The number itself is pinned, so renumbering the enum fails here even if the names stay the
  // same.
  EXPECT_EQ(static_cast<int32_t>(EErrorCodes::UNKNOWN), 9999);

  // One object each for the whole program, not a copy per translation unit.
  EXPECT_EQ(testing_other_unit::EmptyFunctionResultAddress(), &ZqError::EmptyFunctionResult);
  EXPECT_EQ(testing_other_unit::SuccessAddress(), &ZqError::Success);
  EXPECT_NE(&ZqError::Success, &ZqError::EmptyFunctionResult);

  // Equality goes by the contents: a newly built error with the same code, details and server code
  // equals the shared one, although the addresses differ.
  EXPECT_EQ(ZqError::EmptyFunctionResult, ZqError(ZqErrorCode::ExecuteCloudScriptError,
                                                  "Empty function result", EErrorCodes::UNKNOWN));
  EXPECT_EQ(static_cast<int32_t>(ZqError::EmptyFunctionResult.errorCode), 10);
  EXPECT_EQ(ZqError::Success, ZqError(ZqErrorCode::Success, "", EErrorCodes::UNKNOWN));
  // Success is 1 and not 0, so a zeroed code does not read as success.
  EXPECT_EQ(static_cast<int32_t>(ZqError::Success.errorCode), 1);
  EXPECT_TRUE(ZqError::Success.IsSuccess());
  EXPECT_FALSE(ZqError::EmptyFunctionResult.IsSuccess());
  // A default error is not a success; code that means success has to say so.
  EXPECT_FALSE(ZqError().IsSuccess());
}

TEST(ZqErrorTest, EveryMemberHasItsOwnName) {
  // The codes run without a gap from 0 to 47, which is why 48 serves as the unknown number in the
  // text cases above.
  for (int32_t i = 0; i <= 47; ++i) {
    EXPECT_FALSE(ZqErrorCodeMemberName(static_cast<ZqErrorCode>(i)).empty()) << i;
  }
  // The server codes run from 0 to 48; UNKNOWN lies apart from them at 9999, outside this loop.
  for (int32_t i = 0; i <= 48; ++i) {
    EXPECT_FALSE(Server::EErrorCodesMemberName(static_cast<EErrorCodes>(i)).empty()) << i;
  }
  EXPECT_EQ(ZqErrorCodeMemberName(ZqErrorCode::NameNotAvailable), "NameNotAvailable");
  EXPECT_EQ(Server::EErrorCodesMemberName(EErrorCodes::NOT_ENOUGH_ENERGY), "NOT_ENOUGH_ENERGY");
}

}  // namespace
}  // namespace zq
