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
  static bool Read(FieldReader& r, const nlohmann::json& j, zq::AnchorSettings& out) {
    if (!j.is_object()) return r.Expected("object", j);
    zq::AnchorSettings read;
    if (!r.ReadMember(j, "HasUnderline", read.HasUnderline) ||
        !r.ReadMember(j, "HasColor", read.HasColor) || !r.ReadMember(j, "Color", read.Color)) {
      return false;
    }
    out = read;
    return true;
  }
  static void Copy(const zq::AnchorSettings& from, zq::AnchorSettings& to,
                   const FieldCopyContext&) {
    to = from;
  }
};

}  // namespace engine
