// Header names and formats the builders of plain HTTP requests use.
#pragma once

namespace zq {

struct WebRequestConstants {
  static constexpr const char* AUTHORIZATION = "Authorization";
  // Token type, then token.
  static constexpr const char* AUTHORIZATION_FORMAT = "{0} {1}";
  static constexpr const char* CONTENT_TYPE = "Content-Type";
  static constexpr const char* CONTENT_TYPE_JSON = "application/json";
  static constexpr const char* USER_AGENT = "User-Agent";
};

}  // namespace zq
