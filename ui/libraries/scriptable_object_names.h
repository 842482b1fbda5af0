// ScriptableObjectNames: the fixed asset names of the libraries and configuration assets that
// are loaded by name (the bundle each one comes from is noted beside it).
#pragma once

#include <string_view>

namespace zq {

struct ScriptableObjectNames {
  struct CURRENCIES {
    // Not loaded by name: widgets hold it.
    static constexpr std::string_view CURRENCY_ICON_LIBRARY = "CurrencyIconLibrary";
  };
  struct LEAGUES {
    // Not loaded by name: widgets hold it.
    static constexpr std::string_view OPPONENT_DIFFICULTY_BAR_LIBRARY =
        "LeagueOpponentDifficultyBarLibrary";
  };
  struct ROULETTE {
    // Bundle "libraries".
    static constexpr std::string_view DEFAULT_LIBRARY = "RouletteDefaultLibrary";
  };
  struct STORE {
    // Bundle "libraries".
    static constexpr std::string_view SHOP_PACK_LIBRARY = "ShopPackLibrary";
  };
  struct TUTORIAL {
    // Bundle "tutorial".
    static constexpr std::string_view TUTORIAL_CONFIG_ASSET_NAME = "TutorialConfig";
  };
  struct LOCAL_NOTIFICATIONS {
    // Bundle "local_notifications".
    static constexpr std::string_view LOCAL_NOTIFICATIONS_CONFIG_ASSET_NAME =
        "LocalNotificationsConfig";
  };
};

}  // namespace zq
