// EGameLanguages: the eleven languages of the game's texts, with their names and codes.
//
//   EGameLanguagesName(EGameLanguages::fr_FR)                 // "fr_FR"
//   GameLanguageExtensions::ToISO639_1(EGameLanguages::zh_CN)   // "zh-Hans" (profile language)
//   GameLanguageExtensions::ToBundleISO639_1(EGameLanguages::zh_CN)  // "zh_hans" (bundle names)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

enum class EGameLanguages : int32_t {
  en_GB = 0,
  es_ES = 1,
  it_IT = 2,
  fr_FR = 3,
  de_DE = 4,
  pt_BR = 5,
  ru_RU = 6,
  ar_AE = 7,
  zh_CN = 8,
  ja_JP = 9,
  ko_KR = 10,
};

inline constexpr int32_t kGameLanguagesCount = 11;
// Read from JSON, a language must be one of the eleven.
constexpr int32_t JsonEnumCount(EGameLanguages) {
  return kGameLanguagesCount;
}

// The member name ("fr_FR"), or the number for a value that is not a member.
std::string EGameLanguagesName(EGameLanguages language);
// The member named `name`, or nothing.
std::optional<EGameLanguages> ParseEGameLanguages(std::string_view name);
// The member of that value, or nothing.
std::optional<EGameLanguages> GameLanguageFromInt(int32_t value);

class GameLanguageExtensions {
 public:
  // The language sent as the player's profile language: the member name before "_", and
  // "zh-Hans" for zh_CN. A value that is no member gives "en".
  static std::string ToISO639_1(EGameLanguages language);
  // The language part of a language-specific bundle name: the same, with "zh_hans" for zh_CN.
  static std::string ToBundleISO639_1(EGameLanguages language);
};

}  // namespace zq
