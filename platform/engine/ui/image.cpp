#include "platform/engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

namespace {
template <class T>
void SetIfChanged(T& field, T value) {
  if (field == value) return;
  field = std::move(value);
  UiChanges::Touch();
}
}  // namespace

std::optional<std::string> FieldCodec<Sprite>::Read(const nlohmann::json& j, Sprite& out,
                                                    const FieldReadContext& ctx) {
  if (j.is_null()) {
    out = Sprite{};
    return std::nullopt;
  }
  if (j.is_string()) {
    out = Sprite{j.get<std::string>(), {}, {}};
    return std::nullopt;
  }
  if (!j.is_object()) return "expected a sprite name or {\"name\", \"size\", \"border\"}";
  Sprite s;
  if (auto it = j.find("name"); it != j.end()) {
    if (auto err = FieldCodec<std::string>::Read(*it, s.name, ctx)) return "name: " + *err;
  }
  if (auto it = j.find("size"); it != j.end()) {
    if (auto err = FieldCodec<Vector2>::Read(*it, s.size, ctx)) return "size: " + *err;
    if (s.size.x < 0.0f || s.size.y < 0.0f) return "size: must not be negative";
  }
  if (auto it = j.find("border"); it != j.end()) {
    static const char* const keys[] = {"left", "bottom", "right", "top"};
    float v[4] = {0, 0, 0, 0};
    if (auto err = internal::ReadFloats(*it, keys, 4, 4, v)) return "border: " + *err;
    for (float b : v) {
      if (b < 0.0f) return "border: must not be negative";
    }
    s.border = {v[0], v[1], v[2], v[3]};
  }
  out = std::move(s);
  return std::nullopt;
}

void Image::DescribeFields(FieldList<Image>& f) {
  DescribeGraphicFields(f);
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
  SetIfChanged(sprite_, std::move(sprite));
}
void Image::SetType(ImageType type) {
  SetIfChanged(type_, type);
}
void Image::SetFillMethod(FillMethod method) {
  SetIfChanged(fill_method_, method);
}
void Image::SetFillOrigin(int32_t origin) {
  SetIfChanged(fill_origin_, std::clamp(origin, 0, 3));
}
void Image::SetFillAmount(float amount) {
  SetIfChanged(fill_amount_, std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f));
}
void Image::SetFillClockwise(bool value) {
  SetIfChanged(fill_clockwise_, value);
}
void Image::SetFillCenter(bool value) {
  SetIfChanged(fill_center_, value);
}
void Image::SetPreserveAspect(bool value) {
  SetIfChanged(preserve_aspect_, value);
}

void Image::SetNativeSize() {
  if (sprite_.size.x <= 0.0f || sprite_.size.y <= 0.0f) return;
  RectTransform* rt = GetRectTransform();
  if (rt == nullptr) return;
  rt->SetSizeWithCurrentAnchors(0, sprite_.size.x);
  rt->SetSizeWithCurrentAnchors(1, sprite_.size.y);
}

}  // namespace engine
