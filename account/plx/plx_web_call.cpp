/*
 * Builds a platform request from a call description, sends it and passes the outcome to one of two
 * callbacks. Send first has Build check the configuration, fill the URL and choose a parser; a
 * request that cannot be built fails at once, without reaching the web request system. The reply
 * kind is used twice, for the parser in Build and for the result type in Send, and the two choices
 * must agree. Failures from both stages go through Fail, so each is recorded before the caller
 * hears of it.
 */
#include "account/plx/plx_web_call.h"

#include "account/plx/plx_configuration.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/transport/request_data_builder.h"
#include "backend/transport/response_parser.h"
#include "backend/transport/send_http_request.h"
#include "backend/transport/web_request_constants.h"

namespace zq {
namespace {

std::shared_ptr<const ResponseParser> ParserFor(PlxReplyKind kind) {
  switch (kind) {
    case PlxReplyKind::Json:
      return std::make_shared<JsonResponseParser>();
    case PlxReplyKind::WrappedJson:
      return std::make_shared<NoJsonResponseParser>();
    case PlxReplyKind::NullableJson:
      return std::make_shared<NullJsonResponseParser>();
    case PlxReplyKind::Text:
      return std::make_shared<StringResponseParser>();
  }
  // Reached only by a value outside the enumerators, which C++ allows through a cast; it is read
  // as plain JSON.
  return std::make_shared<JsonResponseParser>();
}

}  // namespace

// Works on bytes, not characters: a space (0x20) becomes %20 and a UTF-8 "é" becomes %C3%A9. A "%"
// is encoded as well, so a value that is already encoded would be encoded twice.
std::string PlxWebCall::PercentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits come first, then the low four: 0x2F gives "2" and "F". The unsigned
      // loop variable keeps the index within 0 to 15 for bytes above 0x7F.
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string PlxWebCall::FillUrl(std::string_view urlTemplate,
                                const std::vector<std::pair<std::string, std::string>>& params) {
  std::vector<std::pair<std::string_view, std::string>> values;
  values.reserve(params.size());
  for (const auto& [key, value] : params) {
    // The base URL stays raw because encoding would turn its "://" into "%3A%2F%2F". The keys are
    // views into params, which outlives this list.
    values.emplace_back(key, key == PlxEndPoints::ServerUrl ? value : PercentEncode(value));
  }
  std::string url;
  size_t at = 0;
  while (at < urlTemplate.size()) {
    bool replaced = false;
    // The first placeholder in substitution order that starts here wins.
    for (const auto& [key, value] : values) {
      // Order matters when one key begins another: with "ID" listed before "ID2", the template
      // text "ID2" matches "ID" and leaves a "2" behind. The empty key is skipped because it would
      // match everywhere without moving forward, and the loop would never end.
      if (!key.empty() && urlTemplate.substr(at, key.size()) == key) {
        url += value;
        at += key.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) url += urlTemplate[at++];
  }
  return url;
}

std::shared_ptr<const RequestData> PlxWebCall::Build(const PlxWebRequest& request,
                                                     const PlxCall& call, std::string& error) {
  if (!request.Configuration || !request.WebRequestSystem) {
    error = "The consent platform is not configured";
    return nullptr;
  }
  const PlxGeneralConfiguration& general = request.Configuration->GeneralConfiguration;
  // This only checks that an address is configured. The URL takes its address from call.UrlParams,
  // so the command must put it there as well.
  if (general.ServerUrl.empty()) {
    error = "No consent-platform address: the platform login has not run";
    return nullptr;
  }
  RequestDataBuilder builder;
  builder.WithMethodType(call.Method)
      .WithUrl(FillUrl(call.UrlTemplate, call.UrlParams))
      .WithHeader(WebRequestConstants::USER_AGENT, general.UserAgent)
      .WithHeader(WebRequestConstants::CONTENT_TYPE, WebRequestConstants::CONTENT_TYPE_JSON)
      .WithHeader(WebRequestConstants::AUTHORIZATION,
                  request.Token.Type + " " + request.Token.Token)
      .WithResponseParser(ParserFor(call.Reply));
  // A body given with a GET call is dropped without an error.
  if (call.Body && call.Method != RequestData::MethodTypes::Get) builder.WithBody(call.Body);
  return builder.Build();
}

void PlxWebCall::Fail(const TelemetryHelper& telemetry, const ErrorCallback& onError,
                      const std::string& error) {
  telemetry.Error(error);
  if (onError) onError(error);
}

void PlxWebCall::Send(const PlxWebRequest& request, const PlxCall& call,
                      const TelemetryHelper& telemetry, ReplyCallback onReply,
                      ErrorCallback onError) {
  // A build failure calls onError before Send returns, so callers must be ready for that. onReply
  // is called without a check and must be set, while onError may be empty.
  std::string error;
  std::shared_ptr<const RequestData> data = Build(request, call, error);
  if (!data) {
    Fail(telemetry, onError, error);
    return;
  }
  // The description masks the credential header's value.
  telemetry.Request(data->ToString());
  std::function<void(const std::string&)> failed = [telemetry, onError](const std::string& e) {
    Fail(telemetry, onError, e);
  };
  // Text replies need their own branch because the template argument fixes the type handed to the
  // callback: a string here, parsed JSON below.
  if (call.Reply == PlxReplyKind::Text) {
    std::function<void(const std::string&)> received = [onReply](const std::string& text) {
      PlxReply reply;
      reply.text = text;
      onReply(reply);
    };
    SendHttpRequest<std::string>(*request.WebRequestSystem, data, std::move(received),
                                 std::move(failed));
    return;
  }
  std::function<void(const nlohmann::json&)> received = [onReply](const nlohmann::json& json) {
    PlxReply reply;
    reply.json = json;
    onReply(reply);
  };
  SendHttpRequest<nlohmann::json>(*request.WebRequestSystem, data, std::move(received),
                                  std::move(failed));
}

}  // namespace zq
