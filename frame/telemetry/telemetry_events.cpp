/*
 * Gives the telemetry events their behaviour: the time stamp, the dispatch to reactions, the
 * constructors that copy values out of errors and store items, and the text forms. A reaction
 * handed a base event calls its Visit, whose body knows the concrete class and so calls the
 * matching Accept overload. The text forms share the boolean, integer and enum name helpers at the
 * top, so a change to one shows in every text that uses it.
 */
#include "frame/telemetry/telemetry_events.h"

#include <cmath>
#include <limits>

#include "frame/errors/e_error_codes.h"
#include "frame/errors/zq_error_code.h"
#include "frame/telemetry/base_reaction.h"
#include "platform/engine/engine.h"

namespace zq {

namespace {

std::string Bool(bool value) {
  return value ? "True" : "False";
}

std::string Int(int32_t value) {
  return std::to_string(value);
}

// Float to int toward zero, with NaN as 0 and values beyond the range clamped to it.
int32_t TruncateToInt(float value) {
  // NaN compares false with both bounds below and would reach the cast, which is undefined for it,
  // so it has to be caught first.
  if (std::isnan(value)) return 0;
  // The literal has no exact float and rounds to 2147483648, so everything from there up is
  // clamped. The largest float below it, 2147483520, fits in int32_t and is cast.
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Names are found by position, so a table must follow the enum's values from 0 without gaps. N is
// deduced from the table, which keeps the bound in step when a name is added.
template <class E, size_t N>
std::string EnumName(E value, const char* const (&names)[N]) {
  const auto i = static_cast<int32_t>(value);
  if (i >= 0 && static_cast<size_t>(i) < N) return names[i];
  return std::to_string(i);
}

}  // namespace

// Seven names cover the values 0 to 6: 3 gives AdHocBoxedGacha, while 7 would print as "7".
std::string StorePlacementName(StorePlacement value) {
  static const char* const kNames[] = {
      "Shop",       "AdHocEnergy", "AdHocPremium",     "AdHocBoxedGacha",
      "HomeBanner", "Panel",       "HighPriorityPanel"};
  return EnumName(value, kNames);
}

// A new tab's name belongs at the index equal to its value; inserting it earlier would shift every
// name after it. Value 4 gives Leagues_Leaderboards.
std::string ETabNamesName(ETabNames value) {
  static const char* const kNames[] = {
      "Gacha_Standard",       "Gacha_Tiered",        "Gacha_RedeemCode",         "Leagues_Finished",
      "Leagues_Leaderboards", "Leagues_RankRewards", "Leagues_MilestoneRewards", "Leagues_Current"};
  return EnumName(value, kNames);
}

std::string LeagueRewardTabsName(LeagueRewardTabs value) {
  static const char* const kNames[] = {"Milestones", "Rewards", "Leaderboard"};
  return EnumName(value, kNames);
}

std::string PlxTelemetryEvent::CallTypeName(CallType type) {
  static const char* const kNames[] = {"Request", "Response", "Error"};
  return EnumName(type, kNames);
}

// The value 0 reads as Yes and 1 as No, the reverse of a boolean.
std::string RateMyAppTelemetryEvent::RatedName(Rated rated) {
  static const char* const kNames[] = {"Yes", "No"};
  return EnumName(rated, kNames);
}

// The time is taken at construction, not at dispatch. Copies keep the original's time, because the
// defaulted copy constructor does not run this body.
BaseTelemetryEvent::BaseTelemetryEvent() {
  if (engine::Engine* e = engine::Engine::Current()) EventTime = e->UtcNow();
}

// First half of the double dispatch: the virtual Visit finds the event's class, then calls back
// into the virtual Accept overload for it.
void BaseReaction::Accept(const BaseTelemetryEvent& telemetryEvent) {
  telemetryEvent.Visit(*this);
}

// Each class needs its own body because the overload is chosen at compile time from the type of
// *this. In one body shared through the base class, *this would be a BaseTelemetryEvent, and the
// call would go back to the Accept above, which calls Visit again without end.
#define ZQ_VISIT(Event)                             \
  void Event::Visit(BaseReaction& reaction) const { \
    reaction.Accept(*this);                         \
  }

// An event listed here also needs its own overload in BaseReaction. Without one the call still
// compiles, since the base event overload matches, and Visit and Accept then call each other until
// the stack runs out.
ZQ_VISIT(RealMoneyPurchaseTelemetryEvent)
ZQ_VISIT(SoftCurrencyPurchaseTelemetryEvent)
ZQ_VISIT(LoginTelemetryEvent)
ZQ_VISIT(CompletedMainTutorialTelemetryEvent)
ZQ_VISIT(CompletedTutorialChapterTelemetryEvent)
ZQ_VISIT(CompletedTutorialStepTelemetryEvent)
ZQ_VISIT(PlxTelemetryEvent)
ZQ_VISIT(ExceptionTelemetryEvent)
ZQ_VISIT(RateMyAppTelemetryEvent)
ZQ_VISIT(ShowAdHocPopupTelemetryEvent)
ZQ_VISIT(ReEngageTelemetryEvent)
ZQ_VISIT(EndMatchTelemetryEvent)
ZQ_VISIT(PlayerWatchedUpdateAppTelemetryEvent)
ZQ_VISIT(PlayerPressedUpdateAppTelemetryEvent)
ZQ_VISIT(PlayerReachToLevelEvent)
ZQ_VISIT(PlayerPlayedTourEvent)
ZQ_VISIT(PlayerEnterOnStoreTelemetryEvent)
ZQ_VISIT(PlayerWatchedAdTelemetryEvent)
ZQ_VISIT(PlayerLeagueRewardsSectionTelemetryEvent)
ZQ_VISIT(PlayerMarketSectionsTelemetryEvent)
ZQ_VISIT(PlayerAlbumSectionTelemetryEvent)
ZQ_VISIT(PlayerAlbumClubUnfoldTelemetryEvent)
ZQ_VISIT(OpenScreenTelemetryEvent)
ZQ_VISIT(InteractionEventTelemetryEvent)
ZQ_VISIT(SetUserNameFailedTelemetryEvent)
ZQ_VISIT(PlayerDownloadedAllAbTelemetryEvent)
ZQ_VISIT(AbPanelPlayerActionTelemetryEvent)
ZQ_VISIT(AbPanelShownTelemetryEvent)
ZQ_VISIT(LoadingStepCompletedTelemetryEvent)
ZQ_VISIT(BannerActionTelemetryEvent)
ZQ_VISIT(SetUserNameSuccessTelemetryEvent)
ZQ_VISIT(AdNotAvailableButRewardGivenTelemetryEvent)
ZQ_VISIT(AnnouncementReadTelemetryEvent)
ZQ_VISIT(AnnouncementActionCompletedTelemetryEvent)
ZQ_VISIT(AbAutoDownloadTelemetryEvent)

#undef ZQ_VISIT

// --- constructors with logic

ExceptionTelemetryEvent::ExceptionTelemetryEvent(const ZqError& error)
    : ErrorCode(ZqErrorCodeName(error.errorCode)),
      ErrorDetails(error.errorDetails),
      ServerError(Server::EErrorCodesName(error.serverError)) {}

// Copies the values it needs and does not store the pointer, so the pack does not depend on the
// item's lifetime. A null item leaves the members at their defaults.
ShowAdHocPopupTelemetryEvent::TelemetryPack::TelemetryPack(const IStoreItem* item) {
  if (item == nullptr) return;
  Id = item->Id();
  // The fraction is dropped, not rounded: a cost of 4.99 is reported as 4.
  Revenue = TruncateToInt(item->Cost());
  Reward = item->Reward();
  IsOffer = item->IsOffer();
}

std::string ShowAdHocPopupTelemetryEvent::TelemetryPack::ToString() const {
  return "{Id: " + Id + ", Revenue: " + Int(Revenue) + ", Reward: " + Int(Reward) +
         ", IsOffer: " + Bool(IsOffer) + "}";
}

ShowAdHocPopupTelemetryEvent::ShowAdHocPopupTelemetryEvent(
    StorePlacement origin, const std::shared_ptr<const IStoreItem>& itemLeft,
    const std::shared_ptr<const IStoreItem>& itemRight)
    : Origin(origin), ItemLeft(itemLeft.get()), ItemRight(itemRight.get()) {}

// Delegates the origin and the two offered packs to the constructor above, then adds the choice.
ShowAdHocPopupTelemetryEvent::ShowAdHocPopupTelemetryEvent(
    StorePlacement origin, const std::shared_ptr<const IStoreItem>& itemLeft,
    const std::shared_ptr<const IStoreItem>& itemRight,
    const std::shared_ptr<const IStoreItem>& itemSelected)
    : ShowAdHocPopupTelemetryEvent(origin, itemLeft, itemRight) {
  // Set whenever this constructor is used, even with a null itemSelected, so the flag tells which
  // constructor built the event, not whether the pack has content.
  HasSelectedPack = true;
  ItemSelected = TelemetryPack(itemSelected.get());
}

PlayerAlbumClubUnfoldTelemetryEvent::PlayerAlbumClubUnfoldTelemetryEvent() = default;

std::string PlayerAlbumClubUnfoldTelemetryEvent::Club::ToString() const {
  return "Id: " + Int(Id) + ", CurrentUnits: " + Int(CurrentUnits) + ", MaxUnits: " + Int(MaxUnits);
}

// --- text forms

std::string RealMoneyPurchaseTelemetryEvent::ToString() const {
  return "Product: " + Product.ToString();
}
// The parentheses are needed because + binds tighter than ?:. A null Item gives "Item: " with
// nothing after it.
std::string SoftCurrencyPurchaseTelemetryEvent::ToString() const {
  return "Item: " + (Item ? Item->ToString() : std::string());
}
std::string LoginTelemetryEvent::ToString() const {
  return "UserId: " + UserId;
}
std::string CompletedMainTutorialTelemetryEvent::ToString() const {
  return {};
}
std::string CompletedTutorialChapterTelemetryEvent::ToString() const {
  return "Chapter: " + Chapter;
}
// The step is printed under the label Index, so a search of the text for "Step" will not find it.
std::string CompletedTutorialStepTelemetryEvent::ToString() const {
  return "Chapter: " + Chapter + ", Index: " + Step;
}
std::string PlxTelemetryEvent::ToString() const {
  return "Caller: " + Caller + ", Type: " + CallTypeName(Type) + ", Info: " + Info;
}
std::string ExceptionTelemetryEvent::ToString() const {
  return "ErrorCode: " + ErrorCode + ", ErrorDetails: " + ErrorDetails +
         ", ServerError: " + ServerError;
}
std::string RateMyAppTelemetryEvent::ToString() const {
  return "Rated: " + RatedName(RatedState);
}
// ItemSelected is printed even when no pack was chosen; HasSelectedPack at the end tells such a
// default pack from a real choice.
std::string ShowAdHocPopupTelemetryEvent::ToString() const {
  return "Origin: " + StorePlacementName(Origin) + ", ItemLeft: " + ItemLeft.ToString() +
         ", ItemRight: " + ItemRight.ToString() + ", ItemSelected: " + ItemSelected.ToString() +
         ", HasSelectedPack: " + Bool(HasSelectedPack);
}
std::string ReEngageTelemetryEvent::ToString() const {
  return {};
}
// The text is empty, so a reaction that needs details of the match has to take them from the event
// itself.
std::string EndMatchTelemetryEvent::ToString() const {
  return {};
}
std::string PlayerWatchedUpdateAppTelemetryEvent::ToString() const {
  return "CurrentVersion: " + CurrentVersion + ", VersionToUpdate: " + VersionToUpdate;
}
std::string PlayerPressedUpdateAppTelemetryEvent::ToString() const {
  return "CurrentVersion: " + CurrentVersion + ", VersionToUpdate: " + VersionToUpdate;
}
std::string PlayerReachToLevelEvent::ToString() const {
  return "NewLevel: " + Int(NewLevel);
}
std::string PlayerPlayedTourEvent::ToString() const {
  return "Difficulty: " + Int(Difficulty);
}
std::string PlayerEnterOnStoreTelemetryEvent::ToString() const {
  return "EnteredTimes: " + Int(EnteredTimes);
}
std::string PlayerWatchedAdTelemetryEvent::ToString() const {
  return "NumberOfAds: " + Int(NumberOfAds);
}
// The tab goes through the name table, so 1 prints as Rewards; the tier and rank of the
// classification print as plain numbers.
std::string PlayerLeagueRewardsSectionTelemetryEvent::ToString() const {
  return "LeagueId: " + LeagueId + ", Tier: " + Tier +
         ", ClassificationTier: " + Int(ClassificationTier) +
         ", ClassificationRank: " + Int(ClassificationRank) +
         ", LeagueRewardTab: " + LeagueRewardTabsName(LeagueRewardTab);
}
std::string PlayerMarketSectionsTelemetryEvent::ToString() const {
  return "Section: " + ETabNamesName(Section);
}
std::string PlayerAlbumSectionTelemetryEvent::ToString() const {
  return {};
}
// The club's text is nested after its own label, giving "AlbumClub: Id: 5, CurrentUnits: 2,
// MaxUnits: 8" for those three numbers.
std::string PlayerAlbumClubUnfoldTelemetryEvent::ToString() const {
  return "AlbumClub: " + AlbumClub.ToString();
}
std::string OpenScreenTelemetryEvent::ToString() const {
  return "ScreenName: " + ScreenName + ", PlayerName: " + PlayerName;
}
std::string InteractionEventTelemetryEvent::ToString() const {
  return "EventCategory: " + EventCategory + ", EventAction: " + EventAction +
         ", EventLabel: " + EventLabel;
}
std::string SetUserNameFailedTelemetryEvent::ToString() const {
  return "RepeatedName: " + RepeatedName +
         ", SetUserNameFailedAttempts: " + Int(SetUserNameFailedAttempts) + " Error: " + Error;
}
std::string PlayerDownloadedAllAbTelemetryEvent::ToString() const {
  return "SizeToDownload: " + SizeToDownload;
}
// The flag prints as True or False, while the size is already a string and is joined as it stands.
std::string AbPanelPlayerActionTelemetryEvent::ToString() const {
  return "HasPressedToDownload: " + Bool(HasPressedToDownload) +
         ", SizeToDownload: " + SizeToDownload;
}
std::string AbPanelShownTelemetryEvent::ToString() const {
  return {};
}
std::string LoadingStepCompletedTelemetryEvent::ToString() const {
  return "StepName: " + StepName;
}
std::string BannerActionTelemetryEvent::ToString() const {
  return "BannerId: " + BannerId;
}
std::string SetUserNameSuccessTelemetryEvent::ToString() const {
  return "CorrectUserName: " + CorrectUserName;
}
std::string AdNotAvailableButRewardGivenTelemetryEvent::ToString() const {
  return {};
}
std::string AnnouncementReadTelemetryEvent::ToString() const {
  return "AnnouncementId: " + AnnouncementId + ", Title: " + AnnouncementTitle;
}
// Has the same form as the read event above, so the text alone does not tell the two apart; the
// event's class does.
std::string AnnouncementActionCompletedTelemetryEvent::ToString() const {
  return "AnnouncementId: " + AnnouncementId + ", Title: " + AnnouncementTitle;
}
std::string AbAutoDownloadTelemetryEvent::ToString() const {
  return "SizeToDownload: " + SizeToDownload;
}

}  // namespace zq
