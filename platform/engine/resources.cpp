/*
 * Keeps assets by path and gives static access to the current engine's store. The Resources
 * functions look the engine up on each call and forward to its ResourceStore. A TextAsset parses
 * its JSON on the first call of Json() or JsonError() and keeps the outcome, so the two can be
 * called in either order.
 */
#include "platform/engine/resources.h"

#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_document.h"

namespace engine {

const nlohmann::json* TextAsset::Json() const {
  Parse();
  // Points into the asset's own cached document, so it must not outlive the asset.
  return json_ ? &*json_ : nullptr;
}

const std::string& TextAsset::JsonError() const {
  Parse();
  return json_error_;
}

void TextAsset::Parse() const {
  if (parsed_) return;
  // Set before the outcome is known, so that a text that fails is not parsed again on each call.
  parsed_ = true;
  nlohmann::json parsed = ParseJsonDocument(text_);
  if (parsed.is_discarded()) {
    json_error_ = "text asset '" + Name() + "' is not valid JSON";
    return;
  }
  json_ = std::move(parsed);
}

void ResourceStore::Register(std::string path, std::shared_ptr<Asset> asset) {
  assets_[std::move(path)] = std::move(asset);
}

void ResourceStore::RegisterText(std::string path, std::string text) {
  // Copied before `path` is moved from, as the path also becomes the asset's name.
  std::string name = path;
  Register(std::move(path), std::make_shared<TextAsset>(std::move(name), std::move(text)));
}

bool ResourceStore::Unregister(std::string_view path) {
  auto it = assets_.find(path);
  if (it == assets_.end()) return false;
  assets_.erase(it);
  return true;
}

bool ResourceStore::Contains(std::string_view path) const {
  return assets_.find(path) != assets_.end();
}

std::shared_ptr<Asset> ResourceStore::Find(std::string_view path) const {
  auto it = assets_.find(path);
  return it != assets_.end() ? it->second : nullptr;
}

ResourceStore* Resources::Store() {
  Engine* e = Engine::Current();
  return e != nullptr ? &e->Resources() : nullptr;
}

void Resources::Register(std::string path, std::shared_ptr<Asset> asset) {
  if (ResourceStore* s = Store()) {
    s->Register(std::move(path), std::move(asset));
  } else {
    ReportEngineError("Resources::Register('" + path + "') without an engine");
  }
}

void Resources::RegisterText(std::string path, std::string text) {
  if (ResourceStore* s = Store()) {
    s->RegisterText(std::move(path), std::move(text));
  } else {
    ReportEngineError("Resources::RegisterText('" + path + "') without an engine");
  }
}

bool Resources::Unregister(std::string_view path) {
  ResourceStore* s = Store();
  // False both without an engine and for an unknown path; unlike registering, neither reports an
  // error.
  return s != nullptr && s->Unregister(path);
}

}  // namespace engine
