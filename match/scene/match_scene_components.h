// RegisterMatchSceneComponents: the match scene's component names for templates ("P_TeamManager",
// "P_GameplayUnit", ...). Safe to call more than once.
#pragma once

namespace zq {

void RegisterMatchSceneComponents();

}  // namespace zq
