// ClaimGroupsConfig: the claim-groups asset, the built-in resource "Settings/ClaimGroupsConfig".
// Each group names a claim group and its members, the claim ids of the badges that light up
// while a claim of the group is pending (the badges on the way to it). Claims() gives the claim
// paths the claims installer binds: group id to its members, in the asset's order.
//
// JSON form: {"Groups": [{"Id": "Unit", "Members": ["nav_squad"]}, ...]}
//
//   auto config = zq::ClaimGroupsConfig::Load();
//   zq::ClaimPaths paths = config ? config->Claims() : zq::ClaimPaths{};
//
// A group id given twice keeps its first members; the repeat is left out with a log line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_error.h"
#include "economy/claims/has_to_show_claim.h"

namespace zq {

struct ClaimGroupConfig {
  std::string Id;
  std::vector<std::string> Members;
  BASE_JSON_FIELDS(ClaimGroupConfig, BASE_JSON_FIELD(Id), BASE_JSON_FIELD(Members))
};

struct ClaimGroupsConfig {
  static constexpr std::string_view kResourcePath = "Settings/ClaimGroupsConfig";

  std::vector<ClaimGroupConfig> Groups;
  BASE_JSON_FIELDS(ClaimGroupsConfig, BASE_JSON_FIELD(Groups))

  // Group id to its members, in the asset's order.
  ClaimPaths Claims() const;

  static base::json::JsonResult<ClaimGroupsConfig> FromJson(std::string_view text);
  // Reads kResourcePath from the current engine's resources; a missing resource is an error.
  static base::json::JsonResult<ClaimGroupsConfig> Load();
};

}  // namespace zq
