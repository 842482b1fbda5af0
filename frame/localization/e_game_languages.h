// EGameLanguages: the eleven languages of the game's texts.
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

// The member name ("fr_FR"), or the number for a value that is not a member.
std::string EGameLanguagesName(EGameLanguages language);
// The member named `name`, or nothing.
std::optional<EGameLanguages> ParseEGameLanguages(std::string_view name);

}  // namespace zq
