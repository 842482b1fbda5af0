/*
 * Reads sprites from template JSON and holds the settings by which an image shows its sprite.
 * Setters and template properties bring the fill values into range, and the setters pass each
 * change to UiChanges with its kind: Content for sprite and type, Look for the rest.
 */
#include "platform/engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

bool FieldCodec<Sprite>::Read(FieldReader& r, const nlohmann::json& j, Sprite& out) {
  // An explicit null clears the sprite and counts as a successful read.
  if (j.is_null()) {
    out = Sprite{};
    return true;
  }
  if (j.is_string()) {
    // A bare string gives only the name; sizes and borders keep their defaults.
    out = Sprite{j.get<std::string>(), {}, {}};
    return true;
  }
  if (!j.is_object()) return r.Expected("a sprite name or {\"name\", \"size\", \"border\"}", j);
  // Filled in a local and moved out at the end, so a failed read leaves the caller's sprite as it
  // was.
  Sprite s;
  if (!r.ReadMember(j, "name", s.name)) return false;
  const bool sized = r.Member(j, "size", [&](const nlohmann::json& v) {
    if (!FieldCodec<Vector2>::Read(r, v, s.size)) return false;
    return (s.size.x >= 0.0f && s.size.y >= 0.0f) || r.Fail("must not be negative");
  });
  if (!sized) return false;
  const bool bordered = r.Member(j, "border", [&](const nlohmann::json& v) {
    // The order of the keys is the order of the array: b[1] is the bottom and b[2] the right, as
    // the border is filled below.
    static constexpr std::string_view keys[] = {"left", "bottom", "right", "top"};
    float b[4] = {0, 0, 0, 0};
    if (!r.ReadNumbers(v, b, 4, keys)) return false;
    for (float x : b) {
      if (x < 0.0f) return r.Fail("must not be negative");
    }
    s.border = {b[0], b[1], b[2], b[3]};
    return true;
  });
  if (!bordered) return false;
  const bool placed = r.Member(j, "atlasRect", [&](const nlohmann::json& v) {
    static constexpr std::string_view keys[] = {"x", "y", "width", "height"};
    float a[4] = {0, 0, 0, 0};
    if (!r.ReadNumbers(v, a, 4, keys)) return false;
    // Only width and height are checked; x and y may be negative.
    if (a[2] < 0.0f || a[3] < 0.0f) return r.Fail("must not be negative");
    s.atlasRect = {a[0], a[1], a[2], a[3]};
    return true;
  });
  if (!placed) return false;
  const bool atlas = r.Member(j, "atlasSize", [&](const nlohmann::json& v) {
    if (!FieldCodec<Vector2>::Read(r, v, s.atlasSize)) return false;
    return (s.atlasSize.x >= 0.0f && s.atlasSize.y >= 0.0f) || r.Fail("must not be negative");
  });
  if (!atlas) return false;
  out = std::move(s);
  return true;
}

void Image::DescribeFields(FieldList<Image>& f) {
  DescribeGraphicFields(f);
  // Fill origin and amount go through their setters so that template values are clamped like those
  // from code: an amount of 1.5 becomes 1. The other fields are written directly.
  f.Add("sprite", &Image::sprite_)
      .Add("type", &Image::type_)
      .Add("fillMethod", &Image::fill_method_)
      .AddProperty<int32_t>(
          "fillOrigin", [](const Image& i) { return i.fill_origin_; },
          [](Image& i, int32_t v) { i.SetFillOrigin(v); })
      .AddProperty<float>(
          "fillAmount", [](const Image& i) { return i.fill_amount_; },
          [](Image& i, float v) { i.SetFillAmount(v); })
      .Add("fillClockwise", &Image::fill_clockwise_)
      .Add("fillCenter", &Image::fill_center_)
      .Add("preserveAspect", &Image::preserve_aspect_);
}

void Image::SetSprite(Sprite sprite) {
  UiChanges::Set(sprite_, std::move(sprite), *this, UiChange::Content);
}
void Image::SetType(ImageType type) {
  UiChanges::Set(type_, type, *this, UiChange::Content);
}
void Image::SetFillMethod(FillMethod method) {
  UiChanges::Set(fill_method_, method, *this, UiChange::Look);
}
void Image::SetFillOrigin(int32_t origin) {
  // Origins outside 0 to 3 move to the nearest end, so 7 becomes 3.
  UiChanges::Set(fill_origin_, std::clamp(origin, 0, 3), *this, UiChange::Look);
}
void Image::SetFillAmount(float amount) {
  // NaN is replaced by 0 first, because clamp compares values and would let NaN through.
  UiChanges::Set(fill_amount_, std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f), *this,
                 UiChange::Look);
}
void Image::SetFillClockwise(bool value) {
  UiChanges::Set(fill_clockwise_, value, *this, UiChange::Look);
}
void Image::SetFillCenter(bool value) {
  UiChanges::Set(fill_center_, value, *this, UiChange::Look);
}
void Image::SetPreserveAspect(bool value) {
  UiChanges::Set(preserve_aspect_, value, *this, UiChange::Look);
}

void Image::SetNativeSize() {
  // A sprite with no known size leaves the rectangle alone instead of collapsing it to nothing.
  if (sprite_.size.x <= 0.0f || sprite_.size.y <= 0.0f) return;
  RectTransform* rt = GetRectTransform();
  if (rt == nullptr) return;
  // Axis 0 is the width and axis 1 the height.
  rt->SetSizeWithCurrentAnchors(0, sprite_.size.x);
  rt->SetSizeWithCurrentAnchors(1, sprite_.size.y);
}

}  // namespace engine
