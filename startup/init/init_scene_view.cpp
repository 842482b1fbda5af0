/*
 * Builds UI objects from anchor fractions alone. Rect is the base: canvases, panels and labels
 * start from it and add their component, while a button is a panel with a canvas group, a
 * stretched label child and a CommonButton. The popups rely on that make-up when they fetch the
 * canvas group and the label back from a finished button.
 */
#include "startup/init/init_scene_view.h"

#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "ui/buttons/common_button.h"

namespace zq {

namespace {
// With a size delta of zero the rectangle is exactly the area between its anchors: {0.25, 0.06} to
// {0.75, 0.28} covers half the parent's width and 22% of its height, whatever the screen size.
engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::RectTransform* rect = engine::CreateUiObject(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta({0.f, 0.f});
  return rect;
}
}  // namespace

engine::GameObject* InitSceneView::Canvas(const std::string& name, engine::GameObject* parent,
                                          int32_t sortingOrder) {
  engine::GameObject* object = &Rect(name, parent, {0.f, 0.f}, {1.f, 1.f})->GetGameObject();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetReferenceResolution({1080.f, 1920.f});
  return object;
}

engine::Image* InitSceneView::Panel(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    engine::Color color) {
  auto* image =
      Rect(name, parent, anchorMin, anchorMax)->GetGameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Label* InitSceneView::Text(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   float fontSize) {
  auto* label =
      Rect(name, parent, anchorMin, anchorMax)->GetGameObject().AddComponent<engine::Label>();
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetWordWrapping(true);
  label->SetColor({1.f, 1.f, 1.f, 1.f});
  // Labels take no touches themselves, so a press on a button's text reaches the button behind it.
  label->SetRaycastTarget(false);
  return label;
}

CommonButton* InitSceneView::Button(const std::string& name, engine::GameObject* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    const std::string& text) {
  engine::Image* background = Panel(name, parent, anchorMin, anchorMax, {0.13f, 0.55f, 0.3f, 1.f});
  engine::GameObject* object = &background->GetGameObject();
  object->AddComponent<engine::CanvasGroup>();
  // ButtonLabel finds this child by name, so both must use the same "Text".
  engine::Label* label = Text("Text", object, {0.f, 0.f}, {1.f, 1.f}, 44);
  label->SetText(text);
  return object->AddComponent<CommonButton>();
}

// Gives null for a null button or one without a "Text" child, so callers must check the result.
engine::Label* InitSceneView::ButtonLabel(CommonButton* button) {
  if (!button) return nullptr;
  engine::GameObject* text = button->GetGameObject().FindChild("Text");
  return text ? text->GetComponent<engine::Label>() : nullptr;
}

void InitSceneView::SetGroupVisible(engine::CanvasGroup* group, bool visible) {
  if (!group) return;
  // A hidden group's object stays active: its listeners and references remain, and only sight and
  // input go.
  group->SetAlpha(visible ? 1.f : 0.f);
  group->SetBlocksRaycasts(visible);
  group->SetInteractable(visible);
}

}  // namespace zq
