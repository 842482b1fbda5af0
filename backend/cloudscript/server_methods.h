// ServerMethods: the cloud-script functions the client calls, one MethodCall each. The name
// sent is the field's name, except SendAnalytics ("SendAnalyticsEvent") and
// Cheat_GranUnitsForLeague ("Cheat_GranUnitForLeague").
#pragma once

#include <array>

#include "backend/cloudscript/method_call.h"

namespace zq {

// Gives the client one shared constant for each cloud-script function, so that a caller hands over
// a field instead of spelling the text itself, as the currency cache does with SyncCurrencies.
// Each field is built once from a literal and is const, so no user of it can change what another
// call sends. Equality, the empty test and the cheat test all read the text, not the field's name.
// All() hands out the same objects by address for code that walks the whole set. A new function
// needs both a field and an entry in that table.
struct ServerMethods {
  // The literal picks the const char* constructor, which copies it into the field's own string, so
  // the reference given by Name() stays good until the program's static objects are destroyed.
  // Because the fields are inline, all source files that include this header share one object, the
  // one whose address All() holds. The string may be built during start-up: a static object
  // elsewhere whose constructor reaches a field through a function in another source file may run
  // before that field is ready.
  static inline const MethodCall GetPlayerCompatibilityVersion{"GetPlayerCompatibilityVersion"};
  static inline const MethodCall GetAvailableTieredGachas{"GetAvailableTieredGachas"};
  static inline const MethodCall CollectGacha{"CollectGacha"};
  static inline const MethodCall StopRoulette{"StopRoulette"};
  // This text begins with the whole of "CollectGacha", so the two are told apart only by comparing
  // full names, as operator== does; a starts-with test for "CollectGacha" would accept both.
  static inline const MethodCall CollectGachaItem{"CollectGachaItem"};
  static inline const MethodCall DoubleReward{"DoubleReward"};
  static inline const MethodCall CompleteGacha{"CompleteGacha"};
  static inline const MethodCall RefillGacha{"RefillGacha"};
  static inline const MethodCall EnergyRefillWithCurrency{"EnergyRefillWithCurrency"};
  static inline const MethodCall EnergyRefillVideoWatched{"EnergyRefillVideoWatched"};
  static inline const MethodCall GetEnergyRefillState{"GetEnergyRefillState"};
  static inline const MethodCall EndBoxedGacha{"EndBoxedGacha"};
  static inline const MethodCall GetExtraBoxedGacha{"GetExtraBoxedGacha"};
  static inline const MethodCall RegisterBoxedGachaCardPullIndex{"RegisterBoxedGachaCardPullIndex"};
  static inline const MethodCall SetPlayerLineUp{"SetPlayerLineUp"};
  // The order of the fields is no order of calls. It only matches the positions in All(), where
  // EndMatch is entry 15 and StartMatch entry 17, counting from 0.
  static inline const MethodCall EndMatch{"EndMatch"};
  static inline const MethodCall RegisterMatchResult{"RegisterMatchResult"};
  static inline const MethodCall StartMatch{"StartMatch"};
  static inline const MethodCall DefineMatchOpponents{"DefineMatchOpponents"};
  static inline const MethodCall GetMatchOpponents{"GetMatchOpponents"};
  static inline const MethodCall RestartTourEncounter{"RestartTourEncounter"};
  static inline const MethodCall GetAvailableTours{"GetAvailableTours"};
  static inline const MethodCall GetInitialData{"GetInitialData"};
  static inline const MethodCall GetPlayerLineUps{"GetPlayerLineUps"};
  static inline const MethodCall InitializePlayer{"InitializePlayer"};
  static inline const MethodCall GetServerTime{"GetServerTime"};
  // The currency cache's Sync sends this with a null argument and merges the reply's Currencies
  // record by record, so a currency the reply leaves out keeps the balance it had.
  static inline const MethodCall SyncCurrencies{"SyncCurrencies"};
  static inline const MethodCall CreateLineUpWithPower{"CreateLineUpWithPower"};
  static inline const MethodCall RevokeOldItemsFromFakePlayers{"RevokeOldItemsFromFakePlayers"};
  static inline const MethodCall SetupMatchmakingMarker{"SetupMatchmakingMarker"};
  static inline const MethodCall ImproveUnit{"ImproveUnit"};
  static inline const MethodCall PromoteUnit{"PromoteUnit"};
  static inline const MethodCall RankUpUnit{"RankUpUnit"};
  static inline const MethodCall SellUnit{"SellUnit"};
  static inline const MethodCall GetPremiumGacha{"GetPremiumGacha"};
  static inline const MethodCall ClaimsCompleted{"ClaimsCompleted"};
  static inline const MethodCall ClaimGroupCompleted{"ClaimGroupCompleted"};
  static inline const MethodCall PromotionRedeemCode{"PromotionRedeemCode"};
  static inline const MethodCall LeagueEnroll{"LeagueEnroll"};
  // R_Leagues::FinishLeague shares this name but only erases the league from the local cache and
  // sends nothing, so the server call and the cache change are two separate steps.
  static inline const MethodCall FinishLeague{"FinishLeague"};
  static inline const MethodCall GetLeagueRewards{"GetLeagueRewards"};
  static inline const MethodCall LeagueReRollOpponents{"LeagueReRollOpponents"};
  static inline const MethodCall PurchaseShopPackageWithCurrency{"PurchaseShopPackageWithCurrency"};
  static inline const MethodCall CompleteTutorialChapter{"CompleteTutorialChapter"};
  static inline const MethodCall GetPlxToken{"GetPlxToken"};
  // Code that looks a function up by text must use "SendAnalyticsEvent":
  // MethodCall("SendAnalytics") is not equal to this field.
  static inline const MethodCall SendAnalytics{"SendAnalyticsEvent"};
  static inline const MethodCall UserRatedTheApp{"UserRatedTheApp"};
  static inline const MethodCall ConsumeRewardsOnInventory{"ConsumeRewardsOnInventory"};
  static inline const MethodCall ConsumeMultipleResumeRewards{"ConsumeMultipleResumeRewards"};
  static inline const MethodCall UpdateStorePack{"UpdateStorePack"};
  static inline const MethodCall SetAlbumShowFirstTimePopUpAsDone{
      "SetAlbumShowFirstTimePopUpAsDone"};
  static inline const MethodCall GetUserAlbumData{"GetUserAlbumData"};
  static inline const MethodCall SetProfileLanguage{"SetProfileLanguage"};
  // R_Announcements::UpdateAnnouncementAsRead does not send this call; it only moves the entry
  // between the local lists.
  static inline const MethodCall MarkAnnouncementAsRead{"MarkAnnouncementAsRead"};
  // From here to the end stand the seven developer functions, entries 54 to 60 of All(). IsCheat()
  // knows them by the case-sensitive start "Cheat_" of the text and not by their place here, so a
  // developer function whose text lacked that prefix would count as an ordinary one.
  static inline const MethodCall Cheat_AddUserXP{"Cheat_AddUserXP"};
  static inline const MethodCall Cheat_GrantModifiedUnits{"Cheat_GrantModifiedUnits"};
  static inline const MethodCall Cheat_GrantModifiedUnitsById{"Cheat_GrantModifiedUnitsById"};
  static inline const MethodCall Cheat_GrantCurrency{"Cheat_GrantCurrency"};
  static inline const MethodCall Cheat_CompleteTheCurrentTutorial{
      "Cheat_CompleteTheCurrentTutorial"};
  static inline const MethodCall Cheat_CompleteAllTutorials{"Cheat_CompleteAllTutorials"};
  // Changing the text to match the field would send a different function name, while renaming the
  // field touches only the code that uses it. IsCheat() is true either way, since the prefix is
  // the same.
  static inline const MethodCall Cheat_GranUnitsForLeague{"Cheat_GranUnitForLeague"};

  // Every function, in declared order.
  static const std::array<const MethodCall*, 61>& All() {
    // The table is kept in step with the fields by hand. One entry too many for the 61 slots does
    // not compile, but one too few does: the last slot is then a null pointer, which a loop over
    // the table would dereference. Adding a function therefore means a field, an entry at the
    // matching position, and the size raised to 62 both here and in the return type. The table
    // holds addresses, so filling it does not read the fields' strings.
    static const std::array<const MethodCall*, 61> all = {&GetPlayerCompatibilityVersion,
                                                          &GetAvailableTieredGachas,
                                                          &CollectGacha,
                                                          &StopRoulette,
                                                          &CollectGachaItem,
                                                          &DoubleReward,
                                                          &CompleteGacha,
                                                          &RefillGacha,
                                                          &EnergyRefillWithCurrency,
                                                          &EnergyRefillVideoWatched,
                                                          &GetEnergyRefillState,
                                                          &EndBoxedGacha,
                                                          &GetExtraBoxedGacha,
                                                          &RegisterBoxedGachaCardPullIndex,
                                                          &SetPlayerLineUp,
                                                          &EndMatch,
                                                          &RegisterMatchResult,
                                                          &StartMatch,
                                                          &DefineMatchOpponents,
                                                          &GetMatchOpponents,
                                                          &RestartTourEncounter,
                                                          &GetAvailableTours,
                                                          &GetInitialData,
                                                          &GetPlayerLineUps,
                                                          &InitializePlayer,
                                                          &GetServerTime,
                                                          &SyncCurrencies,
                                                          &CreateLineUpWithPower,
                                                          &RevokeOldItemsFromFakePlayers,
                                                          &SetupMatchmakingMarker,
                                                          &ImproveUnit,
                                                          &PromoteUnit,
                                                          &RankUpUnit,
                                                          &SellUnit,
                                                          &GetPremiumGacha,
                                                          &ClaimsCompleted,
                                                          &ClaimGroupCompleted,
                                                          &PromotionRedeemCode,
                                                          &LeagueEnroll,
                                                          &FinishLeague,
                                                          &GetLeagueRewards,
                                                          &LeagueReRollOpponents,
                                                          &PurchaseShopPackageWithCurrency,
                                                          &CompleteTutorialChapter,
                                                          &GetPlxToken,
                                                          &SendAnalytics,
                                                          &UserRatedTheApp,
                                                          &ConsumeRewardsOnInventory,
                                                          &ConsumeMultipleResumeRewards,
                                                          &UpdateStorePack,
                                                          &SetAlbumShowFirstTimePopUpAsDone,
                                                          &GetUserAlbumData,
                                                          &SetProfileLanguage,
                                                          &MarkAnnouncementAsRead,
                                                          &Cheat_AddUserXP,
                                                          &Cheat_GrantModifiedUnits,
                                                          &Cheat_GrantModifiedUnitsById,
                                                          &Cheat_GrantCurrency,
                                                          &Cheat_CompleteTheCurrentTutorial,
                                                          &Cheat_CompleteAllTutorials,
                                                          &Cheat_GranUnitsForLeague};
    // Each call returns the same table, so the reference and the pointers in it may be kept
    // between calls.
    return all;
  }
};

}  // namespace zq
