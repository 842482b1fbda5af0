/*
 * Builds the backend's event records from telemetry events. MappedReaction calls Map for each
 * raised event and passes a result to the sink, or drops the report when Map gives nullopt. Only
 * the two purchase mappers can decline, each after logging an error; the others produce a record
 * for every event. The mappers hold no state, and the event names and keys written here are what
 * the backend receives, so changing one changes the reported data.
 */
#include "analytics/playfab/playfab_mappers.h"

#include <string>

#include "analytics/reporting/analytics_values.h"
#include "frame/logging/logger_util.h"

namespace zq::playfab {

namespace {

using analytics_values::BoolText;
using analytics_values::DecimalText;
using Data = PlayFabAnalyticsEvent::Data;

// The class name without its namespaces.
std::string SimpleName(const std::string& name) {
  // Cuts after the last colon or dot, so "zq::shop::Cart" and "shop.Cart" both give "Cart". A name
  // with neither is returned whole, and one that ends in a separator gives an empty string.
  const size_t cut = name.find_last_of(":.");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Appends four values for one pack, each key made from the prefix, as in "Pack1_Id". The flag only
// swaps the places of IsOffer and Revenue; the set of keys is the same either way. The order is
// visible to a sink that reads the event's data, but not in the request, where ToRequest sorts the
// keys in a map.
void AddPack(Data& data, const std::string& prefix,
             const ShowAdHocPopupTelemetryEvent::TelemetryPack& pack, bool offerBeforeRevenue) {
  data.emplace_back(prefix + "_Id", pack.Id);
  if (offerBeforeRevenue) {
    data.emplace_back(prefix + "_IsOffer", BoolText(pack.IsOffer));
    data.emplace_back(prefix + "_Revenue", std::to_string(pack.Revenue));
  } else {
    data.emplace_back(prefix + "_Revenue", std::to_string(pack.Revenue));
    data.emplace_back(prefix + "_IsOffer", BoolText(pack.IsOffer));
  }
  data.emplace_back(prefix + "_Reward", std::to_string(pack.Reward));
}

}  // namespace

std::optional<PlayFabAnalyticsEvent> RealMoneyPurchaseMapper::Map(
    const RealMoneyPurchaseTelemetryEvent& parameters) const {
  const PurchasedProduct& product = parameters.Product;
  // Tests the same field as the live-operations reporter, so a purchase without a product id is
  // left out of both reports. Returning nullopt keeps the sink from being called.
  if (product.DefinitionId.empty()) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A real-money purchase without its product is not reported");
    return std::nullopt;
  }
  // The price and its currency are separate values: 4.99 in euros gives Revenue "4.99" and
  // IsoCurrencyCode "EUR". A price that is not finite is written as "0" by DecimalText.
  return PlayFabAnalyticsEvent("player_purchased_real_money",
                               {{"PackId", product.DefinitionId},
                                {"ReceiptId", product.TransactionId},
                                {"Revenue", DecimalText(product.LocalizedPrice)},
                                {"IsoCurrencyCode", product.IsoCurrencyCode}});
}

std::optional<PlayFabAnalyticsEvent> SoftCurrencyPurchaseMapper::Map(
    const SoftCurrencyPurchaseTelemetryEvent& parameters) const {
  // The item is a pointer that may be null, so this test must stay ahead of the dereference below.
  if (!parameters.Item) {
    LoggerUtil::LogError(LoggerTags::Analytics,
                         "A hard-currency purchase without its store item is not reported");
    return std::nullopt;
  }
  const IStoreItem& item = *parameters.Item;
  // Reward is a number written in decimal, while the cost is taken as the text the item itself
  // supplies.
  return PlayFabAnalyticsEvent("player_purchased_credits",
                               {{"PackId", item.Id()},
                                {"Reward", std::to_string(item.Reward())},
                                {"Cost", item.CostText()}});
}

std::optional<PlayFabAnalyticsEvent> CompletedMainTutorialMapper::Map(
    const CompletedMainTutorialTelemetryEvent&) const {
  // The event carries no values, so its name is the whole report and its data stays empty.
  return PlayFabAnalyticsEvent("player_completed_main_tutorial");
}

std::optional<PlayFabAnalyticsEvent> CompletedTutorialStepMapper::Map(
    const CompletedTutorialStepTelemetryEvent& parameters) const {
  // Both values are copied as they come, with no check for empty text. The chapter event below
  // uses the same "Chapter" key, so steps and chapters can be matched on it.
  return PlayFabAnalyticsEvent("player_completed_tutorial_step",
                               {{"Chapter", parameters.Chapter}, {"Step", parameters.Step}});
}

std::optional<PlayFabAnalyticsEvent> CompletedTutorialChapterMapper::Map(
    const CompletedTutorialChapterTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent("player_completed_tutorial_chapter",
                               {{"Chapter", parameters.Chapter}});
}

std::optional<PlayFabAnalyticsEvent> PlxMapper::Map(const PlxTelemetryEvent& parameters) const {
  // Only Caller is shortened, which keeps namespaces out of the report; Type is written by name
  // and Info is passed unchanged.
  return PlayFabAnalyticsEvent("marvento_plx_event",
                               {{"Caller", SimpleName(parameters.Caller)},
                                {"Type", PlxTelemetryEvent::CallTypeName(parameters.Type)},
                                {"Info", parameters.Info}});
}

std::optional<PlayFabAnalyticsEvent> ExceptionMapper::Map(
    const ExceptionTelemetryEvent& parameters) const {
  // The three texts are passed unchanged, and an empty one is still sent under its key rather than
  // left out.
  return PlayFabAnalyticsEvent("exception_event", {{"ErrorCode", parameters.ErrorCode},
                                                   {"ErrorDetails", parameters.ErrorDetails},
                                                   {"ServerError", parameters.ServerError}});
}

std::optional<PlayFabAnalyticsEvent> RateMyAppMapper::Map(
    const RateMyAppTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent(
      "player_rate_my_app_pop_up",
      {{"Rated", BoolText(parameters.RatedState == RateMyAppTelemetryEvent::Rated::Yes)}});
}

std::optional<PlayFabAnalyticsEvent> ShowAdHocPopupMapper::Map(
    const ShowAdHocPopupTelemetryEvent& parameters) const {
  // Makes 14 values in all: the origin, four for each of three packs, and the closing flag.
  Data data{{"PopUpOrigin", StorePlacementName(parameters.Origin)}};
  // The first pack has Revenue before IsOffer, the other two the reverse. Keep the flags as they
  // are if the order of the event's values has to stay the same.
  AddPack(data, "Pack1", parameters.ItemLeft, /*offerBeforeRevenue=*/false);
  AddPack(data, "Pack2", parameters.ItemRight, /*offerBeforeRevenue=*/true);
  AddPack(data, "PackSelected", parameters.ItemSelected, /*offerBeforeRevenue=*/true);
  // The PackSelected values are written whether or not a pack was selected, so this flag is what
  // tells a reader of the report whether they count.
  data.emplace_back("HasSelectedPack", BoolText(parameters.HasSelectedPack));
  return PlayFabAnalyticsEvent("player_ad_hoc_store_pop_up", std::move(data));
}

std::optional<PlayFabAnalyticsEvent> PlayerWatchedUpdateAppMapper::Map(
    const PlayerWatchedUpdateAppTelemetryEvent& parameters) const {
  // Watching and pressing send the same two keys and differ only in the event name, which lets the
  // two be compared for the same pair of versions.
  return PlayFabAnalyticsEvent("player_watched_update_app",
                               {{"CurrentVersion", parameters.CurrentVersion},
                                {"VersionToUpdate", parameters.VersionToUpdate}});
}

std::optional<PlayFabAnalyticsEvent> PlayerPressedUpdateAppMapper::Map(
    const PlayerPressedUpdateAppTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent("player_pressed_update_app",
                               {{"CurrentVersion", parameters.CurrentVersion},
                                {"VersionToUpdate", parameters.VersionToUpdate}});
}

std::optional<PlayFabAnalyticsEvent> PlayerLeagueRewardsSectionMapper::Map(
    const PlayerLeagueRewardsSectionTelemetryEvent& parameters) const {
  Data data{{"LeagueID", parameters.LeagueId},
            {"LeagueTier", parameters.Tier},
            {"Section", LeagueRewardTabsName(parameters.LeagueRewardTab)}};
  // At most one classification value follows the three fixed ones. A user on the top rewards gets
  // the rank, whatever the tier holds; otherwise the tier is sent if it is zero or more. With the
  // flag false, tier 0 adds "0" and tier -1 adds nothing, leaving three values.
  if (parameters.IsUserOnTopRewards) {
    data.emplace_back("ClassificationRank", std::to_string(parameters.ClassificationRank));
  } else if (parameters.ClassificationTier >= 0) {
    data.emplace_back("ClassificationTier", std::to_string(parameters.ClassificationTier));
  }
  // Moving the data hands the vector over without copying its strings; it must not be used
  // afterwards.
  return PlayFabAnalyticsEvent("player_league_rewards_section", std::move(data));
}

std::optional<PlayFabAnalyticsEvent> PlayerMarketSectionsMapper::Map(
    const PlayerMarketSectionsTelemetryEvent& parameters) const {
  // The section is sent by its name, so renaming it in ETabNamesName would change the reported
  // value.
  return PlayFabAnalyticsEvent("player_market_sections",
                               {{"Section", ETabNamesName(parameters.Section)}});
}

std::optional<PlayFabAnalyticsEvent> PlayerAlbumSectionMapper::Map(
    const PlayerAlbumSectionTelemetryEvent&) const {
  return PlayFabAnalyticsEvent("player_album_section");
}

std::optional<PlayFabAnalyticsEvent> PlayerAlbumClubUnfoldMapper::Map(
    const PlayerAlbumClubUnfoldTelemetryEvent& parameters) const {
  // A reference into the event, used only during this call; the record gets its own text copies of
  // the three numbers.
  const auto& club = parameters.AlbumClub;
  return PlayFabAnalyticsEvent("player_album_club_unfold",
                               {{"ClubId", std::to_string(club.Id)},
                                {"CurrentUnits", std::to_string(club.CurrentUnits)},
                                {"MaxUnits", std::to_string(club.MaxUnits)}});
}

std::optional<PlayFabAnalyticsEvent> AbPanelShownMapper::Map(
    const AbPanelShownTelemetryEvent& parameters) const {
  // The size is already text in the event and is not converted. Four events share the
  // "SizeToDownload" key: this one, the player's action, the finished download and the automatic
  // download.
  return PlayFabAnalyticsEvent("ab_panel_shown", {{"SizeToDownload", parameters.SizeToDownload}});
}

std::optional<PlayFabAnalyticsEvent> AbPanelPlayerActionMapper::Map(
    const AbPanelPlayerActionTelemetryEvent& parameters) const {
  // The answer is part of the event name, giving "ab_panel_player_action_yes" or
  // "ab_panel_player_action_no", and not a value. The std::string is required, since two character
  // pointers cannot be joined with a plus sign.
  return PlayFabAnalyticsEvent(
      std::string("ab_panel_player_action_") + (parameters.HasPressedToDownload ? "yes" : "no"),
      {{"SizeToDownload", parameters.SizeToDownload}});
}

std::optional<PlayFabAnalyticsEvent> PlayerDownloadedAllAbMapper::Map(
    const PlayerDownloadedAllAbTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent("player_downloaded_all_ab",
                               {{"SizeToDownload", parameters.SizeToDownload}});
}

std::optional<PlayFabAnalyticsEvent> SetUserNameFailedMapper::Map(
    const SetUserNameFailedTelemetryEvent& parameters) const {
  // The attempt count is a number and is written in decimal, so a third attempt sends "3"; the
  // name and the error are already text.
  return PlayFabAnalyticsEvent(
      "set_username_failed",
      {{"RepeatedName", parameters.RepeatedName},
       {"SetUserNameFailedAttempts", std::to_string(parameters.SetUserNameFailedAttempts)},
       {"Error", parameters.Error}});
}

std::optional<PlayFabAnalyticsEvent> LoadingStepCompletedMapper::Map(
    const LoadingStepCompletedTelemetryEvent& parameters) const {
  // Each step has an event name of its own and no values: a StepName of "login" gives
  // "loading_step_completed_login". A new or renamed step therefore creates a new event name in
  // the store.
  return PlayFabAnalyticsEvent("loading_step_completed_" + parameters.StepName);
}

std::optional<PlayFabAnalyticsEvent> BannerActionMapper::Map(
    const BannerActionTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent("banner_action", {{"BannerId", parameters.BannerId}});
}

std::optional<PlayFabAnalyticsEvent> SetUserNameSuccessMapper::Map(
    const SetUserNameSuccessTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent("set_username_success",
                               {{"CorrectUserName", parameters.CorrectUserName}});
}

std::optional<PlayFabAnalyticsEvent> AdNotAvailableButRewardGivenMapper::Map(
    const AdNotAvailableButRewardGivenTelemetryEvent&) const {
  // Nothing is read from the event, so the report says only that this happened.
  return PlayFabAnalyticsEvent("player_reward_with_no_ad");
}

std::optional<PlayFabAnalyticsEvent> AnnouncementReadMapper::Map(
    const AnnouncementReadTelemetryEvent& parameters) const {
  // Uses the same two keys as the completed action below, so a reading and its action can be
  // matched by AnnouncementId.
  return PlayFabAnalyticsEvent("announcement_read",
                               {{"AnnouncementId", parameters.AnnouncementId},
                                {"AnnouncementTitle", parameters.AnnouncementTitle}});
}

std::optional<PlayFabAnalyticsEvent> AnnouncementActionCompletedMapper::Map(
    const AnnouncementActionCompletedTelemetryEvent& parameters) const {
  return PlayFabAnalyticsEvent("announcement_action_completed",
                               {{"AnnouncementId", parameters.AnnouncementId},
                                {"AnnouncementTitle", parameters.AnnouncementTitle}});
}

std::optional<PlayFabAnalyticsEvent> AbAutoDownloadMapper::Map(
    const AbAutoDownloadTelemetryEvent& parameters) const {
  // Needs a separate event name because its only key is the one the panel events use.
  return PlayFabAnalyticsEvent("ab_auto_download", {{"SizeToDownload", parameters.SizeToDownload}});
}

}  // namespace zq::playfab
