#include "platform/engine/render/ui_renderer.h"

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

}  // namespace

UiRenderer::UiRenderer() : UiRenderer(Options{}) {}

UiRenderer::UiRenderer(Options options) : options_(std::move(options)) {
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
    const Canvas* canvas = nullptr;
    for (const GameObject* o = &label.GetGameObject(); o != nullptr && canvas == nullptr;
         o = o->Parent()) {
      if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) canvas = c;
    }
    if (canvas != nullptr) canvas = canvas->LayerCanvas();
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
    const TextStyle text = StyleOf(*label);
    painter_.DrawText(rect, text, who);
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
