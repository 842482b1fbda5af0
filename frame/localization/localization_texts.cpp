#include "frame/localization/localization_texts.h"

#include <nlohmann/json.hpp>

#include "base/json/field_list.h"
#include "base/json/text_reader.h"

namespace zq {
namespace {

// The tables as the text reader fills them. A language entry's name is optional here only to
// tell an absent one apart; the document reader below refuses it.
struct LanguageRecord {
  std::optional<std::string> language;
  std::vector<std::string> texts;
  BASE_JSON_FIELDS(LanguageRecord, BASE_JSON_FIELD(language), BASE_JSON_FIELD(texts))
};

struct TablesRecord {
  std::vector<std::string> keys;
  std::vector<LanguageRecord> languageLocalization;
  BASE_JSON_FIELDS(TablesRecord, BASE_JSON_FIELD(keys), BASE_JSON_FIELD(languageLocalization))
};

// The tables read straight from the text, without a document: nothing when the text is not of
// the tables' shape or may hold a null (the text reader takes a null as "not given", which the
// tables' format refuses), so that the document reader decides and gives the reason.
// Whether the text may hold a null value: a "null" that starts the text or follows ':', ',' or
// '[' (past white space), as every null value does. A text such as "Annulla" does not count.
bool MayHoldNull(std::string_view text) {
  for (size_t at = text.find("null"); at != std::string_view::npos;
       at = text.find("null", at + 1)) {
    size_t before = at;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\n' ||
                          text[before - 1] == '\r' || text[before - 1] == '\t')) {
      --before;
    }
    if (before == 0 || text[before - 1] == ':' || text[before - 1] == ',' ||
        text[before - 1] == '[') {
      return true;
    }
  }
  return false;
}

std::optional<LocalizationTexts> ReadTablesText(std::string_view text) {
  if (MayHoldNull(text)) return std::nullopt;
  TablesRecord record;
  if (!base::json::ReadJsonText(text, record)) return std::nullopt;
  LocalizationTexts tables;
  tables.keys = std::move(record.keys);
  tables.languageLocalization.reserve(record.languageLocalization.size());
  for (LanguageRecord& entry : record.languageLocalization) {
    if (!entry.language) return std::nullopt;
    tables.languageLocalization.push_back({std::move(*entry.language), std::move(entry.texts)});
  }
  return tables;
}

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
  if (std::optional<LocalizationTexts> read = ReadTablesText(text)) return read;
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
