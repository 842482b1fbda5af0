// ServerFunction: registers a game-server function on the embedded backend, typed on its
// request and response records. The backend's raw argument is read as the request; an argument
// that is not the request's shape (not an object, a field of the wrong type or out of range) is
// refused with INVALID_INPUT and the field's path before the handler runs. The handler's reply
// becomes the function's result, written from its records as JSON text in their declared order.
//
//   ServerFunction::Register<Server::ServerRequest, Server::GetServerTimeResponse>(
//       backend, "GetServerTime",
//       [](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request)
//           -> ServerReply<Server::GetServerTimeResponse> { ... });
//
// The handler runs on the backend's call, with the calling player's id and the backend's clock
// in the context. A handler that throws ends as the backend's "JavascriptException" script error;
// throw only for programming errors and refuse everything that comes from outside.
#pragma once

#include <string>
#include <utility>

#include "platform/sdk/backend/local_backend.h"
#include "records/record.h"
#include "records/server_base.h"
#include "server/common/server_reply.h"

namespace zq {

class ServerFunction {
 public:
  template <class Request, class Response, class Handler>
  static void Register(sdk::backend::LocalBackend& backend, std::string name, Handler handler) {
    backend.RegisterFunction(std::move(name), [handler = std::move(handler)](
                                                  const sdk::backend::CloudScriptContext& context) {
      Request request;
      if (Server::ParseResult read = Server::FromJson(ToRecordJson(context.args), request); !read) {
        return Outcome(ServerReply<Response>::Refuse(Server::EErrorCodes::INVALID_INPUT,
                                                     InvalidArgumentInfo(read))
                           .ToJson());
      }
      ServerReply<Response> reply = handler(context, request);
      return sdk::backend::CloudScriptOutcome::OkText(reply.ToJsonText());
    });
  }

  // The backend's JSON (an argument, title data) in the records' JSON type.
  static nlohmann::json ToRecordJson(const sdk::backend::Json& args);
  // The backend's answer holding `result`.
  static sdk::backend::CloudScriptOutcome Outcome(const nlohmann::json& result);
  // The reason given with an argument that could not be read.
  static std::string InvalidArgumentInfo(const Server::ParseResult& read);
};

}  // namespace zq
