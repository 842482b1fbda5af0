// P_Gacha: the market, the home screen behind the bottom bar's market tab. Three tabs: the
// standard gachas (premium, daily and timed cards in one scrolling list), the tiered gachas and
// the redeem-code item of the current promotion; above them the gacha coins bar.
//
// Setup runs three independent parts and calls its callback once all three are done, in
// whatever order they finish: the gacha list (the five card templates loaded, then one card
// built per frame), the coins bar, and the pre-warm of the prize-wheel screen (shown once with
// its set-up flag; done at once when no wheel screen is bound). A failed list read is logged
// and the market opens without cards.
//
// Each visit starts on the standard tab with every tiered entry closed and the list at its
// top; at most one tiered entry shows its contracts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "economy/gacha/i_show_premium_gacha_output.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/pool/prefab_pool_helper.h"
#include "frame/telemetry/store_telemetry_types.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/scroll_rect.h"
#include "records/shared_values.h"
#include "screens/gacha/gacha_card_timed.h"
#include "screens/gacha/market_type_selector.h"
#include "screens/gacha/redeem_code_item.h"
#include "screens/gacha/tiered_entry.h"
#include "screens/home/gacha_coins_bar.h"
#include "ui/presenters/a_screen.h"

namespace zq {

class P_Gacha : public AScreen, public IUpdatable {
 public:
  static void DescribeFields(engine::FieldList<P_Gacha>& f) {
    DescribeScreenFields(f);
    f.Add("_gachaItemsContainer", &P_Gacha::_gachaItemsContainer)
        .Add("_tieredGachaContainer", &P_Gacha::_tieredGachaContainer)
        .Add("_redeemCodeItemsContainer", &P_Gacha::_redeemCodeItemsContainer)
        .Add("_currencyBar", &P_Gacha::_currencyBar)
        .Add("_gachaTypeSelector", &P_Gacha::_gachaTypeSelector)
        .Add("_generalGachasScrollRect", &P_Gacha::_generalGachasScrollRect);
  }
  // The screen-tracking name of a tab, or null.
  static const char* ScreenName(ETabNames tab);
  // Whether a tiered gacha's window (0 to 0: none) has ended on server time.
  static bool HasEnded(const Server::Schedule& window);

  void Setup(std::function<void()> pOnSetupCompleteCallback) override;
  void OnBeginShow(int pSectionIndex) override;
  void OnEndShow() override;
  void OnBeginHide() override;
  void OnEndHide() override;
  void OnSceneExit() override;

  void OnTabSelected(ETabNames tab);
  void OnGachaSelectedHandler(TieredGachaEntry& entry);

  // One step of the card routine: the next entry of the list.
  void BetterUpdate() override;

  // Builds the cards of a list as the gacha list's answer does (tests).
  void BuildCards(std::vector<Server::RewardInfo> gachas);

  bool GachasSetupComplete() const { return _gachasSetupComplete; }
  bool CurrencyBarSetupComplete() const { return _currencyBarSetupComplete; }
  bool RouletteSetupComplete() const { return _rouletteSetupComplete; }
  const std::vector<engine::Ref<TieredGachaEntry>>& TieredEntries() const {
    return _tieredGachaEntries;
  }
  TieredGachaEntry* CurrentGachaSelected() const { return _currentGachaSelected.Get(); }
  P_RedeemCodeItem* RedeemItem() const { return redeemItem_.Get(); }
  const std::shared_ptr<PrefabPoolHelper<P_TimedGachaItem>>& DailyPool() const {
    return _dailyGachaPoolHelper;
  }
  const std::shared_ptr<PrefabPoolHelper<P_TimedGachaItem>>& TimedPool() const {
    return _timedGachaPoolHelper;
  }
  const std::shared_ptr<PremiumGachaPoolHelper>& PremiumPool() const {
    return _premiumGachaPoolHelper;
  }

  engine::Ref<engine::GameObject> _gachaItemsContainer;
  engine::Ref<engine::GameObject> _tieredGachaContainer;
  engine::Ref<engine::GameObject> _redeemCodeItemsContainer;
  engine::Ref<P_GachaCoinsBar> _currencyBar;
  engine::Ref<P_GachaTypeSelector> _gachaTypeSelector;
  engine::Ref<engine::ScrollRect> _generalGachasScrollRect;

 protected:
  void OnDestroy() override;

 private:
  void LoadTemplates();
  void RequestGachasWhenReady();
  void PrewarmRoulette();
  void StepCards();
  void BuildCard(const Server::RewardInfo& gacha);
  void StopRoutine();
  void CheckSetupComplete();
  void RecyclePools();

  std::function<void()> _onSetupComplete;
  std::shared_ptr<PremiumGachaPoolHelper> _premiumGachaPoolHelper;
  std::shared_ptr<PrefabPoolHelper<P_TimedGachaItem>> _dailyGachaPoolHelper;
  std::shared_ptr<PrefabPoolHelper<P_TimedGachaItem>> _timedGachaPoolHelper;
  std::shared_ptr<PrefabPoolHelper<TieredGachaEntry>> _tieredGachaPoolHelper;
  std::shared_ptr<PrefabPoolHelper<P_RedeemCodeItem>> _redeemPoolHelper;
  // The loaded templates, kept alive while their pools lend copies.
  std::vector<std::shared_ptr<void>> templates_;
  std::vector<engine::Ref<TieredGachaEntry>> _tieredGachaEntries;
  engine::Ref<TieredGachaEntry> _currentGachaSelected;
  engine::Ref<P_RedeemCodeItem> redeemItem_;
  bool _currencyBarSetupComplete = false;
  bool _gachasSetupComplete = false;
  bool _rouletteSetupComplete = false;
  bool _isRouletteInitialized = false;
  bool _isScreenShown = false;
  bool _canTabSoundBePlayed = false;
  bool gachasRequested_ = false;
  // The card routine: the list and the next entry to build.
  std::vector<Server::RewardInfo> pending_;
  size_t next_ = 0;
  bool routineRunning_ = false;
  uint64_t setup_ = 0;
};

}  // namespace zq
