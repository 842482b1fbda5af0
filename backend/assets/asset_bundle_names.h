// AssetBundleNames: the plain names of the game's asset bundles, the 35 bundles loaded at
// start-up in their order, and the five language-specific font bundles.
#pragma once

#include <array>
#include <string_view>

namespace zq {

// Holds the bundle names as compile-time text, one constant for each bundle, and groups them into
// two lists that code can loop over. Both lists are built from the constants, so a changed name
// reaches them by itself, but a new constant joins a list only when it is added there and the
// array's size is raised. The names are views of string literals, valid for the whole run, and can
// be kept without copying; code that needs a std::string has to convert explicitly.
struct AssetBundleNames {
  static constexpr std::string_view ALBUM = "album";
  static constexpr std::string_view ANIMATION_PARAMS = "animation_params";
  static constexpr std::string_view ANNOUNCEMENTS = "announcements";
  static constexpr std::string_view AUDIO = "audio";
  static constexpr std::string_view BANNERS = "banners";
  static constexpr std::string_view CURRENCIES = "currencies";
  // The constants stand in byte order of their values, not of their identifiers. '_' sorts before
  // small letters, so "font_ar" to "font_zh_hans" come ahead of "fonts", while among the capitals
  // FONTS would come first.
  static constexpr std::string_view FONT_AR = "font_ar";
  static constexpr std::string_view FONT_JA = "font_ja";
  static constexpr std::string_view FONT_KO = "font_ko";
  static constexpr std::string_view FONT_RU = "font_ru";
  static constexpr std::string_view FONT_ZH_HANS = "font_zh_hans";
  // Not one of the language-specific fonts, though its text begins like theirs: a test for the
  // prefix "font" matches six names, one for "font_" the five in FontAssetBundleNames.
  static constexpr std::string_view FONTS = "fonts";
  static constexpr std::string_view GACHA_IMAGES = "gacha_images";
  static constexpr std::string_view GAMEPLAY = "gameplay";
  static constexpr std::string_view HOME_SCENE = "home_scene";
  static constexpr std::string_view LEAGUES = "leagues";
  static constexpr std::string_view LIBRARIES = "libraries";
  static constexpr std::string_view LOCAL_NOTIFICATIONS = "local_notifications";
  static constexpr std::string_view LOCALIZATION = "localization";
  static constexpr std::string_view PREMIUM_GACHA = "premium_gacha";
  static constexpr std::string_view SHOP = "shop";
  static constexpr std::string_view TOUR_IMAGES = "tour_images";
  static constexpr std::string_view TUTORIAL = "tutorial";
  // A whole name of its own as well as the start of nine others, so look it up by equality: a
  // prefix test for "ui" would match ten bundles.
  static constexpr std::string_view UI = "ui";
  static constexpr std::string_view UI_CRESTS = "ui_crests";
  static constexpr std::string_view UI_ENERGY = "ui_energy";
  static constexpr std::string_view UI_FLAGS = "ui_flags";
  static constexpr std::string_view UI_HALF_TIME = "ui_half_time";
  static constexpr std::string_view UI_LINEUP = "ui_lineup";
  static constexpr std::string_view UI_ROULETTE = "ui_roulette";
  static constexpr std::string_view UI_SHADER_EFFECTS = "ui_shader_effects";
  static constexpr std::string_view UI_SHARED = "ui_shared";
  static constexpr std::string_view UI_TIERED_GACHA = "ui_tiered_gacha";
  static constexpr std::string_view UNIT_PICTURES = "unit_pictures";
  static constexpr std::string_view UNITS = "units";

  // Holds each constant above once, in the same order: ALBUM at index 0, FONT_AR at 6, FONTS at
  // 11, UNITS at 34. The size is written by hand and checked one way only. A 36th entry does not
  // compile until 35 is raised, but removing an entry without lowering it leaves an empty name at
  // the end, which a loop over the list would take for a bundle.
  static constexpr std::array<std::string_view, 35> AssetBundlesToPreload = {ALBUM,
                                                                             ANIMATION_PARAMS,
                                                                             ANNOUNCEMENTS,
                                                                             AUDIO,
                                                                             BANNERS,
                                                                             CURRENCIES,
                                                                             FONT_AR,
                                                                             FONT_JA,
                                                                             FONT_KO,
                                                                             FONT_RU,
                                                                             FONT_ZH_HANS,
                                                                             FONTS,
                                                                             GACHA_IMAGES,
                                                                             GAMEPLAY,
                                                                             HOME_SCENE,
                                                                             LEAGUES,
                                                                             LIBRARIES,
                                                                             LOCAL_NOTIFICATIONS,
                                                                             LOCALIZATION,
                                                                             PREMIUM_GACHA,
                                                                             SHOP,
                                                                             TOUR_IMAGES,
                                                                             TUTORIAL,
                                                                             UI,
                                                                             UI_CRESTS,
                                                                             UI_ENERGY,
                                                                             UI_FLAGS,
                                                                             UI_HALF_TIME,
                                                                             UI_LINEUP,
                                                                             UI_ROULETTE,
                                                                             UI_SHADER_EFFECTS,
                                                                             UI_SHARED,
                                                                             UI_TIERED_GACHA,
                                                                             UNIT_PICTURES,
                                                                             UNITS};

  // A subset of the preload list, where the same five stand side by side at indexes 6 to 10. A new
  // language font therefore needs its constant, an entry in both lists and both sizes raised by
  // one; added only here, it would be missing from the start-up list.
  static constexpr std::array<std::string_view, 5> FontAssetBundleNames = {
      FONT_AR, FONT_JA, FONT_KO, FONT_RU, FONT_ZH_HANS};
};

}  // namespace zq
