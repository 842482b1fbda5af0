#include "platform/engine/render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log/log.h"
#include "platform/engine/render/rich_text_markup.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/mask.h"
#include "platform/engine/ui/material.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace engine::render {

namespace {

// A canvas rectangle (origin bottom left, y up) in the painter's y-down units.
Rect ToPainter(const engine::Rect& r, float canvasHeight) {
  return {r.x, canvasHeight - (r.y + r.height), r.width, r.height};
}

FillMethod ToFillMethod(engine::FillMethod m) {
  switch (m) {
    case engine::FillMethod::Horizontal:
      return FillMethod::Horizontal;
    case engine::FillMethod::Vertical:
      return FillMethod::Vertical;
    case engine::FillMethod::Radial90:
      return FillMethod::Radial90;
    case engine::FillMethod::Radial180:
      return FillMethod::Radial180;
    case engine::FillMethod::Radial360:
      return FillMethod::Radial360;
  }
  return FillMethod::Horizontal;
}

TextOverflow ToOverflow(engine::TextOverflow o) {
  switch (o) {
    case engine::TextOverflow::Overflow:
      return TextOverflow::Overflow;
    case engine::TextOverflow::Ellipsis:
      return TextOverflow::Ellipsis;
    case engine::TextOverflow::Truncate:
      return TextOverflow::Truncate;
  }
  return TextOverflow::Overflow;
}

TextStyle StyleOf(const Label& label) {
  TextStyle text;
  text.text = label.Text();
  text.font = label.Font();
  text.size = label.FontSize();
  // Text grows and shrinks with its object, as its rectangle does.
  if (const RectTransform* rect = label.GetRectTransform()) {
    const float scale = std::fabs(rect->LossyScale().y);
    if (scale > 0 && std::isfinite(scale)) text.size *= scale;
  }
  text.color = label.GetColor().WithAlpha(label.DrawAlpha());
  text.bold = label.IsBold();
  text.italic = label.IsItalic();
  const Vector2 anchor = AnchorFractions(label.Alignment());
  text.align = anchor.x < 0.25f   ? TextAlign::Left
               : anchor.x > 0.75f ? TextAlign::Right
                                  : TextAlign::Center;
  text.verticalAlign = anchor.y > 0.75f   ? TextVerticalAlign::Top
                       : anchor.y < 0.25f ? TextVerticalAlign::Bottom
                                          : TextVerticalAlign::Middle;
  text.wrap = label.WordWrapping();
  text.overflow = ToOverflow(label.Overflow());
  text.richText = label.RichText();
  text.rightToLeft = label.RightToLeft();
  text.lineSpacing = label.LineSpacing();
  return text;
}

// The material's glow: a frame of "_GlowWidth" reference pixels around the rect in
// "_GlowColor", drawn behind the graphic.
void DrawGlow(Painter& painter, const Rect& rect, const Material& material, float alpha,
              std::string_view who) {
  const float w = material.GetFloat("_GlowWidth");
  if (!(w > 0.0f) || !std::isfinite(w)) return;
  ImageStyle style;
  const Color glow = material.GetColor("_GlowColor");
  style.color = glow.WithAlpha(glow.a * alpha);
  const Rect outer{rect.x - w, rect.y - w, rect.width + 2 * w, rect.height + 2 * w};
  painter.DrawImage({outer.x, outer.y, outer.width, w}, style, who);
  painter.DrawImage({outer.x, rect.y + rect.height, outer.width, w}, style, who);
  painter.DrawImage({outer.x, rect.y, w, rect.height}, style, who);
  painter.DrawImage({rect.x + rect.width, rect.y, w, rect.height}, style, who);
}

// Particles alive as dots spreading from the rect's centre as they age, fading out: particle i
// leaves at the golden angle times i, so that a burst opens as a ring of sparks.
void DrawParticles(Painter& painter, const Rect& rect, const ParticleSystem& system, float alpha,
                   std::string_view who) {
  constexpr int32_t kMostDots = 48;
  constexpr float kDot = 14.0f;
  constexpr float kGoldenAngle = 2.39996323f;
  const int32_t count = std::min(system.ParticleCount(), kMostDots);
  const float lifetime = system.StartLifetime() > 0.0f ? system.StartLifetime() : 1.0f;
  const float reach = std::max(rect.width, rect.height) / 2 + 2 * kDot;
  const float cx = rect.x + rect.width / 2;
  const float cy = rect.y + rect.height / 2;
  const Color colour = system.StartColor();
  for (int32_t i = 0; i < count; ++i) {
    const float life = std::clamp(system.ParticleAge(i) / lifetime, 0.0f, 1.0f);
    const float radius = reach * (0.35f + 0.65f * life);
    const float angle = kGoldenAngle * static_cast<float>(i);
    ImageStyle style;
    style.color = colour.WithAlpha(colour.a * alpha * (1.0f - 0.7f * life));
    painter.DrawImage({cx + radius * std::cos(angle) - kDot / 2,
                       cy + radius * std::sin(angle) - kDot / 2, kDot, kDot},
                      style, who);
  }
}

}  // namespace

UiRenderer::UiRenderer() : UiRenderer(Options{}) {}

UiRenderer::UiRenderer(Options options) : options_(std::move(options)) {
  painter_.SetKeeping(options_.keepBetweenFrames);
  // Layout asks labels for their size: measured by pango, as they are drawn.
  Label::SetMeasurer([](const Label& label, float maxWidth) {
    static Painter measuring;
    return measuring.MeasureText(StyleOf(label), maxWidth, label.GetGameObject().Name());
  });
  // A tap on a label's text: the character under it, laid out as it is drawn, and the link
  // span around that character.
  Label::SetLinkLocator([](const Label& label, Vector2 screen) -> std::string {
    const RectTransform* rt = label.GetRectTransform();
    if (rt == nullptr) return {};
    const Canvas* canvas = label.GetCanvas();
    if (canvas == nullptr) return {};
    const float scale = canvas->ScaleFactor();
    if (!(scale > 0) || !std::isfinite(scale)) return {};
    // Screen pixels count from the top; the painter's canvas units do too.
    const float canvasHeight = static_cast<float>(Device::ScreenHeight()) / scale;
    const Rect rect = ToPainter(rt->WorldRect(), canvasHeight);
    static Painter locating;
    const int index = locating.TextIndexAt(
        rect, StyleOf(label), {screen.x / scale, screen.y / scale}, label.GetGameObject().Name());
    if (index < 0) return {};
    for (const RichTextLinkSpan& span : RichTextLinkSpans(label.Text())) {
      if (static_cast<size_t>(index) >= span.begin && static_cast<size_t>(index) < span.end) {
        return span.id;
      }
    }
    return {};
  });
}

UiRenderer::~UiRenderer() {
  Label::SetMeasurer({});
  Label::SetLinkLocator({});
}

std::shared_ptr<const SpriteImage> UiRenderer::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  std::shared_ptr<const SpriteImage> sprite;
  if (options_.loader) {
    sprite = options_.loader(name);
  } else {
    bool found = false;
    for (const std::string& folder : options_.spriteFolders) {
      std::error_code ec;
      const std::filesystem::path path = std::filesystem::path(folder) / name;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      found = true;
      sprite = SpriteImage::LoadFile(path.string());
      break;
    }
    if (!found)
      Log::Warning("sprite '" + name + "' is drawn as nothing: no sprite file has its name");
  }
  sprites_[name] = sprite;
  return sprite;
}

bool UiRenderer::Render(Picture& target, bool force) {
  if (!target.Valid()) return false;
  const uint64_t version = UiChanges::Version();
  if (!force && version == drawn_version_ && &target == drawn_target_ &&
      target.Width() == drawn_width_ && target.Height() == drawn_height_) {
    return false;
  }
  // The picture is the screen the canvases fit themselves to. They follow a change of size in
  // their next frame, so the frame after one is drawn again.
  bool screenChanged = false;
  if (Device::ScreenWidth() != target.Width() || Device::ScreenHeight() != target.Height()) {
    Device::SetScreen(target.Width(), target.Height(), Device::ScreenDpi());
    screenChanged = true;
  }
  painter_.Begin(target);
  painter_.Clear(options_.background);
  for (Canvas* canvas : Canvas::LayersInDrawOrder()) DrawLayer(*canvas);
  painter_.End();
  // Drawing reads the tree only; what it set up (the screen size) counts as seen.
  drawn_version_ = screenChanged ? 0 : UiChanges::Version();
  drawn_target_ = &target;
  drawn_width_ = target.Width();
  drawn_height_ = target.Height();
  ++frames_drawn_;
  return true;
}

void UiRenderer::DrawLayer(Canvas& canvas) {
  const float scale = canvas.ScaleFactor();
  if (!(scale > 0) || !std::isfinite(scale)) return;
  // A canvas drawn through a camera covers the camera's viewport only, clipped to it.
  const engine::Rect area = canvas.ScreenArea();
  const float canvasHeight = area.height / scale;
  painter_.SetView(scale, area.x, area.y);
  clips_.clear();
  const bool clipped = area.x > 0.0f || area.y > 0.0f ||
                       area.width < static_cast<float>(Device::ScreenWidth()) ||
                       area.height < static_cast<float>(Device::ScreenHeight());
  if (clipped) painter_.PushClip({0.0f, 0.0f, area.width / scale, canvasHeight});
  canvas.Walk({.enter = [&](GameObject& go) { return Enter(go, canvasHeight); },
               .exit = [&](GameObject& go) { Exit(go); }});
  while (!clips_.empty()) {
    painter_.PopClip();
    clips_.pop_back();
  }
  if (clipped) painter_.PopClip();
}

void UiRenderer::FitText(TextStyle& text, const Label& label, const Rect& rect,
                         std::string_view who) {
  // An auto-sized label's text shrinks, down to its minimum size, until it fits its rectangle:
  // a line its width, wrapped text its height (the minimum is used when nothing larger fits).
  const float scale = text.size / std::max(label.FontSize(), 0.001f);
  const float smallest = std::max(1.0f, std::min(label.FontSizeMin() * scale, text.size));
  const float maxWidth = text.wrap ? rect.width : -1.0f;
  auto fits = [&](float size) {
    TextStyle tried = text;
    tried.size = size;
    const Vector2 needed = painter_.MeasureText(tried, maxWidth, who);
    return text.wrap ? needed.y <= rect.height + 0.5f : needed.x <= rect.width + 0.5f;
  };
  if (fits(text.size)) return;
  float low = smallest;
  float high = text.size;
  // Halving the range: within a tenth of a unit of the largest size that fits.
  for (int i = 0; i < 12 && high - low > 0.1f; ++i) {
    const float mid = (low + high) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  text.size = low;
}

bool UiRenderer::Enter(GameObject& go, float canvasHeight) {
  auto* rt = go.GetComponent<RectTransform>();
  if (rt == nullptr) return true;
  if (CanvasGroup::EffectiveAlpha(go) <= 0.0f) return false;
  const Rect rect = ToPainter(rt->WorldRect(), canvasHeight);
  const std::string& who = go.Name();
  auto* mask = go.GetComponent<Mask>();
  const bool masking = mask != nullptr && mask->IsActiveAndEnabled();
  const bool drawGraphic = !masking || mask->ShowMaskGraphic();

  if (auto* image = go.GetComponent<Image>();
      image != nullptr && image->IsActiveAndEnabled() && drawGraphic) {
    ImageStyle style;
    style.color = image->GetColor().WithAlpha(image->DrawAlpha());
    // A material's "_Color" tints what it draws; a destroyed material is the default one.
    const Material* material = image->GetMaterial().get();
    if (material != nullptr && material->IsDestroyed()) material = nullptr;
    if (material != nullptr) {
      if (material->HasProperty("_Color")) {
        const Color tint = material->GetColor("_Color");
        style.color = Color{style.color.r * tint.r, style.color.g * tint.g, style.color.b * tint.b,
                            style.color.a * tint.a};
      }
      DrawGlow(painter_, rect, *material, image->DrawAlpha(), who);
    }
    const engine::Sprite& handle = image->GetSprite();
    if (!handle.IsEmpty()) {
      std::shared_ptr<const SpriteImage> sprite = Sprite(handle.name);
      if (!sprite) return true;  // drawn as nothing; its children still are
      const SliceBorders own{handle.border.left, handle.border.bottom, handle.border.right,
                             handle.border.top};
      if (!handle.border.IsZero() && !(own == sprite->Borders())) {
        // The image's own borders, kept apart from the file's.
        const std::string key = handle.name + "\n" + std::to_string(own.left) + "," +
                                std::to_string(own.bottom) + "," + std::to_string(own.right) + "," +
                                std::to_string(own.top);
        auto& bordered = sprites_[key];
        if (!bordered)
          bordered = std::make_shared<SpriteImage>(sprite->Name(), sprite->Pixels(), own);
        sprite = bordered;
      }
      style.sprite = sprite;
    }
    style.preserveAspect = image->PreserveAspect();
    style.sliced = image->Type() == ImageType::Sliced;
    style.tiled = image->Type() == ImageType::Tiled;
    style.fillCenter = image->FillCenter();
    style.filled = image->Type() == ImageType::Filled;
    style.fillMethod = ToFillMethod(image->GetFillMethod());
    style.fillOrigin = image->FillOrigin();
    style.fillAmount = image->FillAmount();
    style.fillClockwise = image->FillClockwise();
    painter_.DrawImage(rect, style, who);
  }

  if (auto* label = go.GetComponent<Label>();
      label != nullptr && label->IsActiveAndEnabled() && drawGraphic) {
    TextStyle text = StyleOf(*label);
    // Text that may run past its rectangle keeps its size; text that would be cut shrinks.
    if (label->AutoSize() && text.overflow != TextOverflow::Overflow) {
      FitText(text, *label, rect, who);
    }
    painter_.DrawText(rect, text, who, label);
  }

  if (auto* particles = go.GetComponent<ParticleSystem>();
      particles != nullptr && particles->IsActiveAndEnabled() && particles->ParticleCount() > 0) {
    DrawParticles(painter_, rect, *particles, CanvasGroup::EffectiveAlpha(go), who);
  }

  if (masking) {
    painter_.PushClip(rect);
    clips_.push_back(&go);
  }
  return true;
}

void UiRenderer::Exit(GameObject& go) {
  if (!clips_.empty() && clips_.back() == &go) {
    painter_.PopClip();
    clips_.pop_back();
  }
}

}  // namespace engine::render
