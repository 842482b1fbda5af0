// UC_SetMatchDeepLink (ISetMatchDeepLink): the deep link that brings the player back to the
// panel a match was started from, stored for the home scene ("P_HomeScene") when a match starts
// or an interrupted one resumes:
//
//   EXIBITION  none.
//   TOUR       the tours panel, its parameters carrying the tour id record (read from the
//              match's extra data) as deep-link information; on a resumed match the tour also
//              becomes the last played one.
//   LEAGUE     the leagues panel (the "IShowLeaguesPanel" role), without parameters.
//
// A match type this client does not know, or tour extra data that cannot be read, stores nothing
// and answers the error (also logged); success answers ZqError::Success.
#pragma once

#include <string>

#include "frame/errors/zq_error.h"
#include "records/match_records.h"

namespace zq {

class ISetMatchDeepLink {
 public:
  virtual ~ISetMatchDeepLink() = default;
  virtual ZqError SetMatchData(Server::EMatchType matchType, bool isResumeMatch,
                               const std::string& matchExtraData) = 0;
};

class UC_SetMatchDeepLink final : public ISetMatchDeepLink {
 public:
  // Where the links are stored, and the types of the links it stores.
  static constexpr const char* kHomeScene = "P_HomeScene";
  static constexpr const char* kTourPanel = "TourPanelParams";
  static constexpr const char* kLeaguesPanel = "IShowLeaguesPanel";

  ZqError SetMatchData(Server::EMatchType matchType, bool isResumeMatch,
                       const std::string& matchExtraData) override;
};

}  // namespace zq
