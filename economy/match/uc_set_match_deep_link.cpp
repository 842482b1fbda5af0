/*
 * Turns the kind of match being started or resumed into a deep link for the home scene, so that
 * the right panel can open on return. SetMatchData switches on the match type and writes to the
 * shared DS_Cache_Navigation, which keeps one link per destination, so a tour link replaces an
 * earlier league link. Input it cannot use goes through Refuse before anything is stored.
 */
#include "economy/match/uc_set_match_deep_link.h"

#include "backend/competitions/r_tours.h"
#include "economy/navigation/ds_cache_navigation.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "records/record.h"
#include "records/tour_records.h"
#include "ui/presenters/competition_panel_params.h"

namespace zq {

namespace {
// The text is logged before it is moved into the error, because the move may leave it empty.
ZqError Refuse(std::string details) {
  LoggerUtil::LogError(LoggerTags::Navigation, "Match deep link not stored: {0}", details);
  return ZqError(ZqErrorCode::Unknown, std::move(details));
}
}  // namespace

ZqError UC_SetMatchDeepLink::SetMatchData(Server::EMatchType matchType, bool isResumeMatch,
                                          const std::string& matchExtraData) {
  auto navigation = UniqueInstanceLocator::GetClass<DS_Cache_Navigation>();
  switch (matchType) {
    case Server::EMatchType::EXIBITION:
      return ZqError::Success;
    case Server::EMatchType::TOUR: {
      Server::Result<Server::TourFullId> tour =
          Server::ParseJsonText<Server::TourFullId>(matchExtraData);
      if (!tour) return Refuse("unreadable tour extra data: " + tour.Error().ToString());
      if (tour->id.empty()) return Refuse("tour extra data without a tour id");
      if (isResumeMatch) {
        UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>()->SetLastPlayedTour(tour->id);
      }
      // The link carries JSON written again from the parsed record, not the raw text received.
      auto params = ObjectPool::Get<TourPanelParams>();
      params->RegisterDeepLinkInfo(Server::ToJsonText(*tour));
      navigation->AddDeepLink(kHomeScene, {params, kTourPanel});
      return ZqError::Success;
    }
    case Server::EMatchType::LEAGUE:
      navigation->AddDeepLink(kHomeScene, {nullptr, kLeaguesPanel});
      return ZqError::Success;
  }
  return Refuse("matchType " + std::to_string(static_cast<int32_t>(matchType)) +
                " is out of range");
}

}  // namespace zq
