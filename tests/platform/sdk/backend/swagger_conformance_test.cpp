// Checks RestClient against the service's published API description: every operation it
// sends goes to a path the description has, carries X-Authorization exactly when the
// operation needs the session, and has a body that matches the request schema (required
// fields, JSON types, enum values, no unknown fields). Each result type is then read from an
// answer built from the response schema.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/http/curl_transport.h"
#include "platform/sdk/backend/rest_client.h"

namespace sdk::backend {
namespace {

// Kept in the repository with its licence (third_party/backend-api/).
const std::string kSwaggerPath =
    std::string(ZQ_SOURCE_DIR) + "/third_party/backend-api/Client.swagger.json";
// Must equal the host that RestClient builds from title1 and the {titleId} pattern in the
// conformance test. Otherwise the requests would miss the local handler registered under this
// name.
constexpr const char* kHost = "title1.backend.test";
// Every text of a built answer is a valid time, so that time fields are read too.
constexpr const char* kSampleText = "2024-01-02T03:04:05.678Z";

// Reads the API description and answers three questions from it: what an operation needs, whether
// a body fits a schema, and what an answer could look like. The lookups return references into
// doc_, so they hold only while this object lives and is not loaded again. Call Load first and go
// on only if it returned true.
class Swagger {
 public:
  bool Load() {
    std::ifstream in(kSwaggerPath);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off: broken text gives a discarded value, which is
    // not an object, so Load returns false.
    doc_ = nlohmann::json::parse(text.str(), nullptr, false);
    return doc_.is_object();
  }

  // Returns null for an unknown path or one without a POST. The caller must test for that before
  // passing the operation on.
  const nlohmann::json* Operation(const std::string& name) const {
    auto& paths = doc_["paths"];
    // Uses find because doc_ is const here, and indexing a const document with a missing key is
    // not allowed.
    auto it = paths.find("/Client/" + name);
    if (it == paths.end() || !it->contains("post")) return nullptr;
    return &(*it)["post"];
  }

  // Follows references until it reaches a schema without one. Whatever stands beside a $ref is not
  // part of the result, which is why Validate and Sample also look at the schema they were given.
  const nlohmann::json& Resolve(const nlohmann::json& schema) const {
    if (schema.contains("$ref")) return Resolve(At(schema["$ref"].get<std::string>()));
    return schema;
  }

  // Takes the first parameter as the request body. Both the parameter and its schema may be
  // references, so each is resolved.
  const nlohmann::json& RequestSchema(const nlohmann::json& operation) const {
    const nlohmann::json& parameter = Resolve(operation["parameters"][0]);
    return Resolve(parameter["schema"]);
  }

  // The schema of "data" in the 200 answer.
  const nlohmann::json& ResultSchema(const nlohmann::json& operation) const {
    // The response may itself be shared by reference. Its schema is the envelope, and only the
    // data property inside it is the operation's own result.
    const nlohmann::json& response = Resolve(operation["responses"]["200"]);
    return Resolve(response["schema"]["properties"]["data"]);
  }

  // One requirement that names SessionTicket is enough. A requirement for another kind of
  // credential does not count.
  bool NeedsSession(const nlohmann::json& operation) const {
    for (const auto& requirement : operation["security"]) {
      if (requirement.contains("SessionTicket")) return true;
    }
    return false;
  }

  // Adds a line to errors for each mismatch and goes on, so one run can show several. It leaves a
  // value early only when its type rules out looking inside. Each line starts with the path, as in
  // ExecuteCloudScript.SpecificRevision, and array elements add their index, as in [0]. A schema
  // without a known type accepts anything.
  void Validate(const nlohmann::json& schemaIn, const Json& value, const std::string& path,
                std::vector<std::string>& errors) const {
    const nlohmann::json& schema = Resolve(schemaIn);
    std::string type = schema.value("type", "");
    // Falls back to a type written beside the reference when the definition it points to has none.
    if (schemaIn.contains("type") && type.empty()) type = schemaIn["type"];
    auto fail = [&](const std::string& what) { errors.push_back(path + ": " + what); };
    if (type == "string") {
      // Must return here: the enum check below reads the value as a string, which would throw for
      // another type.
      if (!value.is_string()) return fail("expected a string, got " + value.dump());
      if (schema.contains("enum")) {
        bool known = false;
        for (const auto& option : schema["enum"])
          known = known || option == value.get<std::string>();
        if (!known) fail("not one of the enum values: " + value.dump());
      }
    } else if (type == "boolean") {
      if (!value.is_boolean()) fail("expected a boolean, got " + value.dump());
    } else if (type == "number") {
      // Whole numbers pass here as well, while the integer branch refuses anything with a
      // fraction.
      if (!value.is_number()) fail("expected a number, got " + value.dump());
    } else if (type == "integer") {
      if (!value.is_number_integer()) fail("expected an integer, got " + value.dump());
    } else if (type == "array") {
      if (!value.is_array()) return fail("expected an array, got " + value.dump());
      for (size_t i = 0; i < value.size(); ++i) {
        Validate(schema["items"], value[i], path + "[" + std::to_string(i) + "]", errors);
      }
    } else if (type == "object") {
      if (!value.is_object()) return fail("expected an object, got " + value.dump());
      if (!schema.contains("properties")) return;  // free-form object
      // The default makes a schema without a required list ask for nothing. Only presence is
      // tested, so a required text may be empty.
      for (const auto& required : schema.value("required", nlohmann::json::array())) {
        if (!value.contains(required.get<std::string>())) {
          fail("required field " + required.get<std::string>() + " is missing");
        }
      }
      const auto& properties = schema["properties"];
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!properties.contains(it.key())) {
          fail("field " + it.key() + " is not in the schema");
          // There is no schema to check the unknown field against, and indexing the const
          // properties with its name is not allowed.
          continue;
        }
        Validate(properties[it.key()], it.value(), path + "." + it.key(), errors);
      }
    }
  }

  // An answer as the service could send it: every property filled.
  Json Sample(const nlohmann::json& schemaIn, int depth = 0) const {
    const nlohmann::json& schema = Resolve(schemaIn);
    std::string type = schema.value("type", schemaIn.value("type", ""));
    // Here the hint beside the reference wins over the one in the definition, the reverse of the
    // order used for the type.
    std::string actual = schemaIn.value("x-actualtype", schema.value("x-actualtype", ""));
    // Comes before the string case, because the sample time would not be one of the allowed
    // values.
    if (schema.contains("enum")) return Json(schema["enum"][0]);
    if (type == "string") return Json(kSampleText);
    if (type == "boolean") return Json(true);
    if (type == "integer") return Json(7);
    // Numbers not marked as double are sent whole, so fields read as integers accept them. The
    // checks in AllOperations count on this 7.
    if (type == "number") return actual == "double" ? Json(1.5) : Json(7);
    if (type == "array")
      return depth > 5 ? Json::array() : Json::array({Sample(schema["items"], depth + 1)});
    if (type == "object") {
      Json object = Json::object();
      if (!schema.contains("properties")) {
        // An object without listed properties is treated as a map and gets a single entry under k,
        // numeric or text according to the hint. The store check looks up exactly this key.
        if (actual == "int32" || actual == "uint32")
          object["k"] = 7;
        else
          object["k"] = kSampleText;
        return object;
      }
      // Tested after the map case, so a map is filled even at the depth limit.
      if (depth > 5) return object;
      for (auto it = schema["properties"].begin(); it != schema["properties"].end(); ++it) {
        object[it.key()] = Sample(it.value(), depth + 1);
      }
      return object;
    }
    // A schema with no known type is answered with null.
    return Json();
  }

 private:
  const nlohmann::json& At(const std::string& ref) const {
    // "#/definitions/Name" or "#/parameters/Name" or "#/responses/Name"
    size_t slash = ref.find('/', 2);
    return doc_[ref.substr(2, slash - 2)][ref.substr(slash + 1)];
  }
  nlohmann::json doc_;
};

// Fills the nested constraints as well, so that a login's request is checked against the schema
// several levels down.
GetPlayerCombinedInfoRequestParams FullInfo() {
  GetPlayerCombinedInfoRequestParams info;
  info.GetUserAccountInfo = true;
  info.GetPlayerProfile = true;
  // The optional must hold a value before the two flags below can be set through it.
  info.ProfileConstraints = PlayerProfileViewConstraints{};
  info.ProfileConstraints->ShowLocations = true;
  info.ProfileConstraints->ShowCreated = true;
  return info;
}

// One operation as the game sends it, with every field of its request set.
struct OperationCase {
  std::string name;  // the service's operation name
  std::function<void(RestClient&, std::function<void()> ok, ErrorCallback fail,
                     std::function<void(std::string)> check)>
      call;
};

// The order matters: all cases run on one client, and the login at the top provides the session
// that later calls need. The other logins run while that session exists, which also shows whether
// they wrongly carry its ticket. The result lambdas copy their callbacks, because they run after
// the call has returned.
std::vector<OperationCase> AllOperations() {
  auto expect = [](bool condition, const char* what) {
    return condition ? std::string() : std::string(what);
  };
  std::vector<OperationCase> cases;
  cases.push_back({"LoginWithAndroidDeviceID", [=](RestClient& c, auto ok, auto fail, auto check) {
                     c.LoginWithAndroidDeviceID(
                         {"", "android-1", "Pixel", "Android 14", true, FullInfo()},
                         [=](const LoginResult& r) {
                           check(expect(r.SessionTicket == kSampleText, "SessionTicket"));
                           // The sample sends true while the field's default is false, so true can
                           // only come from the answer.
                           check(expect(r.NewlyCreated, "NewlyCreated"));
                           check(expect(r.LastLoginTime.has_value(), "LastLoginTime"));
                           // The chain stops at the first missing part, so a lost AccountInfo is
                           // reported as a field not read instead of being dereferenced.
                           check(expect(r.InfoResultPayload && r.InfoResultPayload->AccountInfo &&
                                            r.InfoResultPayload->AccountInfo->TitleInfo &&
                                            r.InfoResultPayload->AccountInfo->TitleInfo->Created,
                                        "AccountInfo.TitleInfo.Created"));
                           check(expect(r.InfoResultPayload && r.InfoResultPayload->PlayerProfile &&
                                            !r.InfoResultPayload->PlayerProfile->Locations.empty(),
                                        "PlayerProfile.Locations"));
                           ok();
                         },
                         fail);
                   }});
  cases.push_back({"LoginWithIOSDeviceID", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LoginWithIOSDeviceID(
                         {"", "ios-1", "iPhone", "iOS 17", true, FullInfo()},
                         [=](const LoginResult&) { ok(); }, fail);
                   }});
  cases.push_back({"LoginWithCustomID", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LoginWithCustomID(
                         {"", "custom-1", true, FullInfo()}, [=](const LoginResult&) { ok(); },
                         fail);
                   }});
  cases.push_back({"LoginWithEmailAddress", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LoginWithEmailAddress(
                         {"", "dev@example.com", "pw", FullInfo()},
                         [=](const LoginResult&) { ok(); }, fail);
                   }});
  cases.push_back({"LoginWithFacebook", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LoginWithFacebook(
                         {"", "fb-token", false, FullInfo()}, [=](const LoginResult&) { ok(); },
                         fail);
                   }});
  // The client method is RegisterUser, but the request has to go to the service's name,
  // RegisterPlayFabUser.
  cases.push_back({"RegisterPlayFabUser", [=](RestClient& c, auto ok, auto fail, auto check) {
                     c.RegisterUser(
                         {"", "dev@example.com", "pw", "dev", "Dev", false, FullInfo()},
                         [=](const RegisterUserResult& r) {
                           check(expect(r.Username == kSampleText, "Username"));
                           ok();
                         },
                         fail);
                   }});
  cases.push_back({"LinkAndroidDeviceID", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LinkAndroidDeviceID(
                         {"android-1", "Pixel", "Android 14", true},
                         [=](const EmptyResult&) { ok(); }, fail);
                   }});
  cases.push_back({"LinkIOSDeviceID", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LinkIOSDeviceID(
                         {"ios-1", "iPhone", "iOS 17", false}, [=](const EmptyResult&) { ok(); },
                         fail);
                   }});
  cases.push_back({"LinkCustomID", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LinkCustomID(
                         {"custom-1", true}, [=](const EmptyResult&) { ok(); }, fail);
                   }});
  cases.push_back({"LinkFacebookAccount", [](RestClient& c, auto ok, auto fail, auto) {
                     c.LinkFacebookAccount(
                         {"fb-token", true}, [=](const EmptyResult&) { ok(); }, fail);
                   }});
  cases.push_back(
      {"UpdateUserTitleDisplayName", [=](RestClient& c, auto ok, auto fail, auto check) {
         c.UpdateUserTitleDisplayName(
             {"Manager"},
             [=](const UpdateUserTitleDisplayNameResult& r) {
               check(expect(r.DisplayName == kSampleText, "DisplayName"));
               ok();
             },
             fail);
       }});
  cases.push_back({"GetPlayerProfile", [=](RestClient& c, auto ok, auto fail, auto check) {
                     c.GetPlayerProfile(
                         {"ABC", FullInfo().ProfileConstraints},
                         [=](const GetPlayerProfileResult& r) {
                           // The test for an empty list has to come before the first location is
                           // read.
                           check(expect(r.PlayerProfile && r.PlayerProfile->Created &&
                                            !r.PlayerProfile->Locations.empty() &&
                                            !r.PlayerProfile->Locations[0].CountryCode.empty(),
                                        "PlayerProfile"));
                           ok();
                         },
                         fail);
                   }});
  cases.push_back({"ExecuteCloudScript", [=](RestClient& c, auto ok, auto fail, auto check) {
                     ExecuteCloudScriptRequest request;
                     request.FunctionName = "GetServerTime";
                     request.FunctionParameter = Json{{"ApplicationVersion", "1.4.2"}};
                     request.GeneratePlayStreamEvent = true;
                     // A specific revision goes with its number below, so both fields appear in
                     // the body and are checked.
                     request.RevisionSelection = CloudScriptRevisionOption::Specific;
                     request.SpecificRevision = 12;
                     c.ExecuteCloudScript(
                         request,
                         [=](const ExecuteCloudScriptResult& r) {
                           // Compared with the sample's 7, not with the 12 that was requested, so
                           // the value must have been read from the answer.
                           check(expect(r.Revision == 7, "Revision"));
                           check(expect(ParseFunctionResult(r).is_object(), "FunctionResult"));
                           check(expect(r.Error && r.Error->Error == kSampleText, "Error"));
                           // Sampled arrays hold one element, so any other size means a log line
                           // was dropped or invented.
                           check(expect(r.Logs.size() == 1, "Logs"));
                           ok();
                         },
                         fail);
                   }});
  cases.push_back({"GetContentDownloadUrl", [=](RestClient& c, auto ok, auto fail, auto check) {
                     c.GetContentDownloadUrl(
                         {"bundles/a", "GET", true},
                         [=](const GetContentDownloadUrlResult& r) {
                           check(expect(r.URL == kSampleText, "URL"));
                           ok();
                         },
                         fail);
                   }});
  cases.push_back(
      {"GetStoreItems", [=](RestClient& c, auto ok, auto fail, auto check) {
         c.GetStoreItems(
             {"store", "v1"},
             [=](const GetStoreItemsResult& r) {
               // The size is checked before the first item is used. The price map must hold the
               // sample's one entry, k with 7.
               check(expect(r.Store.size() == 1 && r.Store[0].VirtualCurrencyPrices.at("k") == 7,
                            "Store"));
               ok();
             },
             fail);
       }});
  cases.push_back(
      {"GetCatalogItems", [=](RestClient& c, auto ok, auto fail, auto check) {
         c.GetCatalogItems(
             {"v1"},
             [=](const GetCatalogItemsResult& r) {
               check(expect(r.Catalog.size() == 1 && r.Catalog[0].Bundle.has_value(), "Catalog"));
               ok();
             },
             fail);
       }});
  cases.push_back(
      {"ValidateGooglePlayPurchase", [=](RestClient& c, auto ok, auto fail, auto check) {
         c.ValidateGooglePlayPurchase(
             {"{}", "sig", "EUR", 199u, "v1"},
             [=](const ValidateGooglePlayPurchaseResult& r) {
               // The deepest check here: the list is at depth 1, its element at 2, the inner list
               // at 3, its item at 4 and the date at 5. Lowering the depth limit in Sample below 4
               // would leave these items empty and fail this case.
               check(expect(r.Fulfillments.size() == 1 &&
                                r.Fulfillments[0].FulfilledItems.size() == 1 &&
                                r.Fulfillments[0].FulfilledItems[0].PurchaseDate.has_value(),
                            "Fulfillments"));
               ok();
             },
             fail);
       }});
  cases.push_back({"ValidateIOSReceipt", [](RestClient& c, auto ok, auto fail, auto) {
                     c.ValidateIOSReceipt(
                         {"receipt", "EUR", 199, "v1"},
                         [=](const ValidateIOSReceiptResult&) { ok(); }, fail);
                   }});
  cases.push_back({"WritePlayerEvent", [](RestClient& c, auto ok, auto fail, auto) {
                     WriteClientPlayerEventRequest request;
                     request.EventName = "match_end";
                     request.Body = Json{{"goals", 3}};
                     // The odd 123 ms give the time a fraction to write. The validator only asks
                     // for a JSON string here and does not look at the format.
                     request.Timestamp = TimePoint(std::chrono::milliseconds(1700000000123));
                     c.WritePlayerEvent(
                         request, [=](const WriteEventResponse&) { ok(); }, fail);
                   }});
  cases.push_back(
      {"AndroidDevicePushNotificationRegistration", [](RestClient& c, auto ok, auto fail, auto) {
         c.AndroidDevicePushNotificationRegistration(
             {"token", true, "Welcome"}, [=](const EmptyResult&) { ok(); }, fail);
       }});
  cases.push_back({"RegisterForIOSPushNotification", [](RestClient& c, auto ok, auto fail, auto) {
                     c.RegisterForIOSPushNotification(
                         {"token", false, ""}, [=](const EmptyResult&) { ok(); }, fail);
                   }});
  return cases;
}

TEST(SwaggerConformanceTest, EveryOperationMatchesThePublishedSchemas) {
  Swagger swagger;
  ASSERT_TRUE(swagger.Load()) << "cannot read " << kSwaggerPath;

  double now = 0;
  engine::CurlTransport transport([&] { return now; });
  RestClient client({"title1", "https://{titleId}.backend.test", 10}, transport);

  std::vector<std::string> problems;
  // Requests for this host are answered by the lambda instead of the network. It records what is
  // wrong with a request but still answers known operations with a full sample, so a bad request
  // does not hide whether the result is read properly.
  transport.RegisterLocalHost(kHost, [&](const engine::HttpRequest& request) {
    const std::string prefix = std::string("https://") + kHost + "/Client/";
    if (!request.url.starts_with(prefix)) {
      problems.push_back("unexpected URL " + request.url);
      // The 404 makes the call itself fail too, so the loop below points at the operation
      // concerned.
      return engine::HttpResponse::WithStatus(404, "");
    }
    std::string name = request.url.substr(prefix.size());
    const nlohmann::json* operation = swagger.Operation(name);
    if (!operation) {
      problems.push_back(name + ": no such operation in the description");
      return engine::HttpResponse::WithStatus(404, "");
    }
    bool hasTicket = false;
    for (const auto& [header, value] : request.headers) {
      // A header with an empty value counts as no ticket.
      if (header == "X-Authorization") hasTicket = !value.empty();
    }
    // Compared in both directions: a ticket sent to an operation that does not need it is as much
    // a problem as a missing one.
    if (hasTicket != swagger.NeedsSession(*operation)) {
      problems.push_back(name + ": X-Authorization " + (hasTicket ? "sent" : "missing"));
    }
    Json body = internal::ParseJson(request.body);
    // Passing the operation's name as the path makes each line say which request it belongs to,
    // which is needed because problems is printed after the loop.
    swagger.Validate(swagger.RequestSchema(*operation), body, name, problems);
    Json answer = {{"code", 200},
                   {"status", "OK"},
                   {"data", swagger.Sample(swagger.ResultSchema(*operation))}};
    return engine::HttpResponse::WithStatus(200, answer.dump(),
                                            {{"Content-Type", "application/json"}});
  });

  // The client is shared by all cases, so the session carries over from one to the next.
  for (const OperationCase& operation : AllOperations()) {
    SCOPED_TRACE(operation.name);
    bool succeeded = false;
    std::optional<Error> failed;
    // The callbacks refer to these locals, so each answer has to be delivered before the iteration
    // ends.
    std::vector<std::string> wrong;
    operation.call(
        client, [&] { succeeded = true; }, [&](const Error& e) { failed = e; },
        [&](std::string what) {
          if (!what.empty()) wrong.push_back(what);
        });
    // One Pump has to be enough: the registered handler answers in this process, so there is no
    // network to wait for. A call still unanswered afterwards is reported as such.
    transport.Pump();
    EXPECT_TRUE(succeeded) << (failed ? failed->ToString() : "no answer");
    EXPECT_TRUE(wrong.empty()) << "fields not read: " << ::testing::PrintToString(wrong);
  }
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// Guards the test above: a validator that accepted everything would let it pass without proving
// anything.
TEST(SwaggerConformanceTest, ValidatorRejectsWhatTheServiceWouldRefuse) {
  Swagger swagger;
  ASSERT_TRUE(swagger.Load());
  // The operation is dereferenced unchecked, so the description must contain ExecuteCloudScript.
  const nlohmann::json& schema = swagger.RequestSchema(*swagger.Operation("ExecuteCloudScript"));
  struct Case {
    Json body;
    bool valid;
  };
  // The first row is the smallest valid body and shows that optional fields may be missing. Each
  // other row breaks one rule.
  const Case cases[] = {
      {Json{{"FunctionName", "F"}}, true},
      {Json{{"FunctionParameter", Json::object()}}, false},  // required name missing
      {Json{{"FunctionName", 3}}, false},                    // wrong type
      {Json{{"FunctionName", "F"}, {"RevisionSelection", "Newest"}}, false},  // not in the enum
      {Json{{"FunctionName", "F"}, {"Revison", 1}}, false},                   // unknown field
  };
  for (const Case& c : cases) {
    // New for each row, since Validate only adds to the list and an old line would make a valid
    // body look refused.
    std::vector<std::string> errors;
    swagger.Validate(schema, c.body, "body", errors);
    EXPECT_EQ(errors.empty(), c.valid) << c.body.dump();
  }
}

}  // namespace
}  // namespace sdk::backend
