#include "frame/localization/localization_texts.h"

#include <nlohmann/json.hpp>

namespace zq {
namespace {

bool ReadStrings(const nlohmann::json& list, std::vector<std::string>& out) {
  if (!list.is_array()) return false;
  for (const nlohmann::json& item : list) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

std::optional<LocalizationTexts> Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return std::nullopt;
}

}  // namespace

std::optional<LocalizationTexts> LocalizationTexts::FromJson(std::string_view text,
                                                             std::string* error) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return Fail(error, "not a JSON object");
  LocalizationTexts tables;
  if (auto keys = root.find("keys"); keys != root.end() && !ReadStrings(*keys, tables.keys)) {
    return Fail(error, "keys is not a list of texts");
  }
  auto contents = root.find("languageLocalization");
  if (contents == root.end()) return tables;
  if (!contents->is_array()) return Fail(error, "languageLocalization is not a list");
  for (const nlohmann::json& content : *contents) {
    if (!content.is_object()) return Fail(error, "a language entry is not an object");
    LocalizedLanguageContent parsed;
    auto language = content.find("language");
    if (language == content.end() || !language->is_string()) {
      return Fail(error, "a language entry has no language");
    }
    parsed.language = language->get<std::string>();
    if (auto texts = content.find("texts");
        texts != content.end() && !ReadStrings(*texts, parsed.texts)) {
      return Fail(error, "texts is not a list of texts");
    }
    tables.languageLocalization.push_back(std::move(parsed));
  }
  return tables;
}

void LocalizationTexts::SetTexts(
    const base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>>& dictionary,
    const std::vector<std::string>& pKeys) {
  keys = pKeys;
  languageLocalization.clear();
  for (const auto& [language, texts] : dictionary) {
    LocalizedLanguageContent content;
    content.language = language;
    for (const auto& entry : texts) content.texts.push_back(entry.second);
    languageLocalization.push_back(std::move(content));
  }
}

}  // namespace zq
