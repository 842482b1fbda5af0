#include "server/plx/local_consent_platform.h"

#include <nlohmann/json.hpp>

#include "base/time.h"

namespace zq {
namespace {

using Json = nlohmann::json;

std::string PercentDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex(text[i + 1]);
      const int low = hex(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n =
        (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  if (i + 1 == bytes.size()) {
    const uint32_t n = uint8_t(bytes[i]) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

struct Target {
  std::vector<std::string> path;  // decoded segments after /api/v1/
  std::map<std::string, std::string> query;
};

std::optional<Target> Parse(const std::string& url) {
  const std::string prefix = std::string(LocalConsentPlatform::kBaseUrl) + "/api/v1/";
  if (!url.starts_with(prefix)) return std::nullopt;
  std::string rest = url.substr(prefix.size());
  Target target;
  std::string query;
  if (const size_t q = rest.find('?'); q != std::string::npos) {
    query = rest.substr(q + 1);
    rest.resize(q);
  }
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t slash = rest.find('/', start);
    const std::string part =
        rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    target.path.push_back(PercentDecode(part));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  start = 0;
  while (!query.empty() && start <= query.size()) {
    const size_t amp = query.find('&', start);
    const std::string pair =
        query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    const size_t eq = pair.find('=');
    target.query[PercentDecode(pair.substr(0, eq))] =
        eq == std::string::npos ? std::string() : PercentDecode(pair.substr(eq + 1));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return target;
}

engine::HttpResponse JsonAnswer(const Json& json) {
  return engine::HttpResponse::WithStatus(200, json.dump(), {{"Content-Type", "application/json"}});
}

engine::HttpResponse Status(int32_t status, std::string text) {
  return engine::HttpResponse::WithStatus(status, Json{{"error", std::move(text)}}.dump(),
                                          {{"Content-Type", "application/json"}});
}

}  // namespace

std::shared_ptr<LocalConsentPlatform> LocalConsentPlatform::Serve(
    engine::IHttpTransport& transport) {
  std::shared_ptr<LocalConsentPlatform> platform(new LocalConsentPlatform());
  transport.RegisterLocalHost(
      kHost, [platform](const engine::HttpRequest& request) { return platform->Answer(request); });
  return platform;
}

LocalConsentPlatform::LocalConsentPlatform() {
  policyDocuments_["en-US"] =
      "<html><body><h1>Privacy policy</h1><p>We keep your guest id, your language and your "
      "answers to the consents.</p></body></html>";
  policyDocuments_["es-ES"] =
      "<html><body><h1>Política de privacidad</h1><p>Guardamos tu id de invitado, tu idioma y "
      "tus respuestas a los consentimientos.</p></body></html>";
  generalConsents_ = {
      {"marketing",
       "General",
       {{"en-US", "News and offers"}, {"es-ES", "Noticias y ofertas"}},
       "2024-01-01T00:00:00"},
      {"data-sharing",
       "General",
       {{"en-US", "Sharing data with partners"}, {"es-ES", "Compartir datos con socios"}},
       "2024-01-01T00:00:00"}};
  appConsents_ = {{"game-analytics",
                   "App",
                   {{"en-US", "Game analytics"}, {"es-ES", "Analítica del juego"}},
                   "2024-01-01T00:00:00"}};
}

std::string LocalConsentPlatform::IssueToken() {
  std::string token = "plx-local-token-" + std::to_string(nextToken_++);
  tokens_.insert(token);
  return token;
}

LocalConsentPlatform::Guest& LocalConsentPlatform::GuestFor(const std::string& id) {
  return guests_[id];
}

std::string LocalConsentPlatform::NowText() const {
  return base::FormatTime(base::UtcNow(), "yyyy-MM-ddTHH:mm:ss.fff");
}

engine::HttpResponse LocalConsentPlatform::Answer(const engine::HttpRequest& request) {
  bool authorised = false;
  for (const auto& [name, value] : request.headers) {
    if (engine::EqualsIgnoreCase(name, "Authorization") && value.starts_with("Bearer ") &&
        tokens_.contains(value.substr(7))) {
      authorised = true;
    }
  }
  if (!authorised) return Status(401, "Unauthorized");
  std::optional<Target> target = Parse(request.url);
  if (!target || target->path.empty()) return Status(404, "Not found");
  const std::vector<std::string>& path = target->path;
  auto query = [&](const std::string& key) {
    auto it = target->query.find(key);
    return it == target->query.end() ? std::string() : it->second;
  };
  const bool get = request.method == engine::HttpMethod::Get;
  const bool post = request.method == engine::HttpMethod::Post;
  Json body;
  if (!get) {
    body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) return Status(400, "The body is not JSON");
  }

  if (path[0] == "consents" && path.size() == 1 && get) {
    std::string language = query("language");
    const bool app = target->query.contains("clientId");
    if (app && query("clientId") != kAndroidAppId && query("clientId") != kIosAppId) {
      return Status(404, "Unknown application");
    }
    Json list = Json::array();
    for (const ConsentText& consent : app ? appConsents_ : generalConsents_) {
      auto title = consent.titles.find(language);
      if (title == consent.titles.end()) title = consent.titles.find("en-US");
      list.push_back({{"IdConsent", consent.id},
                      {"Title", title->second},
                      {"ConsentGroup", consent.group},
                      {"ClientGroupId", app ? query("clientId") : std::string()},
                      {"LastModificationDate", consent.modified},
                      {"CreationDate", consent.modified}});
    }
    return JsonAnswer(list);
  }

  if (path[0] == "resources" && (path.size() == 2 || path.size() == 4) && get) {
    if (path[1] != kAndroidAppId && path[1] != kIosAppId) return Status(404, "Unknown application");
    if (path.size() == 2) return JsonAnswer({{"Major", policyMajor_}, {"Minor", policyMinor_}});
    const std::string type = query("resourceFileType");
    const std::string prefix = "PrivacyPolicy_";
    if (!type.starts_with(prefix)) return Status(400, "Unknown resource type");
    if (path[2] != std::to_string(policyMajor_) || path[3] != std::to_string(policyMinor_)) {
      return JsonAnswer(nullptr);
    }
    auto document = policyDocuments_.find(type.substr(prefix.size()));
    if (document == policyDocuments_.end()) return JsonAnswer(nullptr);
    return JsonAnswer({{"AppId", path[1]},
                       {"Major", policyMajor_},
                       {"Minor", policyMinor_},
                       {"ContentType", 0},
                       {"LastModification", "2024-01-01T00:00:00"},
                       {"File", Base64(document->second)},
                       {"FileType", "html"}});
  }

  if (path[0] != "guests") return Status(404, "Not found");

  if (path.size() == 1 && post) {
    if (!body.is_object()) return Status(400, "Expected the guest's language and country");
    std::string id = query("idGuest");
    if (id.empty()) id = "local-guest-" + std::to_string(nextGuest_++);
    Guest& guest = GuestFor(id);
    guest.language = body.value("Language", std::string());
    guest.country = body.value("Country", std::string());
    return engine::HttpResponse::WithStatus(200, Json(id).dump());
  }
  if (path[1].empty()) return Status(404, "Not found");
  Guest& guest = GuestFor(path[1]);

  if (path.size() == 2 && request.method == engine::HttpMethod::Put) {
    if (!body.is_object()) return Status(400, "Expected the guest's language and country");
    guest.language = body.value("Language", guest.language);
    guest.country = body.value("Country", guest.country);
    return engine::HttpResponse::WithStatus(200, "\"OK\"");
  }
  if (path.size() == 5 && path[2] == "Apps" && post) {
    guest.apps.insert(path[3]);
    return engine::HttpResponse::WithStatus(200, "\"OK\"");
  }
  if (path.size() == 3 && path[2] == "policies") {
    if (get) {
      if (!guest.acceptedVersion) return JsonAnswer(nullptr);
      const auto [major, minor] = *guest.acceptedVersion;
      return JsonAnswer({{"IdUser", path[1]},
                         {"VersionAccepted", std::to_string(major) + "." + std::to_string(minor)},
                         {"AcceptanceDate", guest.acceptanceDate},
                         {"IsActualVersion", major == policyMajor_ && minor == policyMinor_}});
    }
    if (!body.is_object() || !body.contains("MajorVersionAccepted") ||
        !body["MajorVersionAccepted"].is_number_integer() ||
        !body["MinorVersionAccepted"].is_number_integer()) {
      return Status(400, "Expected the accepted version");
    }
    guest.acceptedVersion = {body["MajorVersionAccepted"].get<int32_t>(),
                             body["MinorVersionAccepted"].get<int32_t>()};
    guest.acceptanceDate = body.value("AcceptanceDate", std::string());
    return JsonAnswer(Json::object());
  }
  if (path.size() == 3 && path[2] == "consents") {
    if (get) {
      const bool app = target->query.contains("clientId");
      Json list = Json::array();
      for (const ConsentText& consent : app ? appConsents_ : generalConsents_) {
        auto answer = guest.answers.find(consent.id);
        if (answer == guest.answers.end()) continue;
        list.push_back({{"IdUser", path[1]},
                        {"IdConsent", consent.id},
                        {"LastModificationDate", answer->second.date},
                        {"Consent", answer->second.consent}});
      }
      return JsonAnswer(list);
    }
    if (!body.is_array()) return Status(400, "Expected a list of consent answers");
    std::map<std::string, Answered> answers;
    for (const Json& element : body) {
      if (!element.is_object() || !element.contains("idConsent") ||
          !element["idConsent"].is_string() || !element.contains("Consent") ||
          !element["Consent"].is_boolean()) {
        return Status(400, "Expected {idConsent, Consent} answers");
      }
      answers[element["idConsent"].get<std::string>()] = {element["Consent"].get<bool>(),
                                                          NowText()};
    }
    for (auto& [id, answer] : answers) guest.answers[id] = answer;
    return engine::HttpResponse::WithStatus(200, "\"OK\"");
  }
  return Status(404, "Not found");
}

}  // namespace zq
