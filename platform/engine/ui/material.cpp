#include "platform/engine/ui/material.h"

#include <algorithm>
#include <utility>

#include "platform/engine/ui/ui_types.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

void Material::Changed() {
  ++version_;
  UiChanges::Touch();
}

void Material::SetName(std::string name) {
  name_ = std::move(name);
}
void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  Changed();
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Clone)";
  copy->version_ = 0;
  return copy;
}

bool Material::HasProperty(std::string_view name) const {
  return floats_.contains(name) || ints_.contains(name) || colors_.contains(name) ||
         vectors_.contains(name) || textures_.contains(name);
}

void Material::SetFloat(std::string_view name, float value) {
  floats_[std::string(name)] = value;
  Changed();
}
float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}
void Material::SetInt(std::string_view name, int32_t value) {
  ints_[std::string(name)] = value;
  Changed();
}
int32_t Material::GetInt(std::string_view name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}
void Material::SetColor(std::string_view name, Color value) {
  colors_[std::string(name)] = value;
  Changed();
}
Color Material::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color::White();
}
void Material::SetVector(std::string_view name, Vector3 value) {
  vectors_[std::string(name)] = value;
  Changed();
}
Vector3 Material::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it != vectors_.end() ? it->second : Vector3{};
}
void Material::SetTexture(std::string_view name, std::string texture) {
  textures_[std::string(name)] = std::move(texture);
  Changed();
}
std::string Material::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it != textures_.end() ? it->second : std::string();
}

void Material::EnableKeyword(std::string_view keyword) {
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  Changed();
}
void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  Changed();
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

namespace {
template <class T, class Set>
std::optional<std::string> ReadMap(const nlohmann::json& j, const char* key,
                                   const FieldReadContext& ctx, Set set) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (!it->is_object()) return std::string(key) + ": expected an object";
  for (auto e = it->begin(); e != it->end(); ++e) {
    T value{};
    if (auto err = FieldCodec<T>::Read(e.value(), value, ctx)) {
      return std::string(key) + "." + e.key() + ": " + *err;
    }
    set(e.key(), std::move(value));
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> FieldCodec<std::shared_ptr<Material>>::Read(
    const nlohmann::json& j, std::shared_ptr<Material>& out, const FieldReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return std::nullopt;
  }
  if (j.is_string()) {
    out = std::make_shared<Material>(j.get<std::string>());
    return std::nullopt;
  }
  if (!j.is_object()) return "expected a material name or object";
  auto m = std::make_shared<Material>();
  if (auto it = j.find("name"); it != j.end()) {
    std::string name;
    if (auto err = FieldCodec<std::string>::Read(*it, name, ctx)) return "name: " + *err;
    m->SetName(std::move(name));
  }
  if (auto it = j.find("shader"); it != j.end()) {
    std::string shader;
    if (auto err = FieldCodec<std::string>::Read(*it, shader, ctx)) return "shader: " + *err;
    m->SetShader(std::move(shader));
  }
  if (auto err = ReadMap<float>(j, "floats", ctx,
                                [&](const std::string& k, float v) { m->SetFloat(k, v); })) {
    return err;
  }
  if (auto err = ReadMap<Color>(j, "colors", ctx,
                                [&](const std::string& k, Color v) { m->SetColor(k, v); })) {
    return err;
  }
  if (auto err = ReadMap<Vector3>(j, "vectors", ctx,
                                  [&](const std::string& k, Vector3 v) { m->SetVector(k, v); })) {
    return err;
  }
  if (auto err = ReadMap<std::string>(j, "textures", ctx, [&](const std::string& k, std::string v) {
        m->SetTexture(k, std::move(v));
      })) {
    return err;
  }
  if (auto it = j.find("keywords"); it != j.end()) {
    std::vector<std::string> keywords;
    if (auto err = FieldCodec<std::vector<std::string>>::Read(*it, keywords, ctx)) {
      return "keywords: " + *err;
    }
    for (const auto& k : keywords) m->EnableKeyword(k);
  }
  out = std::move(m);
  return std::nullopt;
}

}  // namespace engine
