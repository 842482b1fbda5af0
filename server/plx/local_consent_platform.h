// LocalConsentPlatform: the in-process stand-in of the consent platform that the embedded backend
// hands out (host "plx.local", answered through the HTTP transport's in-process route, so the
// embedded default needs no sockets). It answers the platform's twelve calls: guests and their
// association with applications, the privacy-policy versions and their documents per language
// (in each of the game's eleven languages), the general and the application's consents, and each
// guest's answers.
//
// Every call must carry one of the tokens this platform issued (IssueToken), else 401. Guests
// (their language, applications, accepted policy version and answers) are kept in the embedded
// backend's store when one is given, as the real platform keeps them, so a second run finds
// the answers of the first; without a store they last for the platform's life. Guest ids it
// does not know are taken as guests without answers. Unknown paths give 404, bodies that are
// not the call's shape 400. The route keeps the platform alive for as long as the transport
// holds it; the store must outlive the requests it answers (the backend's own transport).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/http/http_transport.h"
#include "platform/sdk/backend/local_player_store.h"

namespace zq {

class LocalConsentPlatform {
 public:
  static constexpr const char* kHost = "plx.local";
  static constexpr const char* kBaseUrl = "https://plx.local";
  static constexpr const char* kAndroidAppId = "zq-android";
  static constexpr const char* kIosAppId = "zq-ios";

  // The store's service name the guests are kept under, one record per guest id.
  static constexpr const char* kStoreService = "consent-platform";

  // A platform served on `transport`, keeping its guests in `store` (none: in memory only).
  static std::shared_ptr<LocalConsentPlatform> Serve(
      engine::IHttpTransport& transport, sdk::backend::LocalPlayerStore* store = nullptr);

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

  explicit LocalConsentPlatform(sdk::backend::LocalPlayerStore* store);
  // The guest of that id: from memory, else from the store, else a new one without answers.
  Guest& GuestFor(const std::string& id);
  // Writes the guest back to the store; false (with the store's error) when it could not.
  bool Keep(const std::string& id, const Guest& guest);
  std::string NewGuestId();
  std::string NowText() const;

  sdk::backend::LocalPlayerStore* store_ = nullptr;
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
