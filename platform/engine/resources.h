// Built-in resources: assets shipped inside the client and found by path.
//
// An asset is a named, immutable piece of content: a text (TextAsset, also readable as JSON) or
// a template (engine::Template, see template.h). The engine's ResourceStore maps paths to them;
// engine::Resources is the static face game code uses.
//
//   engine::Resources::RegisterText("Config/Globals", json_text);
//   auto text = engine::Resources::Load<engine::TextAsset>("Config/Globals");
//   if (text && text->Json()) { ... }
//
// Asset bundles (downloaded content) are a separate store; this one is for what is built in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;

  const std::string& Name() const { return name_; }

  // Set when the asset bundle it was loaded from is unloaded with its objects: the asset's
  // content stays readable, but it no longer belongs to a loaded bundle.
  bool Unloaded() const { return unloaded_; }
  void MarkUnloaded() { unloaded_ = true; }

 private:
  std::string name_;
  bool unloaded_ = false;
};

// A text asset. Json() parses it on first use; a text that is not JSON gives nullptr and
// JsonError() says why.
class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  const nlohmann::json* Json() const;
  const std::string& JsonError() const;

 private:
  void Parse() const;

  std::string text_;
  mutable bool parsed_ = false;
  mutable std::optional<nlohmann::json> json_;
  mutable std::string json_error_;
};

class ResourceStore {
 public:
  // Replaces what was registered under `path`.
  void Register(std::string path, std::shared_ptr<Asset> asset);
  void RegisterText(std::string path, std::string text);
  bool Unregister(std::string_view path);
  bool Contains(std::string_view path) const;
  void Clear() { assets_.clear(); }

  // The asset at `path` if it is a T, else nullptr.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(Find(path));
  }
  std::shared_ptr<Asset> Find(std::string_view path) const;

 private:
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

// The current engine's store. Without an engine, loads give nullptr and registrations are
// dropped with an error line.
class Resources {
 public:
  static void Register(std::string path, std::shared_ptr<Asset> asset);
  static void RegisterText(std::string path, std::string text);
  static bool Unregister(std::string_view path);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    ResourceStore* store = Store();
    return store != nullptr ? store->Load<T>(path) : nullptr;
  }

 private:
  static ResourceStore* Store();
};

}  // namespace engine
