/*
 * Converts the bundle manifest between JSON text and a list of entries, and answers lookups from
 * that list. Parse is all or nothing: it collects entries locally and creates the asset only once
 * the whole text has passed. ToJson writes the shape that Parse accepts.
 */
#include "platform/engine/bundles/asset_bundle_manifest.h"

#include <nlohmann/json.hpp>

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::string name, std::vector<Entry> entries)
    : Asset(std::move(name)), entries_(std::move(entries)) {}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string name,
                                                                std::string_view text,
                                                                std::string* error) {
  auto fail = [error](std::string why) -> std::shared_ptr<AssetBundleManifest> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // With exceptions off, a syntax error comes back as a discarded value, which the next check
  // turns into an ordinary failure.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return fail("manifest is not a JSON object");
  const auto bundles = json.find("bundles");
  if (bundles == json.end() || !bundles->is_array()) return fail("manifest has no bundles list");
  std::vector<Entry> entries;
  for (const nlohmann::json& item : *bundles) {
    if (!item.is_object()) return fail("manifest entry is not an object");
    const auto entryName = item.find("name");
    if (entryName == item.end() || !entryName->is_string()) return fail("entry without name");
    Entry entry{entryName->get<std::string>(), {}};
    // A missing "dependencies" key means none, while one that is present must be a list: even null
    // is refused.
    if (const auto deps = item.find("dependencies"); deps != item.end()) {
      if (!deps->is_array()) return fail("dependencies of " + entry.name + " are not a list");
      for (const nlohmann::json& dep : *deps) {
        if (!dep.is_string()) return fail("dependency of " + entry.name + " is not a text");
        entry.dependencies.push_back(dep.get<std::string>());
      }
    }
    entries.push_back(std::move(entry));
  }
  return std::make_shared<AssetBundleManifest>(std::move(name), std::move(entries));
}

std::string AssetBundleManifest::ToJson() const {
  // Starting from an explicit array makes an empty manifest write [] and not null, which Parse
  // would reject. The ordered type keeps "name" ahead of "dependencies"; the plain one would sort
  // the keys.
  nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
  for (const Entry& entry : entries_) {
    nlohmann::ordered_json item;
    item["name"] = entry.name;
    item["dependencies"] = entry.dependencies;
    bundles.push_back(std::move(item));
  }
  nlohmann::ordered_json root;
  root["bundles"] = std::move(bundles);
  return root.dump(2);
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.push_back(entry.name);
  return names;
}

// Parse does not reject repeated names, and the first match wins here. An empty result can mean an
// unknown name or a bundle without dependencies.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(
    std::string_view hashedName) const {
  for (const Entry& entry : entries_) {
    if (entry.name == hashedName) return entry.dependencies;
  }
  return {};
}

}  // namespace engine
