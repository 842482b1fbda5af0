// RunLeaderboardAndMatchMaking: runs the two account creators against one backend title: first
// the markers, then the bots (RunAll), or either alone on the live revision of the server's
// functions (CreateMarkers, CreateBots). The title is the forced one when _useForcedTitleId is
// set (an empty one is refused with "Empty or null TitleId"), else the title of _env.
//
// Development builds only, and only while the component is live in a running scene.
#pragma once

#include <string>

#include "frame/global/global_values.h"
#include "platform/engine/component.h"
#include "tooling/bots/bots_creator_component.h"
#include "tooling/bots/markers_creator_component.h"

namespace zq {

class RunLeaderboardAndMatchMaking : public engine::Component {
 public:
  BotsCreatorComponent* _bots = nullptr;
  MarkersCreatorComponent* _markers = nullptr;
  EServerEnvironment _env = EServerEnvironment::Dev;
  bool _useForcedTitleId = false;
  std::string _forcedTitleId;

  bool RunAll();
  bool CreateMarkers();
  bool CreateBots();
  // The pinned revision of the server's functions back to the live one (0).
  static void UseLastVersionOfServerCode();

 private:
  bool TitleId(std::string& titleId) const;
};

}  // namespace zq
