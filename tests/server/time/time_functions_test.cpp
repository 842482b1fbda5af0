/*
 * Calls "GetServerTime" through the embedded server and checks that the reply is the backend's
 * clock, which the fixture reads from nowMillis_. Arguments of the wrong shape get INVALID_INPUT
 * and no time.
 */
#include "server/time/time_functions.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/server/server_fixture.h"

namespace zq {
namespace {

class TimeFunctionsTest : public testing::ServerFixture {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(TimeFunctionsTest, ServerTimeIsTheBackendClockAtTheCall) {
  for (int64_t now : {int64_t{1704067200000}, int64_t{1712345678901}, int64_t{4102444800000}}) {
    // The backend reads this field through a function given to it in Start, so the clock moves
    // even after the login.
    nowMillis_ = now;
    auto reply = Read<Server::GetServerTimeResponse>(Call("GetServerTime", Version()));
    EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
    EXPECT_EQ(reply.serverTime, now);
  }
}

TEST_F(TimeFunctionsTest, AMalformedRequestIsRefusedWithInvalidInput) {
  const std::vector<Json> refused = {Json::array(), Json("now"), Json(false),
                                     Json{{"ApplicationVersion", Json::object()}}};
  for (const Json& args : refused) {
    SCOPED_TRACE(args.dump());
    // Call also expects no script error, so the refusal has to arrive as an ordinary reply.
    sdk::backend::ExecuteCloudScriptResult result = Call("GetServerTime", args);
    EXPECT_EQ(Read<Server::ServerResponse>(result).errorCode, Server::EErrorCodes::INVALID_INPUT);
    EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("serverTime"));
  }
}

}  // namespace
}  // namespace zq
