/*
 * Reads one asset location, a bundle name and a prefab name, from nested JSON. Absent or null
 * levels are accepted and leave the library at its defaults, while a level of the wrong type ends
 * the read with no result and a message naming the place. Callers therefore have to tell an empty
 * library from a failed read.
 */
#include "ui/manager/prefab_path_library.h"

#include <nlohmann/json.hpp>

namespace zq {
namespace {

// A name field: absent or null gives no name; anything but text is an error.
bool ReadName(const nlohmann::json& path, const char* key, std::optional<std::string>& out,
              std::string& error) {
  auto it = path.find(key);
  if (it == path.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("_serializedPath._path.") + key + ": expected a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<PrefabPathLibrary> PrefabPathLibrary::FromJson(std::string_view text,
                                                             std::string* error) {
  // The caller may pass no error pointer; the failure is then reported by the empty result alone.
  auto fail = [error](std::string what) -> std::optional<PrefabPathLibrary> {
    if (error) *error = "PrefabPathLibrary: " + std::move(what);
    return std::nullopt;
  };
  // Exceptions are turned off, so malformed text yields a discarded value, which is not an object
  // and fails the next check.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return fail("expected a JSON object");
  PrefabPathLibrary library;
  auto serialized = root.find("_serializedPath");
  if (serialized == root.end() || serialized->is_null()) return library;
  if (!serialized->is_object()) return fail("_serializedPath: expected an object");
  auto path = serialized->find("_path");
  if (path == serialized->end() || path->is_null()) return library;
  if (!path->is_object()) return fail("_serializedPath._path: expected an object");
  std::optional<std::string> bundle;
  std::optional<std::string> asset;
  std::string what;
  // Reading stops at the first bad name, so the message describes that one. A missing name is not
  // an error and reaches From as an empty optional.
  if (!ReadName(*path, "_assetBundleName", bundle, what) ||
      !ReadName(*path, "_assetPrefabName", asset, what)) {
    return fail(what);
  }
  library._serializedPath = SerializedAssetBundlePath(std::make_shared<AssetBundlePath>(
      AssetBundleName::From(bundle), AssetPrebafName::From(asset)));
  return library;
}

}  // namespace zq
