/*
 * Loads the claim-groups asset, parses its JSON and turns the group list into a lookup by group
 * id; a missing resource or a failed parse comes back as the result's error.
 */
#include "startup/composition/claim_groups_config.h"

#include "base/json/text_reader.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/resources.h"

namespace zq {

ClaimPaths ClaimGroupsConfig::Claims() const {
  ClaimPaths paths;
  for (const ClaimGroupConfig& group : Groups) {
    // Groups A, B, A give two entries: the second A is logged and skipped, and its members are not
    // merged into the first.
    if (paths.find(group.Id) != paths.end()) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Claim group {0} is listed twice; its first members are kept", group.Id);
      continue;
    }
    paths.insert({group.Id, group.Members});
  }
  return paths;
}

base::json::JsonResult<ClaimGroupsConfig> ClaimGroupsConfig::FromJson(std::string_view text) {
  return base::json::ParseJsonText<ClaimGroupsConfig>(text);
}

base::json::JsonResult<ClaimGroupsConfig> ClaimGroupsConfig::Load() {
  auto asset = engine::Resources::Load<engine::TextAsset>(kResourcePath);
  if (!asset) {
    return base::json::JsonError{"", "no resource " + std::string(kResourcePath)};
  }
  return FromJson(asset->Text());
}

}  // namespace zq
