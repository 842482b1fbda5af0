/*
 * Checks how a typed handler, registered under a name on the backend, is fed and answered: the
 * JSON argument is read into the request record, the handler runs, and its reply is written out as
 * the function result. The fixture registers one function, T_Count, whose handler notes its runs
 * and its caller, so the tests can tell a refusal made before the handler from one made inside it.
 * The last test uses the reply type alone, without a server.
 */
#include "server/common/server_function.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/server_fixture.h"

namespace zq {
namespace {

struct CountRequest : Server::ServerRequest {
  int32_t count = 0;
  std::string label;
  ZQ_RECORD_DERIVED(CountRequest, Server::ServerRequest, ZQ_FIELD(count), ZQ_FIELD(label))
};

struct CountResponse : Server::ServerResponse {
  int32_t total = 0;
  std::string label;
  ZQ_RECORD_DERIVED(CountResponse, Server::ServerResponse, ZQ_FIELD(total), ZQ_FIELD(label))
};

class ServerFunctionTest : public testing::ServerFixture {
 protected:
  void SetUp() override {
    Start();
    ServerFunction::Register<CountRequest, CountResponse>(
        *backend_, "T_Count",
        [this](const sdk::backend::CloudScriptContext& call,
               const CountRequest& request) -> ServerReply<CountResponse> {
          // Counted before the check below, so even a call the handler refuses shows that it ran.
          ++handled_;
          caller_ = call.playFabId;
          if (request.count < 0) {
            return ServerReply<CountResponse>::Refuse(Server::EErrorCodes::NOT_ENOUGH_CURRENCY,
                                                      "count below 0");
          }
          CountResponse response;
          response.total = request.count * 2;
          response.label = request.label;
          return response;
        });
  }

  int handled_ = 0;
  std::string caller_;
};

TEST_F(ServerFunctionTest, AnArgumentNotOfTheRequestShapeIsRefusedBeforeTheHandler) {
  struct Case {
    const char* name;
    Json args;
    const char* infoNames;  // what the refusal's reason must name
  };
  // The first three are no object at all and fail as a whole; the others fail on one field.
  // 5000000000 is above the int32_t maximum of 2147483647, and 1.5 has no exact integer value.
  const std::vector<Case> cases = {
      {"array", Json::array({1, 2}), "object"},
      {"text", Json("count=3"), "object"},
      {"number", Json(3), "object"},
      {"mistyped field", Json{{"count", "3"}}, "count"},
      {"out of range", Json{{"count", 5000000000LL}}, "count"},
      {"fraction", Json{{"count", 1.5}}, "count"},
      {"mistyped client version", Json{{"ApplicationVersion", 7}}, "ApplicationVersion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // handled_ runs on across the cases, so each one compares with the count at its own start.
    const int before = handled_;
    sdk::backend::ExecuteCloudScriptResult result = Call("T_Count", c.args);
    EXPECT_EQ(handled_, before);
    auto reply = Read<Server::ServerResponse>(result);
    EXPECT_EQ(reply.errorCode, Server::EErrorCodes::INVALID_INPUT);
    EXPECT_NE(reply.additionalInfo.find(c.infoNames), std::string::npos) << reply.additionalInfo;
    // The typed read above cannot show a stray total, so the raw result is searched for the key.
    EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("total"))
        << result.FunctionResult.Text();
  }
}

TEST_F(ServerFunctionTest, AReadableArgumentReachesTheHandlerAndItsResponseIsTheResult) {
  struct Case {
    const char* name;
    Json args;
    int32_t total;
  };
  // A count that is absent or null stays at its default, so the total is 0 * 2 = 0.
  const std::vector<Case> cases = {
      {"no argument", Json(), 0},
      {"empty object", Json::object(), 0},
      {"field", Json{{"ApplicationVersion", "0.1.0"}, {"count", 21}}, 42},
      {"null field keeps its default", Json{{"count", nullptr}}, 0},
      {"unknown key ignored", Json{{"count", 2}, {"extra", Json::array()}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk::backend::ExecuteCloudScriptResult result = Call("T_Count", c.args);
    auto reply = Read<CountResponse>(result);
    EXPECT_EQ(reply.errorCode, Server::EErrorCodes::SUCCESS);
    EXPECT_EQ(reply.total, c.total);
  }
  // caller_ holds the id seen by the last handled call.
  EXPECT_EQ(caller_, backend_->CurrentPlayerId());
}

// A count of -1 is readable, so this refusal comes from the handler itself; the label sent along
// must not be echoed.
TEST_F(ServerFunctionTest, ARefusalCarriesTheCodeAndReasonAlone) {
  sdk::backend::ExecuteCloudScriptResult result =
      Call("T_Count", Json{{"count", -1}, {"label", "x"}});
  auto reply = Read<Server::ServerResponse>(result);
  EXPECT_EQ(reply.errorCode, Server::EErrorCodes::NOT_ENOUGH_CURRENCY);
  EXPECT_EQ(reply.additionalInfo, "count below 0");
  EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("total"));
  EXPECT_FALSE(sdk::backend::ParseFunctionResult(result).contains("label"));
}

TEST(ServerReplyTest, TellsAResponseFromARefusal) {
  CountResponse response;
  response.total = 4;
  ServerReply<CountResponse> ok = response;
  ASSERT_FALSE(ok.Refused());
  EXPECT_EQ(ok.Value()->total, 4);
  EXPECT_EQ(ok.ToJson()["total"], 4);

  auto refused = ServerReply<CountResponse>::Refuse(Server::EErrorCodes::INVALID_INPUT, "why");
  EXPECT_TRUE(refused.Refused());
  EXPECT_EQ(refused.Value(), nullptr);
  EXPECT_EQ(refused.ErrorCode(), Server::EErrorCodes::INVALID_INPUT);
  EXPECT_EQ(refused.Reason(), "why");
  // Comparing the whole object also rules out extra keys such as total. The code is written as its
  // number, 21.
  EXPECT_EQ(refused.ToJson(), (nlohmann::json{{"errorCode", 21}, {"additionalInfo", "why"}}));
}

}  // namespace
}  // namespace zq
