/*
 * Turns the platform records into one-line texts for people to read, and turns the consent answers
 * into the JSON array that is sent. The texts are built from the fields in a fixed order without
 * escaping, so they are not meant to be parsed back. Nested records and lists call the ToString of
 * their parts, and flags and parsed dates go through two small shared helpers to look the same
 * everywhere.
 */
#include "account/plx/plx_records.h"

#include "account/plx/plx_configuration.h"

namespace zq {

std::string PlxWebRequest::ServerUrl() const {
  return Configuration ? Configuration->GeneralConfiguration.ServerUrl : std::string();
}

namespace {

// Used for dates held as time points; the reply records keep their dates as strings and print them
// unchanged.
std::string DateText(base::TimePoint t) {
  return base::FormatIso8601(t);
}

}  // namespace

std::string BoolText(bool value) {
  return value ? "True" : "False";
}

std::string AcceptLegalConditionRequest::ToString() const {
  return "GuestId: " + GuestId + ", AppId: " + AppId +
         ", MajorVersionAccepted: " + std::to_string(MajorVersionAccepted) +
         ", MinorVersionAccepted: " + std::to_string(MinorVersionAccepted) +
         ", AcceptanceDate: " + AcceptanceDate;
}

// Null entries are skipped. Each printed consent is followed by ", ", so two consents end in a
// trailing separator and an empty list gives just the label.
std::string Consents::ToString() const {
  std::string text = "ConsentsList: ";
  for (const auto& consent : ConsentsList) {
    if (consent) text += consent->ToString() + ", ";
  }
  return text;
}

std::string AssociateGuestBody::ToString() const {
  return "EnablePushNotifications: " + BoolText(EnablePushNotifications) +
         ", PushNotificationHandler: " + PushNotificationHandler + ", Type: " + Type +
         ", PlatformVersion: " + PlatformVersion;
}

std::string ConsentStatus::ToString() const {
  return "IdConsent: " + idConsent + ", Consent: " + BoolText(Consent);
}

// For no statuses, {"Data":[]} has its brackets at positions 8 and 9, so two characters are taken
// and "[]" is sent. A bracket inside a consent id does no harm, as it lies between the outer pair.
// This relies on Data being the only field: a second one holding brackets could move either end of
// the cut.
std::string ConsentStatesBody::GetJsonBody() const {
  // The statuses go as a bare array: the text of {"Data": [...]} from its first "[" to its
  // last "]".
  const std::string wrapped = BodyJson().dump();
  const size_t open = wrapped.find('[');
  const size_t close = wrapped.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close < open) return "[]";
  return wrapped.substr(open, close - open + 1);
}

std::string ConsentStatesBody::ToString() const {
  std::string text = "Data: ";
  for (const ConsentStatus& status : Data) text += status.ToString() + ", ";
  return text;
}

std::string LastLegalConditionAcceptedResponse::ToString() const {
  return "IdUser: " + IdUser + ", VersionAccepted: " + VersionAccepted +
         ", AcceptanceDate: " + AcceptanceDate + ", IsActualVersion: " + BoolText(IsActualVersion);
}

std::string VersionOfLastLegalConditionResponse::ToString() const {
  return "Major: " + std::to_string(Major) + ", Minor: " + std::to_string(Minor);
}

// File is printed whole, still in Base64, so the text grows with the document.
std::string LegalConditionResponse::ToString() const {
  return "AppId: " + AppId + ", Major: " + std::to_string(Major) +
         ", Minor: " + std::to_string(Minor) + ", ContentType: " + std::to_string(ContentType) +
         ", LastModification: " + LastModification + ", File: " + File + ", FileType: " + FileType;
}

std::string ConsentResponse::ToString() const {
  return "IdConsent: " + IdConsent + ", Title: " + Title + ", ConsentGroup: " + ConsentGroup +
         ", ClientGroupId: " + ClientGroupId + ", LastModificationDate: " + LastModificationDate +
         ", CreationDate: " + CreationDate;
}

std::string ConsentStateResponse::ToString() const {
  return "IdUser: " + IdUser + ", IdConsent: " + IdConsent +
         ", LastModificationDate: " + LastModificationDate + ", Consent: " + BoolText(Consent);
}

std::string LegalCondition::ToString() const {
  return "Major: " + std::to_string(Major) + ", Minor: " + std::to_string(Minor) +
         ", LastModification: " + DateText(LastModification) + ", File: " + HtmlFile;
}

// Inside this struct the name LegalCondition means the optional member, which hides the type. The
// member is tested first because an empty optional must not be dereferenced; without a policy only
// the label remains.
std::string LegalConditionsToAccept::ToString() const {
  return "LegalCondition: " + (LegalCondition ? LegalCondition->ToString() : std::string());
}

// Accepted is left out, so two consents that differ only in the player's answer give the same
// text.
std::string Consent::ToString() const {
  return "Id: " + Id + ", Text: " + Text +
         ", LastModificationDate: " + DateText(LastModificationDate);
}

std::string ConsentState::ToString() const {
  return "Id: " + Id + ", AcceptedByUser: " + BoolText(AcceptedByUser) +
         ", LastModificationDate: " + DateText(LastModificationDate);
}

}  // namespace zq
