// InitSceneView: builds the Init scene's own objects in code (the scene exists before any
// bundle is known, so nothing of it comes from a template): full-screen canvases, panels, labels
// and buttons with plain looks. Every object is named, so that a scripted session or a test
// finds a button by its name ("InitPopUp1Button").
//
//   engine::GameObject* canvas = InitSceneView::Canvas("InitCanvas", root, 10);
//   engine::Label* status = InitSceneView::Text("Status", canvas, {0.1f, 0.2f}, {0.9f, 0.3f}, 40);
//   CommonButton* ok = InitSceneView::Button("OkButton", panel, {0.3f, 0.1f}, {0.7f, 0.2f}, "OK");
//
// Not for screens that come from bundles: those are templates.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"

namespace zq {

class CommonButton;

class InitSceneView {
 public:
  // A canvas over the whole screen at the reference resolution, drawn at `sortingOrder`.
  static engine::GameObject* Canvas(const std::string& name, engine::GameObject* parent,
                                    int32_t sortingOrder);
  // A rectangle between the anchor fractions of its parent, filled with `color`.
  static engine::Image* Panel(const std::string& name, engine::GameObject* parent,
                              engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              engine::Color color);
  static engine::Label* Text(const std::string& name, engine::GameObject* parent,
                             engine::Vector2 anchorMin, engine::Vector2 anchorMax, float fontSize);
  // A button with a label child named "Text"; its canvas group shows or hides it.
  static CommonButton* Button(const std::string& name, engine::GameObject* parent,
                              engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                              const std::string& text);
  // The label of a button made by Button.
  static engine::Label* ButtonLabel(CommonButton* button);
  // Shown: alpha 1, blocking input and interactable; hidden: none of them.
  static void SetGroupVisible(engine::CanvasGroup* group, bool visible);
};

}  // namespace zq
