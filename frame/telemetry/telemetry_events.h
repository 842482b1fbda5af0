// The telemetry events: one class per thing worth reporting, each built with its field values
// and handed to ITelemetryDispatcher::Dispatch. Fields are public and set by the constructor
// (PlayerAlbumClubUnfoldTelemetryEvent's club is filled by its producer afterwards).
//
//   dispatcher->Dispatch(zq::LoginTelemetryEvent(playFabId));
//   dispatcher->Dispatch(zq::InteractionEventTelemetryEvent("Shop", "Open", "Banner"));
//
// Every class prints its text form with ToString(): its fields as "Name: value" in the order of
// the class's text form, enumerations by member name, booleans as "True" or "False"; events
// without fields (and AbPanelShownTelemetryEvent) print as the empty text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/errors/zq_error.h"
#include "frame/telemetry/base_telemetry_event.h"
#include "frame/telemetry/store_telemetry_types.h"

namespace zq {

// Declares the two overrides in an event class. The last declaration has no semicolon, so the use
// supplies it, and a class that uses the macro needs both bodies defined in a source file. Visit
// matters for each class: the dispatcher finds listeners by the event's dynamic type and then
// calls Visit on the event to run each reaction.
#define ZQ_TELEMETRY_EVENT_OVERRIDES                 \
  void Visit(BaseReaction& reaction) const override; \
  std::string ToString() const override

class RealMoneyPurchaseTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit RealMoneyPurchaseTelemetryEvent(PurchasedProduct product)
      : Product(std::move(product)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  PurchasedProduct Product;
};

class SoftCurrencyPurchaseTelemetryEvent : public BaseTelemetryEvent {
 public:
  // The pointer is moved in, so a temporary hands over its ownership share without a change to the
  // reference count. A null item is accepted and stored as it is, so readers of Item must allow
  // for it.
  explicit SoftCurrencyPurchaseTelemetryEvent(std::shared_ptr<const IStoreItem> item)
      : Item(std::move(item)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  // Shared ownership keeps the item alive as long as the event, and the const lets a reaction read
  // the item but not change it.
  std::shared_ptr<const IStoreItem> Item;
};

class LoginTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit LoginTelemetryEvent(std::string userId) : UserId(std::move(userId)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string UserId;
};

// Has no data because the class itself is the message: listeners are looked up by exact type, so
// an event without fields still needs a class of its own.
class CompletedMainTutorialTelemetryEvent : public BaseTelemetryEvent {
 public:
  ZQ_TELEMETRY_EVENT_OVERRIDES;
};

class CompletedTutorialChapterTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit CompletedTutorialChapterTelemetryEvent(std::string chapter)
      : Chapter(std::move(chapter)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string Chapter;
};

class CompletedTutorialStepTelemetryEvent : public BaseTelemetryEvent {
 public:
  // Both arguments are strings, so swapping them compiles; the chapter goes first, then the step.
  CompletedTutorialStepTelemetryEvent(std::string chapter, std::string step)
      : Chapter(std::move(chapter)), Step(std::move(step)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string Chapter;
  std::string Step;
};

class PlxTelemetryEvent : public BaseTelemetryEvent {
 public:
  enum class CallType : int32_t { Request = 0, Response = 1, Error = 2 };
  static std::string CallTypeName(CallType type);

  // `caller` is the class name of the consent-platform command that made the call.
  PlxTelemetryEvent(std::string caller, CallType type, std::string info)
      : Caller(std::move(caller)), Type(type), Info(std::move(info)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string Caller;
  CallType Type;
  std::string Info;
};

// Keeps its own strings rather than a reference to the error, so the ZqError passed in need only
// live until the constructor returns.
class ExceptionTelemetryEvent : public BaseTelemetryEvent {
 public:
  // The codes by member name.
  explicit ExceptionTelemetryEvent(const ZqError& error);
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string ErrorCode;
  std::string ErrorDetails;
  std::string ServerError;
};

class RateMyAppTelemetryEvent : public BaseTelemetryEvent {
 public:
  // Yes is the zero value, so a value-initialised Rated means Yes and not "no answer"; there is no
  // member for an unanswered prompt.
  enum class Rated : int32_t { Yes = 0, No = 1 };
  static std::string RatedName(Rated rated);

  explicit RateMyAppTelemetryEvent(Rated ratedState) : RatedState(ratedState) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  Rated RatedState;
};

// One class reports both ways out of the popup. The shorter constructor is for closing it and the
// longer one for a click on a pack; listeners get the same type for both and have to look at
// HasSelectedPack.
class ShowAdHocPopupTelemetryEvent : public BaseTelemetryEvent {
 public:
  // A store item as reported: the empty pack (no item) has Id "", zeros and false.
  struct TelemetryPack {
    // Has to be spelled out because the other constructor suppresses the implicit one; the field
    // initialisers below then give the empty pack.
    TelemetryPack() = default;
    // From an item (or the empty pack for null): Revenue is the cost truncated toward zero.
    explicit TelemetryPack(const IStoreItem* item);
    std::string ToString() const;
    // Compares all four fields, so two empty packs are equal, and an empty pack also equals one
    // built from an item with an empty Id, zero amounts and no offer.
    friend bool operator==(const TelemetryPack&, const TelemetryPack&) = default;

    std::string Id;
    // Whole units only: a cost of 4.99 is kept as 4 and one of 0.99 as 0, so zero does not prove
    // that the item was free or missing.
    int32_t Revenue = 0;
    int32_t Reward = 0;
    bool IsOffer = false;
  };

  // The popup was closed: no pack selected.
  ShowAdHocPopupTelemetryEvent(StorePlacement origin,
                               const std::shared_ptr<const IStoreItem>& itemLeft,
                               const std::shared_ptr<const IStoreItem>& itemRight);
  // A pack of the popup was clicked.
  ShowAdHocPopupTelemetryEvent(StorePlacement origin,
                               const std::shared_ptr<const IStoreItem>& itemLeft,
                               const std::shared_ptr<const IStoreItem>& itemRight,
                               const std::shared_ptr<const IStoreItem>& itemSelected);
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  StorePlacement Origin;
  TelemetryPack ItemLeft;
  TelemetryPack ItemRight;
  TelemetryPack ItemSelected;
  // Needed because ItemSelected cannot answer the question by itself: a null selected item yields
  // the same empty pack as no selection.
  bool HasSelectedPack = false;
};

class ReEngageTelemetryEvent : public BaseTelemetryEvent {
 public:
  ZQ_TELEMETRY_EVENT_OVERRIDES;
};

class EndMatchTelemetryEvent : public BaseTelemetryEvent {
 public:
  ZQ_TELEMETRY_EVENT_OVERRIDES;
};

// Carries the same two versions as the pressed event but is a separate class, so a listener to one
// never receives the other.
class PlayerWatchedUpdateAppTelemetryEvent : public BaseTelemetryEvent {
 public:
  PlayerWatchedUpdateAppTelemetryEvent(std::string currentVersion, std::string versionToUpdate)
      : CurrentVersion(std::move(currentVersion)), VersionToUpdate(std::move(versionToUpdate)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string CurrentVersion;
  std::string VersionToUpdate;
};

class PlayerPressedUpdateAppTelemetryEvent : public BaseTelemetryEvent {
 public:
  PlayerPressedUpdateAppTelemetryEvent(std::string currentVersion, std::string versionToUpdate)
      : CurrentVersion(std::move(currentVersion)), VersionToUpdate(std::move(versionToUpdate)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string CurrentVersion;
  std::string VersionToUpdate;
};

class PlayerReachToLevelEvent : public BaseTelemetryEvent {
 public:
  explicit PlayerReachToLevelEvent(int32_t newLevel) : NewLevel(newLevel) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  int32_t NewLevel;
};

class PlayerPlayedTourEvent : public BaseTelemetryEvent {
 public:
  explicit PlayerPlayedTourEvent(int32_t difficulty) : Difficulty(difficulty) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  int32_t Difficulty;
};

class PlayerEnterOnStoreTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit PlayerEnterOnStoreTelemetryEvent(int32_t enteredTimes) : EnteredTimes(enteredTimes) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  // The producer supplies the count; the event does not count by itself, so sending it twice does
  // not raise the number.
  int32_t EnteredTimes;
};

class PlayerWatchedAdTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit PlayerWatchedAdTelemetryEvent(int32_t numberOfAds) : NumberOfAds(numberOfAds) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  int32_t NumberOfAds;
};

class PlayerLeagueRewardsSectionTelemetryEvent : public BaseTelemetryEvent {
 public:
  // Two strings and then two integers stand side by side, so swaps within either pair compile.
  // Tier is text and ClassificationTier a number, and nothing here ties one to the other.
  PlayerLeagueRewardsSectionTelemetryEvent(std::string leagueId, std::string tier,
                                           int32_t classificationTier, int32_t classificationRank,
                                           LeagueRewardTabs leagueRewardTab,
                                           bool isUserOnTopRewards)
      : LeagueId(std::move(leagueId)),
        Tier(std::move(tier)),
        ClassificationTier(classificationTier),
        ClassificationRank(classificationRank),
        LeagueRewardTab(leagueRewardTab),
        IsUserOnTopRewards(isUserOnTopRewards) {}
  // The text form leaves one field out, so a reaction that needs IsUserOnTopRewards has to read it
  // from the event.
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string LeagueId;
  std::string Tier;
  int32_t ClassificationTier;
  int32_t ClassificationRank;
  LeagueRewardTabs LeagueRewardTab;
  // Not part of the text form.
  bool IsUserOnTopRewards;
};

class PlayerMarketSectionsTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit PlayerMarketSectionsTelemetryEvent(ETabNames section) : Section(section) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  ETabNames Section;
};

class PlayerAlbumSectionTelemetryEvent : public BaseTelemetryEvent {
 public:
  ZQ_TELEMETRY_EVENT_OVERRIDES;
};

class PlayerAlbumClubUnfoldTelemetryEvent : public BaseTelemetryEvent {
 public:
  // A plain value of three integers that starts as all zeros. With Id 7, CurrentUnits 3 and
  // MaxUnits 10 it prints "Id: 7, CurrentUnits: 3, MaxUnits: 10". Nothing here holds CurrentUnits
  // to at most MaxUnits.
  struct Club {
    // "Id: {0}, CurrentUnits: {1}, MaxUnits: {2}"
    std::string ToString() const;
    int32_t Id = 0;
    int32_t CurrentUnits = 0;
    int32_t MaxUnits = 0;
  };

  // For producers that fill AlbumClub after construction. That must happen before Dispatch,
  // because reactions run inside that call and would otherwise see the club unfilled.
  PlayerAlbumClubUnfoldTelemetryEvent();
  explicit PlayerAlbumClubUnfoldTelemetryEvent(Club albumClub) : AlbumClub(albumClub) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  Club AlbumClub;
};

class OpenScreenTelemetryEvent : public BaseTelemetryEvent {
 public:
  OpenScreenTelemetryEvent(std::string screenName, std::string playerName)
      : ScreenName(std::move(screenName)), PlayerName(std::move(playerName)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string ScreenName;
  std::string PlayerName;
};

class InteractionEventTelemetryEvent : public BaseTelemetryEvent {
 public:
  // Note the order: category first, although the fields declare the action first.
  InteractionEventTelemetryEvent(std::string eventCategory, std::string eventAction,
                                 std::string eventLabel)
      : EventAction(std::move(eventAction)),
        EventLabel(std::move(eventLabel)),
        EventCategory(std::move(eventCategory)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  // Members are initialised in this order whatever the order of the arguments. The arguments
  // "Shop", "Open", "Banner" give EventAction "Open", EventLabel "Banner" and EventCategory
  // "Shop".
  std::string EventAction;
  std::string EventLabel;
  std::string EventCategory;
};

class SetUserNameFailedTelemetryEvent : public BaseTelemetryEvent {
 public:
  SetUserNameFailedTelemetryEvent(std::string repeatedName, int32_t setUserNameFailedAttempts,
                                  std::string error)
      : RepeatedName(std::move(repeatedName)),
        SetUserNameFailedAttempts(setUserNameFailedAttempts),
        Error(std::move(error)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string RepeatedName;
  int32_t SetUserNameFailedAttempts;
  std::string Error;
};

class PlayerDownloadedAllAbTelemetryEvent : public BaseTelemetryEvent {
 public:
  // `sizeToDownload` is already readable text ("12.5 MB").
  explicit PlayerDownloadedAllAbTelemetryEvent(std::string sizeToDownload)
      : SizeToDownload(std::move(sizeToDownload)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string SizeToDownload;
};

// Reports either answer to the panel with one class, so a listener that only wants accepted
// downloads has to test HasPressedToDownload.
class AbPanelPlayerActionTelemetryEvent : public BaseTelemetryEvent {
 public:
  AbPanelPlayerActionTelemetryEvent(bool hasPressedToDownload, std::string sizeToDownload)
      : HasPressedToDownload(hasPressedToDownload), SizeToDownload(std::move(sizeToDownload)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  bool HasPressedToDownload;
  std::string SizeToDownload;
};

class AbPanelShownTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit AbPanelShownTelemetryEvent(std::string sizeToDownload)
      : SizeToDownload(std::move(sizeToDownload)) {}
  // The empty text.
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  // Left out of the text form, so a reaction that logs only ToString() shows nothing of the size;
  // it has to be read here.
  std::string SizeToDownload;
};

class LoadingStepCompletedTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit LoadingStepCompletedTelemetryEvent(std::string stepName)
      : StepName(std::move(stepName)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string StepName;
};

class BannerActionTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit BannerActionTelemetryEvent(std::string bannerId) : BannerId(std::move(bannerId)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string BannerId;
};

class SetUserNameSuccessTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit SetUserNameSuccessTelemetryEvent(std::string correctUserName)
      : CorrectUserName(std::move(correctUserName)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string CorrectUserName;
};

class AdNotAvailableButRewardGivenTelemetryEvent : public BaseTelemetryEvent {
 public:
  ZQ_TELEMETRY_EVENT_OVERRIDES;
};

class AnnouncementReadTelemetryEvent : public BaseTelemetryEvent {
 public:
  AnnouncementReadTelemetryEvent(std::string announcementId, std::string announcementTitle)
      : AnnouncementId(std::move(announcementId)),
        AnnouncementTitle(std::move(announcementTitle)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string AnnouncementId;
  std::string AnnouncementTitle;
};

// Has the same fields as AnnouncementReadTelemetryEvent, yet neither derives from the other:
// lookup is by exact class, so a listener interested in both subscribes twice.
class AnnouncementActionCompletedTelemetryEvent : public BaseTelemetryEvent {
 public:
  AnnouncementActionCompletedTelemetryEvent(std::string announcementId,
                                            std::string announcementTitle)
      : AnnouncementId(std::move(announcementId)),
        AnnouncementTitle(std::move(announcementTitle)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string AnnouncementId;
  std::string AnnouncementTitle;
};

// SizeToDownload appears in several events here, so the class, not the field, tells a reaction
// which of them happened.
class AbAutoDownloadTelemetryEvent : public BaseTelemetryEvent {
 public:
  explicit AbAutoDownloadTelemetryEvent(std::string sizeToDownload)
      : SizeToDownload(std::move(sizeToDownload)) {}
  ZQ_TELEMETRY_EVENT_OVERRIDES;
  std::string SizeToDownload;
};

#undef ZQ_TELEMETRY_EVENT_OVERRIDES

}  // namespace zq
