// bundle_packer: packs every content/bundles/<name>/ folder into its bundle file and writes the
// manifest bundle and the bundle-size file of the asset version, laid out by content key:
//
//   <out>/AssetBundle/Android/<name>_<hash>                  one bundle (zip of its files)
//   <out>/AssetBundle/Android/Android_<version>              the manifest bundle
//   <out>/AssetBundle/Android/AssetBundlesInfo_<version>.txt "<name>_<hash>|<bytes>\n" per bundle
//
// The asset version is compatibleVersion.Assets of the title file. A folder may hold bundle.json,
// {"dependencies": ["<plain name>", ...]}, which is not packed. Earlier output is replaced.
//
//   bundle_packer --content content/bundles --title content/server/title.json --out build/bundles
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/bundles/asset_bundle_manifest.h"
#include "platform/engine/bundles/asset_bundle_writer.h"
#include "platform/engine/bundles/hash128.h"

namespace fs = std::filesystem;

namespace {

// Builds the bundle output in two passes. The first packs the folders in name order and names each
// bundle after the hash of its packed bytes; the second, once all hashed names are known, turns
// plain dependency names into hashed ones for the manifest and the size list. The helpers report
// failure by return value, and main ends at the first failure with a message on standard error and
// status 1.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

// An open that fails leaves the stream failed, so the write does nothing and the result is false.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "bundle_packer: %s\n", why.c_str());
  return 1;
}

// What the second pass needs of a bundle; the packed bytes themselves are written at once and not
// kept.
struct Packed {
  std::string name;
  std::string hashedName;
  std::vector<std::string> dependencies;  // plain names
  size_t size = 0;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path content;
  fs::path title;
  fs::path out;
  // Arguments are taken in pairs: a flag without a value at the end is ignored, an unknown flag is
  // skipped together with its value, and a repeated flag keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--content") content = argv[i + 1];
    if (flag == "--title") title = argv[i + 1];
    if (flag == "--out") out = argv[i + 1];
  }
  if (content.empty() || title.empty() || out.empty()) {
    return Fail("usage: bundle_packer --content DIR --title FILE --out DIR");
  }
  std::string titleText;
  if (!ReadFile(title, titleText)) return Fail("cannot read " + title.string());
  // With exceptions off, text that is not JSON gives a discarded value, which is not an object and
  // so ends in the message about the missing version.
  const nlohmann::json titleJson = nlohmann::json::parse(titleText, nullptr, false);
  const nlohmann::json* assets = nullptr;
  // The tests must run in this order: indexing a const object by a missing key is undefined, so
  // contains comes before it.
  if (titleJson.is_object() && titleJson.contains("compatibleVersion") &&
      titleJson["compatibleVersion"].is_object() &&
      titleJson["compatibleVersion"].contains("Assets")) {
    assets = &titleJson["compatibleVersion"]["Assets"];
  }
  if (assets == nullptr || !assets->is_string()) {
    return Fail(title.string() + " has no compatibleVersion.Assets text");
  }
  const std::string version = assets->get<std::string>();

  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(content)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the manifest and size file in the same
  // order from run to run.
  std::sort(folders.begin(), folders.end());

  const fs::path target = out / "AssetBundle" / "Android";
  std::error_code ec;
  // The old output goes once the title is read and the content folder listed, so a bad title
  // leaves it in place. A folder that does not exist yet is no error here.
  fs::remove_all(out / "AssetBundle", ec);
  fs::create_directories(target);

  std::vector<Packed> packed;
  for (const fs::path& folder : folders) {
    Packed bundle;
    bundle.name = folder.filename().string();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // The hash is taken over the packed bytes, so the files must reach the writer in a fixed order
    // for the same content to keep its name.
    std::sort(files.begin(), files.end());
    engine::AssetBundleWriter::Files zipFiles;
    for (const fs::path& file : files) {
      std::string bytes;
      if (!ReadFile(file, bytes)) return Fail("cannot read " + file.string());
      if (file.filename() == "bundle.json") {
        const nlohmann::json meta = nlohmann::json::parse(bytes, nullptr, false);
        if (!meta.is_object()) return Fail(file.string() + " is not a JSON object");
        for (const auto& dep : meta.value("dependencies", nlohmann::json::array())) {
          if (!dep.is_string()) return Fail(file.string() + ": a dependency is not a text");
          bundle.dependencies.push_back(dep.get<std::string>());
        }
        // Since bundle.json stays out of the packed files, a change to its dependencies alone
        // leaves this bundle's own hash as it was.
        continue;
      }
      zipFiles.emplace_back(file.filename().string(), std::move(bytes));
    }
    std::string error;
    auto bytes = engine::AssetBundleWriter::Pack(zipFiles, &error);
    if (!bytes) return Fail(bundle.name + ": " + error);
    bundle.hashedName = bundle.name + "_" + engine::Hash128::Compute(*bytes).ToString();
    bundle.size = bytes->size();
    if (!WriteFile(target / bundle.hashedName, *bytes)) return Fail("cannot write " + bundle.name);
    packed.push_back(std::move(bundle));
  }

  // Needs every bundle packed first, because a dependency may sort later: "a" can depend on "b",
  // whose hash is not known while "a" is packed.
  std::map<std::string, std::string> hashedNames;
  for (const Packed& bundle : packed) hashedNames[bundle.name] = bundle.hashedName;
  std::vector<engine::AssetBundleManifest::Entry> entries;
  std::string sizes;
  for (const Packed& bundle : packed) {
    engine::AssetBundleManifest::Entry entry{bundle.hashedName, {}};
    for (const std::string& dep : bundle.dependencies) {
      auto it = hashedNames.find(dep);
      if (it == hashedNames.end()) return Fail(bundle.name + " depends on unknown " + dep);
      entry.dependencies.push_back(it->second);
    }
    entries.push_back(std::move(entry));
    // A bundle of 2048 bytes named "ui" gives the line "ui_<hash>|2048".
    sizes += bundle.hashedName + "|" + std::to_string(bundle.size) + "\n";
  }
  const engine::AssetBundleManifest manifest("AssetBundleManifest", std::move(entries));
  std::string error;
  auto manifestBytes = engine::AssetBundleWriter::Pack(
      {{"AssetBundleManifest.manifest", manifest.ToJson()}}, &error);
  if (!manifestBytes) return Fail("manifest: " + error);
  // The size file is written after the manifest bundle succeeds; a failure of the first skips the
  // second.
  if (!WriteFile(target / ("Android_" + version), *manifestBytes) ||
      !WriteFile(target / ("AssetBundlesInfo_" + version + ".txt"), sizes)) {
    return Fail("cannot write the manifest or the size file");
  }
  std::printf("bundle_packer: %zu bundles of asset version %s in %s\n", packed.size(),
              version.c_str(), target.string().c_str());
  return 0;
}
