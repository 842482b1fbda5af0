/*
 * Keeps named values in one map per type and builds materials from JSON. Setters of drawn state
 * end in Changed, which moves the version on and marks the UI's look as changed, while getters
 * fall back to a default without adding an entry. Texture scale and offset have no storage of
 * their own: they are packed into the four-component vectors. The JSON codec fills a new material
 * through these same setters, and FromJson wraps that codec for text.
 */
#include "platform/engine/ui/material.h"

#include <algorithm>
#include <utility>

#include "platform/engine/ui/ui_types.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

// The touch names no component, because a material is shared and doesn't know which graphics use
// it.
void Material::Changed() {
  ++version_;
  UiChanges::Touch(UiChange::Look);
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
  // The copy counts its own changes from 0, so versions are comparable only within one material.
  // Clearing destroyed_ makes a clone of a destroyed material usable again.
  copy->version_ = 0;
  copy->destroyed_ = false;
  return copy;
}

// The maps are separate, so one name can hold a value in several of them; a hit in one is enough.
// Setting a texture's scale or offset also makes its "_ST" name a property.
bool Material::HasProperty(std::string_view name) const {
  return floats_.contains(name) || ints_.contains(name) || colors_.contains(name) ||
         vectors_.contains(name) || textures_.contains(name);
}

// Inserts or overwrites, and counts as a change even when the value is the same, so a call in
// every frame touches the UI in every frame.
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
// Shares storage with SetVector4 and resets the fourth component to 0, so a w set earlier under
// this name is lost.
void Material::SetVector(std::string_view name, Vector3 value) {
  SetVector4(name, Vector4{value.x, value.y, value.z, 0.0f});
}
Vector3 Material::GetVector(std::string_view name) const {
  const Vector4 v = GetVector4(name);
  return Vector3{v.x, v.y, v.z};
}
void Material::SetVector4(std::string_view name, Vector4 value) {
  vectors_[std::string(name)] = value;
  Changed();
}
Vector4 Material::GetVector4(std::string_view name) const {
  auto it = vectors_.find(name);
  return it != vectors_.end() ? it->second : Vector4{};
}

namespace {
std::string ScaleOffsetName(std::string_view texture) {
  return std::string(texture) + "_ST";
}
}  // namespace

void Material::SetTextureScale(std::string_view texture, Vector2 scale) {
  const std::string name = ScaleOffsetName(texture);
  // Without an entry the start value is scale 1, offset 0, since GetVector4's all-zero default
  // would give a zero scale when only the offset is set. Scale (2, 3) on a new name stores (2, 3,
  // 0, 0); a later offset (0.5, 0) makes it (2, 3, 0.5, 0).
  Vector4 st = vectors_.contains(name) ? GetVector4(name) : Vector4{1.0f, 1.0f, 0.0f, 0.0f};
  st.x = scale.x;
  st.y = scale.y;
  SetVector4(name, st);
}
Vector2 Material::GetTextureScale(std::string_view texture) const {
  const std::string name = ScaleOffsetName(texture);
  if (!vectors_.contains(name)) return Vector2{1.0f, 1.0f};
  const Vector4 st = GetVector4(name);
  return Vector2{st.x, st.y};
}
void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
  const std::string name = ScaleOffsetName(texture);
  Vector4 st = vectors_.contains(name) ? GetVector4(name) : Vector4{1.0f, 1.0f, 0.0f, 0.0f};
  st.z = offset.x;
  st.w = offset.y;
  SetVector4(name, st);
}
Vector2 Material::GetTextureOffset(std::string_view texture) const {
  // Needs no check for a missing entry, unlike the scale: the zero vector is already the right
  // default offset.
  const Vector4 st = GetVector4(ScaleOffsetName(texture));
  return Vector2{st.z, st.w};
}

void Material::Destroy() {
  // A repeated call leaves the version alone.
  if (destroyed_) return;
  destroyed_ = true;
  Changed();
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
  // Keeps the list free of duplicates, which lets DisableKeyword erase just the first match.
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
// The members of object `key` of `j`, each read by its codec and handed to set(name, value).
template <class T, class Set>
bool ReadMap(FieldReader& r, const nlohmann::json& j, const char* key, Set set) {
  return r.Member(j, key, [&](const nlohmann::json& map) {
    if (!map.is_object()) return r.Expected("object", map);
    for (auto e = map.begin(); e != map.end(); ++e) {
      T value{};
      // InMember puts the key around the read, so an error can say which entry failed. Reading
      // stops there, with the earlier entries already handed to set.
      if (!r.InMember(e.key(), [&] { return FieldCodec<T>::Read(r, e.value(), value); })) {
        return false;
      }
      set(e.key(), std::move(value));
    }
    return true;
  });
}
}  // namespace

bool FieldCodec<std::shared_ptr<Material>>::Read(FieldReader& r, const nlohmann::json& j,
                                                 std::shared_ptr<Material>& out) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (j.is_string()) {
    // A bare string gives only the name; the shader stays the constructor's default.
    out = std::make_shared<Material>(j.get<std::string>());
    return true;
  }
  if (!j.is_object()) return r.Expected("a material name or object", j);
  // Filled apart from out, which is assigned only once everything has been read, so a failed read
  // leaves the caller's pointer as it was.
  auto m = std::make_shared<Material>();
  const bool named = r.Member(j, "name", [&](const nlohmann::json& v) {
    std::string name;
    if (!FieldCodec<std::string>::Read(r, v, name)) return false;
    m->SetName(std::move(name));
    return true;
  });
  const bool shaded = named && r.Member(j, "shader", [&](const nlohmann::json& v) {
    std::string shader;
    if (!FieldCodec<std::string>::Read(r, v, shader)) return false;
    m->SetShader(std::move(shader));
    return true;
  });
  std::vector<std::string> keywords;
  // The && chain stops at the first failure, so later members are not read after an error. Vectors
  // are read with three components, leaving w at 0: an "_ST" entry of 2, 3, 0.5 means scale (2, 3)
  // and offset (0.5, 0).
  const bool read =
      shaded &&
      ReadMap<float>(r, j, "floats", [&](const std::string& k, float v) { m->SetFloat(k, v); }) &&
      ReadMap<Color>(r, j, "colors", [&](const std::string& k, Color v) { m->SetColor(k, v); }) &&
      ReadMap<Vector3>(r, j, "vectors",
                       [&](const std::string& k, Vector3 v) { m->SetVector(k, v); }) &&
      ReadMap<std::string>(
          r, j, "textures",
          [&](const std::string& k, std::string v) { m->SetTexture(k, std::move(v)); }) &&
      r.ReadMember(j, "keywords", keywords);
  if (!read) return false;
  // Going through EnableKeyword drops repeats: A, B, A leaves A, B.
  for (const auto& k : keywords) m->EnableKeyword(k);
  out = std::move(m);
  return true;
}

}  // namespace engine

namespace engine {

std::optional<Material> Material::FromJson(std::string_view text, std::string* error) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // gets the same error as valid JSON of another kind. The check also keeps out the null and
  // bare-name forms the codec would accept.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (error != nullptr) *error = "material: expected a JSON object";
    return std::nullopt;
  }
  FieldReader reader(nullptr);
  std::shared_ptr<Material> read;
  if (!FieldCodec<std::shared_ptr<Material>>::Read(reader, j, read) || !read) {
    if (error != nullptr) {
      base::json::JsonError err = reader.TakeError();
      *error = "material: " + (err.path.empty() ? "" : err.path + ": ") + err.message;
    }
    return std::nullopt;
  }
  // Returned by value, as a copy with the version reached while reading: a shader and two floats
  // alone leave it at 3.
  return *read;
}

}  // namespace engine
