/*
 * Ties the names used in templates to the C++ component types by filling the process-wide
 * ComponentRegistry. Each registration pairs a type with a string literal. Since templates refer
 * to the string, a C++ type may be renamed as long as its literal stays, whereas changing the
 * literal breaks the templates that use it. A new UI component needs its header included above and
 * a registration here before this function makes it known.
 */
#include "platform/engine/ui/ui_components.h"

#include "platform/engine/component_registry.h"
#include "platform/engine/ui/audio_source.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/dropdown.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/layout_group.h"
#include "platform/engine/ui/mask.h"
#include "platform/engine/ui/particle_system.h"
#include "platform/engine/ui/pivot_3d.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/renderer.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/scrollbar.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/timeline.h"
#include "platform/engine/ui/toggle.h"
#include "platform/engine/ui/web_view.h"

namespace engine {

void RegisterUiComponents() {
  auto& r = ComponentRegistry::Global();
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<Image>("Image");
  r.Register<Label>("Label");
  r.Register<Pivot3D>("Pivot3D");
  r.Register<Pivot3DItem>("Pivot3DItem");
  r.Register<Mask>("Mask");
  r.Register<Button>("Button");
  r.Register<EventTrigger>("EventTrigger");
  r.Register<Toggle>("Toggle");
  // A toggle's "group" field refers to a component of this type, so templates with grouped toggles
  // need both names.
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<Dropdown>("Dropdown");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<Slider>("Slider");
  r.Register<Scrollbar>("Scrollbar");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<GridLayoutGroup>("GridLayoutGroup");
  r.Register<LayoutElement>("LayoutElement");
  r.Register<ContentSizeFitter>("ContentSizeFitter");
  r.Register<EventSystem>("EventSystem");
  r.Register<Timeline>("Timeline");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Renderer>("Renderer");
  r.Register<AudioSource>("AudioSource");
  r.Register<WebView>("WebView");
  r.Register<Camera>("Camera");
}

}  // namespace engine
