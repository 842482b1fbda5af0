/*
 * Builds each text by nesting: the response joins its token's and configuration's texts, the
 * latter joining its app ids and debug flag. ToText prefers these over the field list, so a new
 * field must be added here to show.
 */
#include "records/plx_token_records.h"

namespace zq::Server {

std::string GetPlxToken::ToString() const {
  // The access token is left out on purpose.
  return "TokenType: " + token_type + ", ExpiresIn: " + expires_in +
         ", ExtExpiresIn: " + ext_expires_in + ", ExpiresOn: " + expires_on +
         ", NotBefore: " + not_before + ", Resource: " + resource;
}

std::string PlxAppIdPlatforms::ToString() const {
  return "Ios: " + IOS + ", Android: " + Android;
}

std::string PlxDebug::ToString() const {
  // The std::string wrapper makes + concatenate; a literal plus the conditional's const char*
  // would not compile.
  return std::string("HasToCreateNewUser: ") + (HasToCreateNewUser ? "True" : "False");
}

std::string PlxClientConfig::ToString() const {
  return "AppIds: " + AppIds.ToString() + ", ServerUrl: " + ServerUrl +
         ", Debug: " + Debug.ToString();
}

std::string GetPlxTokenResponse::ToString() const {
  return "PlxResponse: " + PlxResponse.ToString() + ", Config: " + Config.ToString();
}

}  // namespace zq::Server
