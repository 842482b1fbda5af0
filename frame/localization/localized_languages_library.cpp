/*
 * Parses the list of languages and their keys from JSON and answers lookups by scanning it in
 * order. Parsing stops at the first malformed entry and returns no library at all, never a partly
 * filled one.
 */
#include "frame/localization/localized_languages_library.h"

#include <nlohmann/json.hpp>

namespace zq {

std::string LocalizedLanguagesLibrary::GetLanguageKey(EGameLanguages language) const {
  for (const LocalizedLanguage& entry : _languages) {
    if (entry.Language == language) return entry.Key;
  }
  return EGameLanguagesName(language);
}

std::optional<LocalizedLanguagesLibrary> LocalizedLanguagesLibrary::FromJson(std::string_view text,
                                                                             std::string* error) {
  auto fail = [error](const char* reason) -> std::optional<LocalizedLanguagesLibrary> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // With exceptions off, broken text yields a discarded value, which the next check turns into a
  // normal failure.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
  auto list = root.find("_languages");
  // A missing list is accepted as an empty library, where every lookup falls back to the member
  // name.
  if (list == root.end()) return LocalizedLanguagesLibrary();
  if (!list->is_array()) return fail("_languages is not a list");
  std::vector<LocalizedLanguage> languages;
  for (const nlohmann::json& item : *list) {
    if (!item.is_object()) return fail("an entry is not an object");
    auto language = item.find("Language");
    auto key = item.find("Key");
    if (language == item.end() || !language->is_number_integer())
      return fail("an entry has no Language");
    if (key == item.end() || !key->is_string()) return fail("an entry has no Key");
    // Read as 64 bits so the range check sees the number before it is narrowed; 4294967296 would
    // become 0 in 32 bits and pass as a member.
    const int64_t value = language->get<int64_t>();
    if (value < 0 || value >= kGameLanguagesCount) return fail("an entry's Language is no member");
    languages.push_back({static_cast<EGameLanguages>(value), key->get<std::string>()});
  }
  return LocalizedLanguagesLibrary(std::move(languages));
}

}  // namespace zq
