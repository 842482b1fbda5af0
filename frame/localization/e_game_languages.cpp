/*
 * Converts languages to and from names, numbers and short codes through one name table indexed by
 * enum value. The table must keep the enum's order, because conversions cast between index and
 * member without any other mapping.
 */
#include "frame/localization/e_game_languages.h"

#include <array>

namespace zq {
namespace {

constexpr std::array<std::string_view, kGameLanguagesCount> kLanguageNames = {
    "en_GB", "es_ES", "it_IT", "fr_FR", "de_DE", "pt_BR",
    "ru_RU", "ar_AE", "zh_CN", "ja_JP", "ko_KR",
};

std::string PrefixOf(EGameLanguages language) {
  const auto index = static_cast<int32_t>(language);
  // The range check comes before the index is used, since an enum can hold a number that is no
  // member, such as 11.
  if (index < 0 || index >= kGameLanguagesCount) return "en";
  const std::string_view name = kLanguageNames[static_cast<size_t>(index)];
  // Cuts at the underscore, so "pt_BR" gives "pt".
  return std::string(name.substr(0, name.find('_')));
}

}  // namespace

std::string EGameLanguagesName(EGameLanguages language) {
  const auto index = static_cast<int32_t>(language);
  if (index < 0 || index >= kGameLanguagesCount) return std::to_string(index);
  return std::string(kLanguageNames[static_cast<size_t>(index)]);
}

std::optional<EGameLanguages> ParseEGameLanguages(std::string_view name) {
  for (size_t i = 0; i < kLanguageNames.size(); ++i) {
    if (kLanguageNames[i] == name) return static_cast<EGameLanguages>(i);
  }
  return std::nullopt;
}

std::optional<EGameLanguages> GameLanguageFromInt(int32_t value) {
  if (value < 0 || value >= kGameLanguagesCount) return std::nullopt;
  return static_cast<EGameLanguages>(value);
}

std::string GameLanguageExtensions::ToISO639_1(EGameLanguages language) {
  // Handled ahead of the table, whose prefix for this member would be just "zh".
  if (language == EGameLanguages::zh_CN) return "zh-Hans";
  return PrefixOf(language);
}

std::string GameLanguageExtensions::ToBundleISO639_1(EGameLanguages language) {
  if (language == EGameLanguages::zh_CN) return "zh_hans";
  return PrefixOf(language);
}

}  // namespace zq
