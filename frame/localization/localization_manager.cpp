/*
 * Keeps one key-to-index map for all languages and one text list per language, so a lookup finds
 * the language's list, then the key's index, then the text at that index. Loading rebuilds both
 * together, as an index means nothing against lists from another load. Loading, clearing and
 * switching language each take a new version number, which tells holders of older texts to look
 * them up again. The current language is also kept as a name, because the lists are stored by
 * name.
 */
#include "frame/localization/localization_manager.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"

namespace zq {
namespace {

// Replaces every occurrence of `from` (not empty) by `to`, scanning on after each insertion.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    // Resumes behind the inserted text, so a replacement that itself contains the searched text is
    // not replaced again and the loop ends.
    at = text.find(from, at + to.size());
  }
}

// One counter for every manager: two managers' texts never share a version.
uint64_t NextTextsVersion() {
  // The first number handed out is 1, so 0 remains the version of a manager that was never loaded,
  // cleared or given a language.
  static uint64_t last = 0;
  return ++last;
}

// Backslash followed by "n" becomes a line break.
std::string WithLineBreaks(std::string text) {
  ReplaceAll(text, "\\n", "\n");
  return text;
}

}  // namespace

std::shared_ptr<ILocalizationManager> LocalizationManager::Factory::Create() const {
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
}

void LocalizationManager::Clear() {
  textsVersion_ = NextTextsVersion();
  localizations_.clear();
  // The current language survives, so until the next load lookups answer with its name and the
  // language-not-found text.
  keyIndex_.clear();
}

void LocalizationManager::Init(const LocalizationTexts& pCachedLocaTexts,
                               EGameLanguages pLanguage) {
  Load(pCachedLocaTexts);
  // Takes a second version number after the one from Load; versions are for comparing, so the gap
  // does not matter.
  SetLanguage(pLanguage);
}

void LocalizationManager::UpdateWithWebVersion(const LocalizationTexts& pWebVersion) {
  Load(pWebVersion);
  // Also fills in the language name when nothing has set it yet, without which the new tables
  // could not be looked up.
  SetLanguage(currentLanguage_);
}

void LocalizationManager::SetLanguage(EGameLanguages pLang) {
  textsVersion_ = NextTextsVersion();
  currentLanguage_ = pLang;
  currentLanguageString_ = EGameLanguagesName(pLang);
}

void LocalizationManager::Load(const LocalizationTexts& texts) {
  textsVersion_ = NextTextsVersion();
  localizations_.clear();
  keyIndex_.clear();
  _languages.assign(texts.languageLocalization.size(), std::string());
  std::set<std::string> repeatedKeys;
  for (size_t k = 0; k < texts.keys.size(); ++k) {
    // Only the first index of a repeated key is stored, but k still counts the repeat, which keeps
    // later keys aligned with their texts: in a, b, a, c the key c stays at index 3.
    if (!keyIndex_.try_emplace(texts.keys[k], k).second) repeatedKeys.insert(texts.keys[k]);
  }
  for (const std::string& key : repeatedKeys) {
    LoggerUtil::LogError(LoggerTags::Default, "Localization key repeated, first text kept: {0}",
                         key);
  }
  for (size_t i = 0; i < texts.languageLocalization.size(); ++i) {
    const LocalizedLanguageContent& content = texts.languageLocalization[i];
    // Stored before the repeat check, so a repeated language is listed here twice although it has
    // one table.
    _languages[i] = content.language;
    auto [slot, added] = localizations_.try_emplace(content.language);
    if (!added) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Localization language repeated, first table kept: {0}",
                           content.language);
      continue;
    }
    // A short list is still loaded; keys beyond its end are caught by the index check in Find.
    if (content.texts.size() < texts.keys.size()) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Localization language {0} has {1} texts for {2} keys", content.language,
                           content.texts.size(), texts.keys.size());
    }
    // Texts past the last key have no key to be found by.
    const size_t used = std::min(content.texts.size(), texts.keys.size());
    slot->second.assign(content.texts.begin(),
                        content.texts.begin() + static_cast<std::ptrdiff_t>(used));
  }
}

std::string LocalizationManager::LanguageNotFound() const {
  const std::string name = currentLanguageString_.value_or(std::string());
  LoggerUtil::LogError(LoggerTags::Default, "Language not found :: " + name);
  return name + " :: LANGUAGE NOT FOUND";
}

const std::vector<std::string>* LocalizationManager::CurrentTable() const {
  // No name is set until Init, SetLanguage or UpdateWithWebVersion has run.
  if (!currentLanguageString_) return nullptr;
  auto it = localizations_.find(*currentLanguageString_);
  return it != localizations_.end() ? &it->second : nullptr;
}

const std::string* LocalizationManager::Find(const std::string& pKey,
                                             const std::vector<std::string>& table) const {
  auto it = keyIndex_.find(pKey);
  // The key index is shared by all languages, so a known key can still lie past the end of a short
  // table, such as index 5 in a table of 4 texts.
  if (it == keyIndex_.end() || it->second >= table.size()) return nullptr;
  return &table[it->second];
}

std::string LocalizationManager::GetText(const std::string& pKey) const {
  const auto* table = CurrentTable();
  if (table == nullptr) return LanguageNotFound();
  const std::string* text = Find(pKey, *table);
  if (text == nullptr) return pKey + " NOT FOUND";
  return WithLineBreaks(*text);
}

std::string LocalizationManager::GetText(const std::string& pKey,
                                         const std::vector<TagValuePair>& vars) const {
  const auto* table = CurrentTable();
  if (table == nullptr) return LanguageNotFound();
  const std::string* found = Find(pKey, *table);
  if (found == nullptr) return pKey + " NOT FOUND";
  if (vars.empty()) return *found;
  std::string text = *found;
  // Each pass scans the text as the earlier ones left it, so a value containing the tag of a later
  // pair gets that tag filled in too.
  for (const TagValuePair& pair : vars) ReplaceAll(text, "%{" + pair.tag + "}", pair.value);
  return WithLineBreaks(std::move(text));
}

std::string LocalizationManager::GetTimeString(std::chrono::milliseconds pTime) const {
  // Whole components of the span, truncated toward zero.
  const int64_t totalSeconds = pTime.count() / 1000;
  // For example, 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, of which the
  // day branch below shows the first two parts.
  const int64_t days = totalSeconds / 86400;
  const int64_t hours = (totalSeconds / 3600) % 24;
  const int64_t minutes = (totalSeconds / 60) % 60;
  const int64_t seconds = totalSeconds % 60;
  if (days > 0) {
    return std::to_string(days) + GetText("time_days") + " " + std::to_string(hours) +
           GetText("time_hours");
  }
  if (hours > 0) {
    return std::to_string(hours) + GetText("time_hours") + " " + std::to_string(minutes) +
           GetText("time_minutes");
  }
  std::string text;
  // Below one minute the text stays empty, so the separating space leads the result: 45 seconds
  // give " 45s", 90 give "1m 30s".
  if (minutes >= 1) text = std::to_string(minutes) + GetText("time_minutes");
  return text + " " + std::to_string(seconds) + GetText("time_seconds");
}

}  // namespace zq
