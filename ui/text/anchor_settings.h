// AnchorSettings: how the links of a converted HTML text look (set in a panel's template):
// underlined or not, and coloured or not. In a template it is an object
// {"HasUnderline": bool, "HasColor": bool, "Color": colour}; missing keys keep their defaults.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace zq {

struct AnchorSettings {
  AnchorSettings() = default;
  AnchorSettings(bool hasUnderline, engine::Color color)
      : HasUnderline(hasUnderline), HasColor(true), Color(color) {}
  explicit AnchorSettings(bool hasUnderline) : HasUnderline(hasUnderline) {}

  bool HasUnderline = false;
  bool HasColor = false;
  engine::Color Color{0.f, 0.f, 0.f, 1.f};
};

}  // namespace zq

namespace engine {

template <>
struct FieldCodec<zq::AnchorSettings> {
  static std::optional<std::string> Read(const nlohmann::json& j, zq::AnchorSettings& out,
                                         const FieldReadContext& ctx) {
    if (!j.is_object()) return "expected an object";
    zq::AnchorSettings read;
    if (auto it = j.find("HasUnderline"); it != j.end()) {
      if (auto err = FieldCodec<bool>::Read(*it, read.HasUnderline, ctx)) return err;
    }
    if (auto it = j.find("HasColor"); it != j.end()) {
      if (auto err = FieldCodec<bool>::Read(*it, read.HasColor, ctx)) return err;
    }
    if (auto it = j.find("Color"); it != j.end()) {
      if (auto err = FieldCodec<engine::Color>::Read(*it, read.Color, ctx)) return err;
    }
    out = read;
    return std::nullopt;
  }
  static void Copy(const zq::AnchorSettings& from, zq::AnchorSettings& to,
                   const FieldCopyContext&) {
    to = from;
  }
};

}  // namespace engine
