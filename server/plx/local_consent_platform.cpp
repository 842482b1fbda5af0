/*
 * Answers the consent platform's HTTP requests inside the process, through a handler registered
 * with the transport for a local host. A request passes the bearer token check, is split into path
 * segments and query, has its body parsed, and is then matched against the consents, resources and
 * guests routes. Policy documents and consent titles are built once in the constructor, while
 * guests are loaded on first use and held in memory. A route that changes a guest edits that
 * shared copy and then calls Keep, which writes it to the player store when there is one. A token
 * has to be issued before a request can succeed.
 */
#include "server/plx/local_consent_platform.h"

#include <nlohmann/json.hpp>

#include <array>
#include <iterator>

#include "base/time.h"

namespace zq {
namespace {

using Json = nlohmann::json;

// Turns %XX into the byte it names: "%41" gives 4 * 16 + 1 = 65, the letter A. A percent sign
// without two hex digits after it is copied as it stands, and so is a plus sign, which does not
// become a space.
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

// Encodes three bytes as four letters of six bits each and pads the last group with '='. "Hi" is
// 0x48 0x69, so n is 0x486900, the indexes are 18, 6 and 36, and the result is "SGk=".
std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The uint8_t casts matter where char is signed: a UTF-8 byte above 127 would otherwise extend
    // its sign over the bits of its neighbours.
    const uint32_t n =
        (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One byte is left over: its 8 bits fill two letters, so "M" becomes "TQ==".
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

// Splits a URL under kBaseUrl into path segments and query values; a URL with another prefix gives
// nullopt. "guests/7/consents?clientId=x" after the prefix gives the path {guests, 7, consents}
// and the query {clientId: x}.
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
  // The bound is inclusive so that an empty last segment counts: "guests/7/" gives three segments,
  // the last one empty. The routes in Answer compare segment counts, so a trailing slash changes
  // which route matches.
  while (start <= rest.size()) {
    const size_t slash = rest.find('/', start);
    const std::string part =
        rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Decoding comes after the split, so an encoded slash (%2F) inside an id stays part of that id
    // and does not start a new segment.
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
    // A pair without '=' is stored with an empty value, so its key still counts as present, which
    // is what the clientId checks look at. When a key is repeated, the last value wins.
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

// The handler holds a shared_ptr, so the platform lives at least as long as the registered
// handler, even if the caller drops the returned pointer. The store is held as a plain pointer and
// is not owned: it has to outlive the platform. It may be null, and guests then live in memory
// only.
std::shared_ptr<LocalConsentPlatform> LocalConsentPlatform::Serve(
    engine::IHttpTransport& transport, sdk::backend::LocalPlayerStore* store) {
  std::shared_ptr<LocalConsentPlatform> platform(new LocalConsentPlatform(store));
  transport.RegisterLocalHost(
      kHost, [platform](const engine::HttpRequest& request) { return platform->Answer(request); });
  return platform;
}

namespace {

// The platform's languages: the game's eleven, as the client names them.
struct PolicyText {
  const char* language;
  const char* title;
  const char* body;
};
// The order of these rows is part of the data: the title arrays below are matched to it by
// position, so a language added, removed or moved here needs the same change in each of them.
constexpr PolicyText kPolicies[] = {
    {"en-US", "Privacy policy",
     "We keep your guest id, your language and your answers to the consents."},
    {"es-ES", "Política de privacidad",
     "Guardamos tu id de invitado, tu idioma y tus respuestas a los consentimientos."},
    {"it-IT", "Informativa sulla privacy",
     "Conserviamo il tuo id ospite, la tua lingua e le tue risposte ai consensi."},
    {"fr-FR", "Politique de confidentialité",
     "Nous conservons ton identifiant d'invité, ta langue et tes réponses aux consentements."},
    {"de-DE", "Datenschutzerklärung",
     "Wir speichern deine Gast-ID, deine Sprache und deine Antworten auf die Einwilligungen."},
    {"pt-BR", "Política de privacidade",
     "Guardamos seu id de convidado, seu idioma e suas respostas aos consentimentos."},
    {"ru-RU", "Политика конфиденциальности",
     "Мы храним ваш гостевой идентификатор, ваш язык и ваши ответы на согласия."},
    {"ar-AE", "سياسة الخصوصية", "نحتفظ بمعرّف الضيف الخاص بك ولغتك وإجاباتك على الموافقات."},
    {"zh-CN", "隐私政策", "我们会保存你的访客编号、你的语言以及你对各项同意的回答。"},
    {"ja-JP", "プライバシーポリシー", "ゲストID、言語、および同意への回答を保存します。"},
    {"ko-KR", "개인정보 처리방침", "게스트 ID, 언어 및 동의에 대한 답변을 저장합니다."},
};

// A consent's title in each language, in kPolicies' order.
using Titles = std::array<const char*, std::size(kPolicies)>;
// Matched by position only: entry 4 is German because kPolicies[4] is de-DE. An extra entry does
// not compile, but a missing one compiles as a null pointer, which ByLanguage cannot turn into a
// string.
constexpr Titles kMarketing = {"News and offers",
                               "Noticias y ofertas",
                               "Novità e offerte",
                               "Actualités et offres",
                               "Neuigkeiten und Angebote",
                               "Novidades e ofertas",
                               "Новости и предложения",
                               "الأخبار والعروض",
                               "新闻和优惠",
                               "ニュースとお得な情報",
                               "소식 및 혜택"};
constexpr Titles kDataSharing = {"Sharing data with partners",
                                 "Compartir datos con socios",
                                 "Condivisione dei dati con i partner",
                                 "Partage des données avec des partenaires",
                                 "Weitergabe von Daten an Partner",
                                 "Compartilhar dados com parceiros",
                                 "Передача данных партнёрам",
                                 "مشاركة البيانات مع الشركاء",
                                 "与合作伙伴共享数据",
                                 "パートナーとのデータ共有",
                                 "파트너와 데이터 공유"};
constexpr Titles kGameAnalytics = {
    "Game analytics", "Analítica del juego", "Analisi del gioco", "Statistiques du jeu",
    "Spielanalyse",   "Análise do jogo",     "Аналитика игры",    "تحليلات اللعبة",
    "游戏分析",       "ゲーム分析",          "게임 분석"};

// Pairs title i with the language of kPolicies[i], so that Answer can look a title up by language
// name.
std::map<std::string, std::string> ByLanguage(const Titles& titles) {
  std::map<std::string, std::string> out;
  for (size_t i = 0; i < titles.size(); ++i) out[kPolicies[i].language] = titles[i];
  return out;
}

// Builds the stored form of a guest. GuestFor reads these same keys back, so a key renamed here
// has to be renamed there too, and records already stored would lose that value.
Json GuestToJson(const std::string& language, const std::string& country,
                 const std::set<std::string>& apps,
                 const std::optional<std::pair<int32_t, int32_t>>& accepted,
                 const std::string& acceptanceDate, const Json& answers) {
  Json json = {{"language", language},
               {"country", country},
               {"apps", apps},
               {"acceptanceDate", acceptanceDate},
               {"answers", answers}};
  // Two integers in braces make a JSON array, such as [2, 1], the shape GuestFor checks for. With
  // no acceptance the key is left out, and the guest reads back as one who has accepted nothing.
  if (accepted) json["acceptedVersion"] = {accepted->first, accepted->second};
  return json;
}

}  // namespace

// Prepares the fixed answers: one HTML page per language, two general consents and one app
// consent. The consent ids are also the keys of the guests' stored answers, so changing an id
// orphans the answers kept under the old one.
LocalConsentPlatform::LocalConsentPlatform(sdk::backend::LocalPlayerStore* store) : store_(store) {
  for (const PolicyText& policy : kPolicies) {
    policyDocuments_[policy.language] = std::string("<html><body><h1>") + policy.title +
                                        "</h1><p>" + policy.body + "</p></body></html>";
  }
  generalConsents_ = {{"marketing", "General", ByLanguage(kMarketing), "2024-01-01T00:00:00"},
                      {"data-sharing", "General", ByLanguage(kDataSharing), "2024-01-01T00:00:00"}};
  appConsents_ = {{"game-analytics", "App", ByLanguage(kGameAnalytics), "2024-01-01T00:00:00"}};
}

// Adds a new token to the accepted set. Issuing another does not cancel the earlier ones, so
// several clients can hold a token at once.
std::string LocalConsentPlatform::IssueToken() {
  std::string token = "plx-local-token-" + std::to_string(nextToken_++);
  tokens_.insert(token);
  return token;
}

// Takes the id from the store when one is open, and otherwise from a counter in this object.
std::string LocalConsentPlatform::NewGuestId() {
  // Kept guests outlive this platform: an id is never handed out twice across runs.
  if (store_ != nullptr && store_->IsOpen()) return "local-guest-" + store_->NewId();
  return "local-guest-" + std::to_string(nextGuest_++);
}

// Returns the guest in memory or, on first use, creates a blank one and fills it from the store.
// An unknown id is therefore no error: it yields a blank guest. The result is a reference into the
// shared map, so callers change it in place and then call Keep.
LocalConsentPlatform::Guest& LocalConsentPlatform::GuestFor(const std::string& id) {
  auto found = guests_.find(id);
  if (found != guests_.end()) return found->second;
  Guest& guest = guests_[id];
  std::string text;
  if (store_ == nullptr || store_->ReadServiceData(kStoreService, id, text) !=
                               sdk::backend::LocalPlayerStore::DataOutcome::Found) {
    return guest;
  }
  // A record that does not read keeps what does: a guest without answers is asked again.
  const Json json = Json::parse(text, nullptr, false);
  // Parsing is told not to throw; broken text gives a discarded value, which is not an object, so
  // the guest stays blank.
  if (!json.is_object()) return guest;
  guest.language = json.value("language", std::string());
  guest.country = json.value("country", std::string());
  guest.acceptanceDate = json.value("acceptanceDate", std::string());
  if (auto apps = json.find("apps"); apps != json.end() && apps->is_array()) {
    for (const Json& app : *apps) {
      if (app.is_string()) guest.apps.insert(app.get<std::string>());
    }
  }
  // The version is taken whole or not at all: anything but an array of exactly two integers leaves
  // the guest without an acceptance.
  if (auto version = json.find("acceptedVersion");
      version != json.end() && version->is_array() && version->size() == 2 &&
      (*version)[0].is_number_integer() && (*version)[1].is_number_integer()) {
    guest.acceptedVersion = {(*version)[0].get<int32_t>(), (*version)[1].get<int32_t>()};
  }
  if (auto answers = json.find("answers"); answers != json.end() && answers->is_object()) {
    for (const auto& [consent, answer] : answers->items()) {
      // Only the malformed answer is dropped; the others in the record are still loaded.
      if (!answer.is_object() || !answer.contains("consent") || !answer["consent"].is_boolean()) {
        continue;
      }
      guest.answers[consent] = {answer["consent"].get<bool>(), answer.value("date", std::string())};
    }
  }
  return guest;
}

// Writes the whole guest under its id, not just the changed part. Without a store there is nothing
// to write and the result is true, so callers treat false purely as a failed write.
bool LocalConsentPlatform::Keep(const std::string& id, const Guest& guest) {
  if (store_ == nullptr) return true;
  Json answers = Json::object();
  for (const auto& [consent, answer] : guest.answers) {
    answers[consent] = {{"consent", answer.consent}, {"date", answer.date}};
  }
  return store_->WriteServiceData(kStoreService, id,
                                  GuestToJson(guest.language, guest.country, guest.apps,
                                              guest.acceptedVersion, guest.acceptanceDate, answers)
                                      .dump());
}

// The current UTC time in the layout of the fixed consent dates, with milliseconds added and no
// zone suffix.
std::string LocalConsentPlatform::NowText() const {
  return base::FormatTime(base::UtcNow(), "yyyy-MM-ddTHH:mm:ss.fff");
}

// Checks run from general to specific: token (401), URL (404), body (400), then the route. A
// request without a known token therefore gets 401 whatever its URL, and the routes can rely on a
// parsed body for every method but GET.
engine::HttpResponse LocalConsentPlatform::Answer(const engine::HttpRequest& request) {
  bool authorised = false;
  for (const auto& [name, value] : request.headers) {
    // The header name matches in any case, but the scheme has to be written exactly "Bearer "; its
    // 7 characters, space included, are cut off before the token is looked up.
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
  // Every method but GET needs a body that parses as JSON, even on a route that ignores its
  // content. An empty body does not parse and is answered with 400.
  if (!get) {
    body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) return Status(400, "The body is not JSON");
  }

  if (path[0] == "consents" && path.size() == 1 && get) {
    std::string language = query("language");
    // The mere presence of clientId selects the app consents; without it the general ones are
    // listed. A clientId that is present but empty is still checked against the two app ids.
    const bool app = target->query.contains("clientId");
    if (app && query("clientId") != kAndroidAppId && query("clientId") != kIosAppId) {
      return Status(404, "Unknown application");
    }
    Json list = Json::array();
    for (const ConsentText& consent : app ? appConsents_ : generalConsents_) {
      auto title = consent.titles.find(language);
      // An unknown or absent language falls back to the English title, which exists because en-US
      // is a row of kPolicies.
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

  // Two segments ask for the current policy version of an app; four also name a major and minor
  // version and ask for the document itself.
  if (path[0] == "resources" && (path.size() == 2 || path.size() == 4) && get) {
    if (path[1] != kAndroidAppId && path[1] != kIosAppId) return Status(404, "Unknown application");
    if (path.size() == 2) return JsonAnswer({{"Major", policyMajor_}, {"Minor", policyMinor_}});
    const std::string type = query("resourceFileType");
    const std::string prefix = "PrivacyPolicy_";
    if (!type.starts_with(prefix)) return Status(400, "Unknown resource type");
    // Versions are compared as text, so "01" does not match 1. Any version but the current one is
    // answered with 200 and a JSON null, not with an error.
    if (path[2] != std::to_string(policyMajor_) || path[3] != std::to_string(policyMinor_)) {
      return JsonAnswer(nullptr);
    }
    // The language is what follows the prefix: "PrivacyPolicy_de-DE" looks up "de-DE". Unlike the
    // consent titles, an unknown language has no English fallback and gives null.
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
    // With idGuest the existing guest is used again, and its apps, acceptance and answers are
    // kept; without it a new id is made. Language and country are overwritten either way, and
    // become empty when the body lacks them.
    std::string id = query("idGuest");
    if (id.empty()) id = NewGuestId();
    Guest& guest = GuestFor(id);
    guest.language = body.value("Language", std::string());
    guest.country = body.value("Country", std::string());
    if (!Keep(id, guest)) return Status(500, "The guest could not be stored");
    // The answer is the id as a JSON string, quotes included, not an object.
    return engine::HttpResponse::WithStatus(200, Json(id).dump());
  }
  if (path[1].empty()) return Status(404, "Not found");
  // The routes below share this guest. Since GuestFor creates what it does not find, an id never
  // registered is served as a blank guest instead of being refused.
  Guest& guest = GuestFor(path[1]);

  if (path.size() == 2 && request.method == engine::HttpMethod::Put) {
    if (!body.is_object()) return Status(400, "Expected the guest's language and country");
    // Here a field missing from the body keeps its present value, unlike registration, which
    // empties it.
    guest.language = body.value("Language", guest.language);
    guest.country = body.value("Country", guest.country);
    if (!Keep(path[1], guest)) return Status(500, "The guest could not be stored");
    return engine::HttpResponse::WithStatus(200, "\"OK\"");
  }
  // The fourth segment is the app id; a fifth has to be there, though its value is not read. Apps
  // form a set, so registering one twice changes nothing.
  if (path.size() == 5 && path[2] == "Apps" && post) {
    guest.apps.insert(path[3]);
    if (!Keep(path[1], guest)) return Status(500, "The guest could not be stored");
    return engine::HttpResponse::WithStatus(200, "\"OK\"");
  }
  if (path.size() == 3 && path[2] == "policies") {
    if (get) {
      // A guest who has not accepted any version gets null, which differs from an outdated
      // acceptance: that one is returned with IsActualVersion false.
      if (!guest.acceptedVersion) return JsonAnswer(nullptr);
      const auto [major, minor] = *guest.acceptedVersion;
      // Both numbers have to match for IsActualVersion: with the policy at 2.1, an accepted 2.0
      // gives false.
      return JsonAnswer({{"IdUser", path[1]},
                         {"VersionAccepted", std::to_string(major) + "." + std::to_string(minor)},
                         {"AcceptanceDate", guest.acceptanceDate},
                         {"IsActualVersion", major == policyMajor_ && minor == policyMinor_}});
    }
    // A missing minor version is caught as well: indexing the mutable body adds a null under that
    // key, and null is not an integer.
    if (!body.is_object() || !body.contains("MajorVersionAccepted") ||
        !body["MajorVersionAccepted"].is_number_integer() ||
        !body["MinorVersionAccepted"].is_number_integer()) {
      return Status(400, "Expected the accepted version");
    }
    guest.acceptedVersion = {body["MajorVersionAccepted"].get<int32_t>(),
                             body["MinorVersionAccepted"].get<int32_t>()};
    guest.acceptanceDate = body.value("AcceptanceDate", std::string());
    if (!Keep(path[1], guest)) return Status(500, "The acceptance could not be stored");
    return JsonAnswer(Json::object());
  }
  if (path.size() == 3 && path[2] == "consents") {
    if (get) {
      const bool app = target->query.contains("clientId");
      Json list = Json::array();
      for (const ConsentText& consent : app ? appConsents_ : generalConsents_) {
        // Consents without an answer are left out instead of being reported as refused, so the
        // caller can tell "not asked yet" from "no".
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
    // Answers are gathered here first, so one malformed element refuses the whole request and
    // leaves the guest unchanged. If an id appears twice in the list, the later element wins.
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
    // Merges into the earlier answers: consents not named in this request keep their answer and
    // date.
    for (auto& [id, answer] : answers) guest.answers[id] = answer;
    if (!Keep(path[1], guest)) return Status(500, "The answers could not be stored");
    return engine::HttpResponse::WithStatus(200, "\"OK\"");
  }
  // Reached when the guest id is given but no route fits the method and the number of segments.
  return Status(404, "Not found");
}

}  // namespace zq
