// The consent platform's records: the access token, the request records each command takes, the
// bodies it sends, the replies as the platform writes them, and what the commands hand on (the
// policy document, consents and the guest's answers to them).
//
// Replies are read with the record rules (records/record.h); the commands check the
// fields they cannot do without, so a reply that lacks one is an error, not a default.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/transport/request_body.h"
#include "base/time.h"
#include "records/plx_token_records.h"
#include "records/record.h"

namespace zq {

class IWebRequestSystem;
class ILocalStorage;
struct PlxConfiguration;
struct PlxGeneralConfiguration;

// The bearer token of the current login. Its text never reaches a log line.
struct AccessToken {
  std::string Type;
  std::string Token;
  int32_t ExpiresOnTimestamp = 0;  // Unix time, seconds
};

// --- what the commands take

struct PlxWebRequest {
  std::shared_ptr<PlxConfiguration> Configuration;
  std::shared_ptr<IWebRequestSystem> WebRequestSystem;
  AccessToken Token;

  // The consent platform's address in the configuration (empty without one).
  std::string ServerUrl() const;
};

struct RegisterGuestRequest : PlxWebRequest {
  std::string AdvertisingId;
  std::string Language;
  std::string Country;
};

struct AssociateGuestIdToAppIdRequest : PlxWebRequest {
  std::string AdvertisingId;
  std::string GuestId;
  bool EnablePushNotifications = false;
  std::string PushNotificationHandler;
};

struct UpdateUserDataRequest : PlxWebRequest {
  std::string GuestId;
  std::string Language;
  std::string Country;
};

struct GetUserLastLegalConditionAcceptedRequest : PlxWebRequest {
  std::string GuestId;
  std::string AppId;
};

struct GetVersionOfLastLegalConditionRequest : PlxWebRequest {
  std::string AppId;
};

struct GetLegalConditionRequest : PlxWebRequest {
  std::string AppId;
  int32_t Major = 0;
  int32_t Minor = 0;
  std::string Language;
};

struct AcceptLegalConditionRequest : PlxWebRequest {
  std::string GuestId;
  std::string AppId;
  int32_t MajorVersionAccepted = 0;
  int32_t MinorVersionAccepted = 0;
  std::string AcceptanceDate;

  std::string ToString() const;
};

struct GetGeneralConsentsRequest : PlxWebRequest {
  std::string Language;
};
struct GetAppConsentsRequest : PlxWebRequest {
  std::string Language;
};
struct GetUserGeneralConsentsStateRequest : PlxWebRequest {
  std::string GuestId;
};
struct GetUserAppConsentsStateRequest : PlxWebRequest {
  std::string GuestId;
};

struct Consent;
struct Consents {
  // Shared: the consent panel and the merge set the answers on these very objects.
  std::vector<std::shared_ptr<Consent>> ConsentsList;

  // "ConsentsList: <consent>, <consent>, "
  std::string ToString() const;
};

struct SetUserConsentStateRequest : PlxWebRequest {
  std::string GuestId;
  zq::Consents Consents;
};

struct GetAccessTokenRequest {
  std::shared_ptr<PlxConfiguration> Configuration;
  std::shared_ptr<IWebRequestSystem> WebRequestSystem;
};

struct AdvertisingIdRequest {
  std::shared_ptr<PlxConfiguration> Configuration;
};

struct LoadGuestIdRequest {
  std::shared_ptr<ILocalStorage> LocalStorage;
  std::shared_ptr<PlxConfiguration> Configuration;
};

struct SaveGuestIdRequest {
  std::shared_ptr<ILocalStorage> LocalStorage;
  std::string GuestId;
  std::shared_ptr<PlxConfiguration> Configuration;
};

// --- bodies

struct GuestDataBody : RecordRequestBody<GuestDataBody> {
  std::string Language;
  std::string Country;
  std::string ToString() const { return "Language: " + Language + ", Country: " + Country; }
  ZQ_RECORD(GuestDataBody, ZQ_FIELD(Language), ZQ_FIELD(Country))
};

struct AssociateGuestBody : RecordRequestBody<AssociateGuestBody> {
  bool EnablePushNotifications = false;
  std::string PushNotificationHandler;
  std::string Type;
  std::string PlatformVersion;
  std::string ToString() const;
  ZQ_RECORD(AssociateGuestBody, ZQ_FIELD(EnablePushNotifications),
            ZQ_FIELD(PushNotificationHandler), ZQ_FIELD(Type), ZQ_FIELD(PlatformVersion))
};

struct AcceptLegalConditionBody : RecordRequestBody<AcceptLegalConditionBody> {
  int32_t MajorVersionAccepted = 0;
  int32_t MinorVersionAccepted = 0;
  std::string AcceptanceDate;
  ZQ_RECORD(AcceptLegalConditionBody, ZQ_FIELD(MajorVersionAccepted),
            ZQ_FIELD(MinorVersionAccepted), ZQ_FIELD(AcceptanceDate))
};

struct ConsentStatus {
  std::string idConsent;
  bool Consent = false;
  std::string ToString() const;
  ZQ_RECORD(ConsentStatus, ZQ_FIELD(idConsent), ZQ_FIELD(Consent))
};

// Sent as a bare JSON array of statuses: "[]" for none.
struct ConsentStatesBody : RecordRequestBody<ConsentStatesBody> {
  std::vector<ConsentStatus> Data;
  std::string GetJsonBody() const override;
  std::string ToString() const;
  ZQ_RECORD(ConsentStatesBody, ZQ_FIELD(Data))
};

// --- replies as the platform writes them

struct LastLegalConditionAcceptedResponse {
  std::string IdUser;
  std::string VersionAccepted;
  std::string AcceptanceDate;
  bool IsActualVersion = false;
  std::string ToString() const;
  ZQ_RECORD(LastLegalConditionAcceptedResponse, ZQ_FIELD(IdUser), ZQ_FIELD(VersionAccepted),
            ZQ_FIELD(AcceptanceDate), ZQ_FIELD(IsActualVersion))
};

struct VersionOfLastLegalConditionResponse {
  int32_t Major = 0;
  int32_t Minor = 0;
  std::string ToString() const;
  ZQ_RECORD(VersionOfLastLegalConditionResponse, ZQ_FIELD(Major), ZQ_FIELD(Minor))
};

struct LegalConditionResponse {
  std::string AppId;
  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t ContentType = 0;
  std::string LastModification;
  std::string File;  // Base64 of the UTF-8 HTML document
  std::string FileType;
  std::string ToString() const;
  ZQ_RECORD(LegalConditionResponse, ZQ_FIELD(AppId), ZQ_FIELD(Major), ZQ_FIELD(Minor),
            ZQ_FIELD(ContentType), ZQ_FIELD(LastModification), ZQ_FIELD(File), ZQ_FIELD(FileType))
};

struct ConsentResponse {
  std::string IdConsent;
  std::string Title;
  std::string ConsentGroup;
  std::string ClientGroupId;
  std::string LastModificationDate;
  std::string CreationDate;
  std::string ToString() const;
  ZQ_RECORD(ConsentResponse, ZQ_FIELD(IdConsent), ZQ_FIELD(Title), ZQ_FIELD(ConsentGroup),
            ZQ_FIELD(ClientGroupId), ZQ_FIELD(LastModificationDate), ZQ_FIELD(CreationDate))
};

struct ConsentStateResponse {
  std::string IdUser;
  std::string IdConsent;
  std::string LastModificationDate;
  bool Consent = false;
  std::string ToString() const;
  ZQ_RECORD(ConsentStateResponse, ZQ_FIELD(IdUser), ZQ_FIELD(IdConsent),
            ZQ_FIELD(LastModificationDate), ZQ_FIELD(Consent))
};

template <class Element>
struct PlxArrayResponse {
  std::vector<Element> Data;
  std::string ToString() const {
    std::string text = "Data: ";
    for (const Element& element : Data) text += element.ToString() + ", ";
    return text;
  }
  ZQ_RECORD(PlxArrayResponse, ZQ_FIELD(Data))
};

// --- what the commands hand on

// One policy document.
struct LegalCondition {
  int32_t Major = 0;
  int32_t Minor = 0;
  base::TimePoint LastModification{};
  std::string HtmlFile;
  std::string ToString() const;
};

// The policy still to accept, or none.
struct LegalConditionsToAccept {
  std::optional<zq::LegalCondition> LegalCondition;
  std::string ToString() const;
};

// One consent as the player sees it.
struct Consent {
  enum class State : int32_t { Accepted = 0, NotAccepted = 1 };

  Consent() = default;
  Consent(std::string id, std::string text, base::TimePoint lastModificationDate,
          State acceptedState)
      : Id(std::move(id)),
        Text(std::move(text)),
        LastModificationDate(lastModificationDate),
        Accepted(acceptedState == State::Accepted) {}

  std::string Id;
  std::string Text;
  base::TimePoint LastModificationDate{};
  bool Accepted = false;

  std::string ToString() const;
};

// The guest's last answer to one consent.
struct ConsentState {
  std::string Id;
  bool AcceptedByUser = false;
  base::TimePoint LastModificationDate{};
  std::string ToString() const;
};

struct GuestRegisteredResponse {
  std::string GuestId;
  std::string AdvertisingId;
};

struct PlxEmptyResponse {};
using AssociateGuestIdToAppIdResponse = PlxEmptyResponse;
using UpdateUserDataResponse = PlxEmptyResponse;
using SetUserConsentStateResponse = PlxEmptyResponse;
using AcceptLegalConditionResponse = PlxEmptyResponse;

struct GetUserLastLegalConditionAcceptedResponse {
  bool IsActualVersion = false;
};

struct GetVersionOfLastLegalConditionResponse {
  int32_t Major = 0;
  int32_t Minor = 0;
};

struct GetLegalConditionResponse {
  std::optional<zq::LegalCondition> LegalCondition;
};

struct GetConsentsResponse {
  std::vector<std::shared_ptr<Consent>> Consents;
};
using GetGeneralConsentsResponse = GetConsentsResponse;
using GetAppConsentsResponse = GetConsentsResponse;

struct GetConsentsStateResponse {
  std::vector<ConsentState> ConsentsState;
};
using GetUserGeneralConsentsStateResponse = GetConsentsStateResponse;
using GetUserAppConsentsStateResponse = GetConsentsStateResponse;

struct GetAccessTokenResponse {
  zq::AccessToken AccessToken;
  std::string AppId;
  std::string ServerUrl;
  Server::PlxDebug ConfigDebug;
};

struct AdvertisingIdResponse {
  std::string AdvertisingId;
};

struct LoadGuestIdResponse {
  std::string GuestId;
};

std::string BoolText(bool value);

}  // namespace zq
