// LocalConsentPlatform: the in-process stand-in of the consent platform that the embedded backend
// hands out (host "plx.local", answered through the HTTP transport's in-process route, so the
// embedded default needs no sockets). It answers the platform's twelve calls: guests and their
// association with applications, the privacy-policy versions and their documents per language
// (English and Spanish), the general and the application's consents, and each guest's answers.
//
// Every call must carry one of the tokens this platform issued (IssueToken), else 401. Guest ids
// it does not know are taken as guests without answers: the stand-in keeps nothing across runs,
// while the client keeps its guest id. Unknown paths give 404, bodies that are not the call's
// shape 400. The route keeps the platform alive for as long as the transport holds it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/http/http_transport.h"

namespace zq {

class LocalConsentPlatform {
 public:
  static constexpr const char* kHost = "plx.local";
  static constexpr const char* kBaseUrl = "https://plx.local";
  static constexpr const char* kAndroidAppId = "zq-android";
  static constexpr const char* kIosAppId = "zq-ios";

  // A platform served on `transport`.
  static std::shared_ptr<LocalConsentPlatform> Serve(engine::IHttpTransport& transport);

  std::string IssueToken();
  engine::HttpResponse Answer(const engine::HttpRequest& request);

 private:
  struct Answered {
    bool consent = false;
    std::string date;
  };
  struct Guest {
    std::string language;
    std::string country;
    std::set<std::string> apps;
    std::optional<std::pair<int32_t, int32_t>> acceptedVersion;
    std::string acceptanceDate;
    std::map<std::string, Answered> answers;
  };
  struct ConsentText {
    std::string id;
    std::string group;
    std::map<std::string, std::string> titles;  // language -> title
    std::string modified;
  };

  LocalConsentPlatform();
  Guest& GuestFor(const std::string& id);
  std::string NowText() const;

  int64_t nextGuest_ = 1;
  int64_t nextToken_ = 1;
  std::set<std::string> tokens_;
  std::map<std::string, Guest> guests_;
  int32_t policyMajor_ = 1;
  int32_t policyMinor_ = 0;
  std::map<std::string, std::string> policyDocuments_;  // language -> HTML
  std::vector<ConsentText> generalConsents_;
  std::vector<ConsentText> appConsents_;
};

}  // namespace zq
