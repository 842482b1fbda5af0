#include "frame/localization/e_game_languages.h"

#include <array>

namespace zq {
namespace {

constexpr std::array<std::string_view, 11> kNames = {
    "en_GB", "es_ES", "it_IT", "fr_FR", "de_DE", "pt_BR",
    "ru_RU", "ar_AE", "zh_CN", "ja_JP", "ko_KR",
};

}  // namespace

std::string EGameLanguagesName(EGameLanguages language) {
  const auto index = static_cast<int32_t>(language);
  if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return std::to_string(index);
  return std::string(kNames[static_cast<size_t>(index)]);
}

std::optional<EGameLanguages> ParseEGameLanguages(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<EGameLanguages>(i);
  }
  return std::nullopt;
}

}  // namespace zq
