// The consent platform's access token and client configuration, as GetPlxToken returns them.
// The access token travels in JSON both ways but is never part of a text form or log line.
#pragma once

#include <string>

#include "records/record.h"
#include "records/server_base.h"

namespace zq::Server {

// Every field is text, as the platform's token service issues it; token_type is the first word
// of the authorization header.
struct GetPlxToken {
  std::string token_type;
  std::string expires_in;
  std::string ext_expires_in;
  std::string expires_on;
  std::string not_before;
  std::string resource;
  std::string access_token;

  // "TokenType: .., ExpiresIn: .., ExtExpiresIn: .., ExpiresOn: .., NotBefore: .., Resource: .."
  std::string ToString() const;

  ZQ_RECORD(GetPlxToken, ZQ_FIELD(token_type), ZQ_FIELD(expires_in), ZQ_FIELD(ext_expires_in),
            ZQ_FIELD(expires_on), ZQ_FIELD(not_before), ZQ_FIELD(resource),
            ZQ_SECRET_FIELD(access_token))
};

// The platform's application id for each system.
struct PlxAppIdPlatforms {
  std::string IOS;
  std::string Android;

  const std::string& GetAppId() const { return Android; }
  // "Ios: .., Android: .."
  std::string ToString() const;

  ZQ_RECORD(PlxAppIdPlatforms, ZQ_FIELD(IOS), ZQ_FIELD(Android))
};

struct PlxDebug {
  bool HasToCreateNewUser = false;  // always register a new guest

  // "HasToCreateNewUser: True"
  std::string ToString() const;

  ZQ_RECORD(PlxDebug, ZQ_FIELD(HasToCreateNewUser))
};

struct PlxClientConfig {
  PlxAppIdPlatforms AppIds;
  std::string ServerUrl;  // the platform's base address
  PlxDebug Debug;

  // "AppIds: <app ids>, ServerUrl: .., Debug: <debug>"
  std::string ToString() const;

  ZQ_RECORD(PlxClientConfig, ZQ_FIELD(AppIds), ZQ_FIELD(ServerUrl), ZQ_FIELD(Debug))
};

struct GetPlxTokenResponse : ServerResponse {
  GetPlxToken PlxResponse;
  PlxClientConfig Config;

  // "PlxResponse: <token>, Config: <config>"
  std::string ToString() const;

  ZQ_RECORD_DERIVED(GetPlxTokenResponse, ServerResponse, ZQ_FIELD(PlxResponse), ZQ_FIELD(Config))
};

}  // namespace zq::Server
