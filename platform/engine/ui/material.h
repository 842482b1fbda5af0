// engine::Material: a named shader with named properties, as a state holder.
//
// Nothing is shaded: a material keeps the values the game sets (floats, integers, colours,
// vectors, texture names, keywords) so that effects and tests can read them back. Materials are
// shared: graphics hold a std::shared_ptr, a template's graphics share one material per
// template entry, and an effect that wants values of its own copies it (Clone).
//
//   auto mat = std::make_shared<engine::Material>("Outline", "UI/Default");
//   mat->SetFloat("_OutlineWidth", 0.2f);
//   image->SetMaterial(mat);
//
// Vectors have four components (Vector3 callers read and write the first three). A texture's
// scale and offset are kept, as shaders see them, in the vector "<texture>_ST" = (scale x,
// scale y, offset x, offset y). Destroy marks a material gone: it keeps its values, says
// IsDestroyed, and the renderer draws its graphics with the default material.
//
// In a template, a "material" field is a name, or
//   {"name": .., "shader": .., "floats": {..}, "colors": {..}, "vectors": {..},
//    "textures": {..}, "keywords": [..]}.
// A material asset of a bundle is that object as a text asset (FromJson).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
  bool operator==(const Vector4&) const = default;
};

class Material {
 public:
  explicit Material(std::string name = "", std::string shader = "UI/Default");

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader);

  // A material asset: the object form above; nullopt with the error for anything else.
  static std::optional<Material> FromJson(std::string_view text, std::string* error);

  // A copy with all values, named "<name> (Clone)".
  std::shared_ptr<Material> Clone() const;

  bool HasProperty(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // 0 (and no entry) when never set.
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int32_t value);
  int32_t GetInt(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  // White when never set.
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector3 value);
  Vector3 GetVector(std::string_view name) const;
  void SetVector4(std::string_view name, Vector4 value);
  Vector4 GetVector4(std::string_view name) const;
  // (1, 1) and (0, 0) when never set.
  void SetTextureScale(std::string_view texture, Vector2 scale);
  Vector2 GetTextureScale(std::string_view texture) const;
  void SetTextureOffset(std::string_view texture, Vector2 offset);
  Vector2 GetTextureOffset(std::string_view texture) const;
  // A texture by its asset name; empty when never set.
  void SetTexture(std::string_view name, std::string texture);
  std::string GetTexture(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // Moves on with every change.
  uint64_t Version() const { return version_; }

 private:
  void Changed();

  std::string name_;
  std::string shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int32_t, std::less<>> ints_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::string, std::less<>> textures_;
  std::vector<std::string> keywords_;
  uint64_t version_ = 0;
  bool destroyed_ = false;
};

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static bool Read(FieldReader& r, const nlohmann::json& j, std::shared_ptr<Material>& out);
  // Copies share the material, as copies of one template do.
  static void Copy(const std::shared_ptr<Material>& from, std::shared_ptr<Material>& to,
                   const FieldCopyContext&) {
    to = from;
  }
};

}  // namespace engine
